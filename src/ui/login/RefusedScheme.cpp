/*
 * Registers the close scheme with host syntax and fails every request under it with RequestDenied.
 */
#include "RefusedScheme.h"

#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void RefusedScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}

void RegisterCloseScheme() {
    QWebEngineUrlScheme scheme(CloseSchemeName);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
}
