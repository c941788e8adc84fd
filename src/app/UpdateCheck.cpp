/*
 * Runs the product updater and turns its outcomes into user notices. The failure and no-update
 * notices appear only for a manual check, while the upgrade question goes to any installed sink.
 * When the updater delivers a file, its address list is opened in the browser one page per timer
 * tick.
 */
#include "UpdateCheck.h"

#include <QDesktopServices>
#include <QPointer>

UpdateCheck::UpdateCheck(ProductUpdater::Setup setup, const TLanguageTable& texts,
                         UserNoticeSink notify, QObject* parent)
    : QObject(parent), m_updater(std::move(setup)), m_texts(texts), m_notify(std::move(notify)) {
    connect(&m_updater, &ProductUpdater::hostUnreachable, this,
            &UpdateCheck::auAutoUpgraderHostUnreachable);
    connect(&m_updater, &ProductUpdater::noInfoFile, this, &UpdateCheck::auAutoUpgraderNoInfoFile);
    connect(&m_updater, &ProductUpdater::noUpdateAvailable, this,
            &UpdateCheck::auAutoUpgraderNoUpdateAvailable);
    connect(&m_updater, &ProductUpdater::beginUpgrade, this,
            &UpdateCheck::auAutoUpgraderBeginUpgrade);
    connect(&m_updater, &ProductUpdater::fileDone, this, &UpdateCheck::auAutoUpgraderFileDone);
    m_pacing.setInterval(PageIntervalMs);
    connect(&m_pacing, &QTimer::timeout, this, &UpdateCheck::OpenNextPage);
}

void UpdateCheck::Start(bool manual) {
    // A second start while a check runs does not restart it; a manual request still makes the
    // running check report its outcome.
    if (Running()) {
        m_manual = m_manual || manual;
        return;
    }
    m_manual = manual;
    m_updater.Start();
}

void UpdateCheck::Tell(UserNotice::Kind kind, const char* key) {
    if (m_manual && m_notify)
        m_notify({.kind = kind, .text = m_texts.Translate(QLatin1String(key))});
}

void UpdateCheck::auAutoUpgraderHostUnreachable() {
    Tell(UserNotice::Kind::Error, "TDM.auAutoUpgraderHostUnreachable.message");
}

void UpdateCheck::auAutoUpgraderNoInfoFile() {
    Tell(UserNotice::Kind::Error, "TDM.auAutoUpgraderNoInfoFile.message");
}

void UpdateCheck::auAutoUpgraderNoUpdateAvailable() {
    Tell(UserNotice::Kind::Information, "TDM.auAutoUpgraderNoUpdateAvailable.message");
}

void UpdateCheck::auAutoUpgraderBeginUpgrade(const QString& message) {
    // Without a sink nobody can answer, so the upgrade is declined at once.
    if (!m_notify) return m_updater.ContinueUpgrade(false);
    // The answer may arrive after this object and its updater are destroyed; the guard then drops
    // it.
    const QPointer<ProductUpdater> updater(&m_updater);
    m_notify({.kind = UserNotice::Kind::Question,
              .text = m_texts.Translate(QStringLiteral("TDM.auAutoUpgraderBeginUpgrade.message")) +
                      QStringLiteral("\n\n") + message,
              .answered = [updater](bool yes) {
                  if (updater) updater->ContinueUpgrade(yes);
              }});
}

void UpdateCheck::auAutoUpgraderFileDone(const QUrl&, const QByteArray& contents) {
    // A new file replaces any pages still waiting from an earlier one.
    m_pagesToOpen = PagesOfAddressList(contents);
    OpenNextPage();
}

void UpdateCheck::OpenNextPage() {
    if (m_pagesToOpen.isEmpty()) return m_pacing.stop();
    // The first page opens at once, and the timer opens each of the rest one interval apart.
    QDesktopServices::openUrl(m_pagesToOpen.takeFirst());
    // The pace leaves the browser time to open each page in the order given.
    if (m_pagesToOpen.isEmpty())
        m_pacing.stop();
    else if (!m_pacing.isActive())
        m_pacing.start();
}
