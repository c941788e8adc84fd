/*
 * Builds a product page's address from the data server address, the product prefix and a fixed
 * page name, and hands it to QDesktopServices.
 */
#include "ProductPages.h"

#include "TDM.h"

#include <QDesktopServices>

QUrl ProductPageAddress(const ProductIdentity& identity, ProductPage page) {
    // Settings is also what any value not matched above gives.
    const char* name = page == ProductPage::About               ? "exe-about.php"
                       : page == ProductPage::FacebookRecommend ? "exe-like.php"
                       : page == ProductPage::TwitterRecommend  ? "exe-tweet.php"
                                                                : "exe-settings.php";
    return QUrl(identity.dataServerAddress + identity.productPrefix + QLatin1String(name));
}

void OpenProductPage(TDM& dm, ProductPage page) {
    QDesktopServices::openUrl(ProductPageAddress(dm.Identity(), page));
}
