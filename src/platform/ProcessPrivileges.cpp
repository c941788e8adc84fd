/*
 * Checks the effective user id, not the real one.
 */
#include "ProcessPrivileges.h"

#include <unistd.h>

namespace platform {

bool RunsAsSuperUser() {
    return geteuid() == 0;
}

}  // namespace platform
