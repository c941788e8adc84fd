#pragma once

#include "InstanceChannel.h"

#include <functional>

// What the instance that holds the client class does with the command line a second start
// handed over. The windows of the run mode supply the actions; an action left empty does nothing.
struct ForwardedCommandLineActions {
    std::function<void()> showLiveDesktop;    // an empty list: the application's window, in front
    std::function<void()> settingsRoundTrip;  // an item "/C": the settings window, modally
    std::function<void()> backToTray;         // after each settings round trip
    std::function<void()> nextBackground;     // "--next": a new cycle now
    std::function<void()> clearWallpaper;     // "--clear"
    std::function<void()> quit;               // "--quit": the program ends once the answer is out
    // "--add-account SERVICE": the sign-in window of the service named (checked by the sender).
    std::function<void(const QString& service)> addAccount;
};

// The receiver's side of forwarding: 1 for a list under the forwarding magic (0 for anything
// else, which is otherwise ignored), decided before the walk over the list acts. The walk: an
// empty list shows the live desktop; an item whose switch is "/C" runs the settings round trip
// and goes back to the tray; "--next", "--clear", "--live" and "--quit" run the tray's action of
// that name; "--add-account" takes the item after it as the service to sign in to; "/P" ends the
// walk; any other item is passed over. The sender gets the answer when the walk is over, so a
// second start with "/C" stays until the settings window it opened closes.
quint32 HandleForwardedCommandLine(const platform::CopyDataMessage& message,
                                   const ForwardedCommandLineActions& actions);

// From now on the channel answers forwarded command lines with these actions.
void AnswerForwardedCommandLines(platform::InstanceChannel& channel,
                                 ForwardedCommandLineActions actions);
