#pragma once

#include <QLoggingCategory>

namespace platform {

// "tilevista.session": what the session's lock state and screensaver answer, or why they do not.
Q_DECLARE_LOGGING_CATEGORY(SessionLog)

}  // namespace platform
