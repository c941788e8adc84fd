/*
 * Opens the details window for a request, reusing a window in the host's list that already shows
 * the same media id, or else creating one. The list holds guarded pointers, so entries for closed
 * windows turn null and are dropped before each search. A new window is sized for the screen under
 * the mouse. It is placed by a cascade that the host creates once and keeps for later windows,
 * then shown and started.
 */
#include "InstagramDetailsWindows.h"

#include "CascadePlacement.h"
#include "TFormInstagramDetails.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr QSize DetailsSize{907, 657};
constexpr QSize WindowFramePx{16, 48};  // what a window manager adds around it

// Lists the available areas of all screens with the primary one first, followed by every other
// screen in the order Qt reports them.
std::shared_ptr<CascadePlacement> NewCascade() {
    QList<QRect> monitors;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        monitors << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) monitors << screen->availableGeometry();
    return std::make_shared<CascadePlacement>(monitors);
}

}  // namespace

TFormInstagramDetails* OpenInstagramDetailsWindow(TDM& dm, InstagramDetailsHost& host,
                                                  const InstagramDetailsRequest& request) {
    host.windows.removeAll(nullptr);
    if (request.hasPhoto && !request.photo.id.isEmpty())
        for (const QPointer<QWidget>& open : std::as_const(host.windows)) {
            auto* window = qobject_cast<TFormInstagramDetails*>(open.data());
            if (!window || window->MediaId() != request.photo.id) continue;
            window->ShowPage(request.page);
            window->show();
            window->raise();
            window->activateWindow();
            return window;
        }
    auto* window = new TFormInstagramDetails(dm, host, request);
    host.windows.append(window);
    if (!host.cascade) host.cascade = NewCascade();
    // The window's own size, within the screen under the mouse with its title bar.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Example: a 1920x1040 available area leaves 1904x992, so the 907x657 default fits unchanged.
    // On a smaller screen the window shrinks, but never below its minimum size hint.
    const QSize room = screen ? screen->availableGeometry().size() - WindowFramePx : DetailsSize;
    window->resize(DetailsSize.boundedTo(room).expandedTo(window->minimumSizeHint()));
    window->move(host.cascade->Place(window->frameGeometry().size(), QCursor::pos()));
    window->show();
    window->raise();
    window->activateWindow();
    window->Start();
    return window;
}
