#pragma once

#include "ProductIdentity.h"

#include <QUrl>

class TDM;

// The product's own pages, opened in the user's browser from the tray and the desktop's menu, and
// the one the settings window shows.
enum class ProductPage { About, FacebookRecommend, TwitterRecommend, Settings };

// The data server's address, the product prefix, then "exe-about.php", "exe-like.php",
// "exe-tweet.php" or "exe-settings.php".
QUrl ProductPageAddress(const ProductIdentity& identity, ProductPage page);
// Opens the page with the desktop's handler for web addresses.
void OpenProductPage(TDM& dm, ProductPage page);
