/*
 * Handles a command line that a second start forwards to the running instance.
 * HandleForwardedCommandLine first checks the message's tag against ForwardingMagic and parses the
 * buffer into an argument list, then walks the list and calls the matching action for each item.
 * AnswerForwardedCommandLines moves the actions into the channel's handler, which keeps them for
 * the channel's lifetime. The reply of 1 goes back only after every action the walk ran has
 * returned.
 */
#include "ForwardedCommandLine.h"

#include "CommandLineForwarding.h"
#include "RunMode.h"

namespace {

// An empty std::function is skipped here, so a run mode may leave any action unset without a check
// at each call site.
void Run(const std::function<void()>& action) {
    if (action) action();
}

void Walk(const QStringList& arguments, const ForwardedCommandLineActions& actions) {
    // An argument list of length zero is a second start without arguments, and it does nothing
    // beyond bringing the live desktop forward.
    if (arguments.isEmpty()) {
        Run(actions.showLiveDesktop);
        return;
    }
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Tray commands are tested first; each of them except None leaves the loop iteration, so
        // such an item never reaches the switch test below.
        switch (TrayCommandOf(argument)) {
            case TrayCommand::Next:
                Run(actions.nextBackground);
                continue;
            case TrayCommand::Clear:
                Run(actions.clearWallpaper);
                continue;
            case TrayCommand::Live:
                Run(actions.showLiveDesktop);
                continue;
            case TrayCommand::Quit:
                // Returning here drops every item after "--quit".
                Run(actions.quit);
                return;
            case TrayCommand::AddAccount:
                // The service is the next item, and ++i consumes it even when addAccount is unset.
                // For ["--add-account", "x", "--next"] this calls addAccount("x"), and i then
                // reaches 2 for "--next". When "--add-account" is the last item, i passes the end
                // and the walk stops.
                if (i + 1 < arguments.size() && actions.addAccount)
                    actions.addAccount(arguments.at(i + 1));
                ++i;
                continue;
            case TrayCommand::None:
                break;
        }
        // Only the first two characters count, in upper case, so "/p:42" ends the walk and "/c:17"
        // runs the settings round trip.
        const QString s = SwitchOf(argument);
        if (s == QLatin1String("/P")) return;
        if (s == QLatin1String("/C")) {
            Run(actions.settingsRoundTrip);
            Run(actions.backToTray);
        }
    }
}

}  // namespace

quint32 HandleForwardedCommandLine(const platform::CopyDataMessage& message,
                                   const ForwardedCommandLineActions& actions) {
    // Returning 0 before parsing means a message with a different tag never reaches the parser or
    // the actions.
    if (message.dwData != ForwardingMagic) return 0;
    const auto arguments = ParseForwardBuffer(message.data);
    if (!arguments) return 0;
    Walk(*arguments, actions);
    return 1;
}

void AnswerForwardedCommandLines(platform::InstanceChannel& channel,
                                 ForwardedCommandLineActions actions) {
    channel.SetHandler([actions = std::move(actions)](const platform::CopyDataMessage& message) {
        return HandleForwardedCommandLine(message, actions);
    });
}
