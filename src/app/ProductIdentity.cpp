/*
 * Builds the program's identity from fixed texts, the TILEVISTA_VERSION build macro and two
 * environment variables. The update information address is derived from the data server address
 * and the product prefix, after any override has been applied.
 */
#include "ProductIdentity.h"

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
QString FromEnvironmentOr(const char* variable, const QString& fallback) {
    const QString set = qEnvironmentVariable(variable);
    return set.isEmpty() ? fallback : set;
}

}  // namespace

ProductIdentity ProductIdentity::OfThisBuild() {
    ProductIdentity identity;
    identity.applicationTitle = QStringLiteral("Tilevista");
    identity.versionText = QStringLiteral(TILEVISTA_VERSION);
    identity.versionedTitle =
        identity.applicationTitle + QStringLiteral(" V.") + identity.versionText;
    identity.browserUserAgent =
        QStringLiteral("Mozilla/5.0 (Windows; U; MSIE 9.0; WIndows NT 9.0; en-US))");
    identity.productPrefix = QStringLiteral("fb-");
    identity.productPageAddress = FromEnvironmentOr(
        "TILEVISTA_PRODUCT_HOME_PAGE", QStringLiteral("https://www.tilevista.example/"));
    identity.dataServerAddress = FromEnvironmentOr(
        "TILEVISTA_PRODUCT_DATA_SERVER", QStringLiteral("https://data.tilevista.example/"));
    // The parts are joined with no separator, so the data server address has to end in a slash for
    // the result to name "fb-update.inf" under it.
    identity.updateInformationAddress =
        identity.dataServerAddress + identity.productPrefix + QStringLiteral("update.inf");
    return identity;
}
