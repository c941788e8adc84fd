#pragma once

#include "ProductIdentity.h"

#include <QUrl>

class TDM;

// The product's own pages, opened in the user's browser from the tray and the desktop's menu.
enum class ProductPage { About, FacebookRecommend, TwitterRecommend };

// The data server's address, the product prefix, then "exe-about.php", "exe-like.php" or
// "exe-tweet.php".
QUrl ProductPageAddress(const ProductIdentity& identity, ProductPage page);
// Opens the page with the desktop's handler for web addresses.
void OpenProductPage(TDM& dm, ProductPage page);
