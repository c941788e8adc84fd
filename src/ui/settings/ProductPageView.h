#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QStackedLayout;
class QTimer;
class QWebEngineView;

// The product's page on the settings window's general tab (EmbeddedWB). The browser engine
// starts only when Load is called, once the window is on screen; until the page has loaded, and
// for good when it cannot be reached in time, a short local text stands in its place.
class ProductPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int LoadBoundMs = 15000;

    ProductPageView(const QString& unreachableText, QWidget* parent = nullptr);

    // Starts the engine on the address; later calls do nothing. Where the engine cannot run (as
    // the superuser with its sandbox on) the local text stays, and pageLoaded(false) says so.
    void Load(const QUrl& address);
    // Whether the page itself is on view (not the local text).
    bool ShowsPage() const;
    QWebEngineView* View() const { return m_view; }

signals:
    void pageLoaded(bool ok);

private:
    void Finished(bool ok);

    QStackedLayout* m_stack;
    QLabel* m_text;
    QWebEngineView* m_view = nullptr;
    QTimer* m_bound;
    bool m_decided = false;  // the first load's result, or the bound, has chosen what shows
};
