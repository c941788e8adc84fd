#include "ProductPageView.h"

#include "ProcessPrivileges.h"
#include "ProductWebPage.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>
#include <QWebEngineView>

namespace {

// The browser engine refuses to run as the superuser with its sandbox on, and ends the whole
// process when asked to: then the page is not started at all.
bool EngineMayStart() {
    if (!platform::RunsAsSuperUser()) return true;
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
           qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
               .contains(QLatin1String("--no-sandbox"));
}

}  // namespace

ProductPageView::ProductPageView(const QString& unreachableText, QWidget* parent)
    : QWidget(parent),
      m_stack(new QStackedLayout(this)),
      m_text(new QLabel(unreachableText, this)),
      m_bound(new QTimer(this)) {
    setObjectName(QStringLiteral("EmbeddedWB"));
    setAccessibleName(unreachableText);
    m_text->setObjectName(QStringLiteral("LabelProductPageUnreachable"));
    m_text->setProperty("tag", -1);  // a text of its own, not a caption of the window
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_text);
    m_bound->setSingleShot(true);
    m_bound->setInterval(LoadBoundMs);
    connect(m_bound, &QTimer::timeout, this, [this] { Finished(false); });
}

void ProductPageView::Load(const QUrl& address) {
    if (m_view || m_decided) return;
    if (!EngineMayStart()) {
        Finished(false);
        return;
    }
    m_view = new QWebEngineView(this);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* page = new ProductWebPage(m_view);
    m_view->setPage(page);
    m_stack->addWidget(m_view);
    // The first result decides: later loads of the same page only follow links out.
    connect(page, &QWebEnginePage::loadFinished, this, &ProductPageView::Finished,
            Qt::SingleShotConnection);
    m_bound->start();
    m_view->load(address);
}

void ProductPageView::Finished(bool ok) {
    if (m_decided) return;
    m_decided = true;
    m_bound->stop();
    if (ok) {
        m_stack->setCurrentWidget(m_view);
    } else {
        m_stack->setCurrentWidget(m_text);
        if (m_view) m_view->stop();
    }
    emit pageLoaded(ok);
}

bool ProductPageView::ShowsPage() const {
    return m_view && m_stack->currentWidget() == m_view;
}
