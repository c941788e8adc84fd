#pragma once

namespace platform {

// Whether the program runs with the rights of the superuser (effective user id 0).
bool RunsAsSuperUser();

}  // namespace platform
