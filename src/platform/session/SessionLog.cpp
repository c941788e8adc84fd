/*
 * Defines the tilevista.session category with info level and above enabled by default, so debug
 * messages are off.
 */
#include "SessionLog.h"

namespace platform {

Q_LOGGING_CATEGORY(SessionLog, "tilevista.session", QtInfoMsg)

}  // namespace platform
