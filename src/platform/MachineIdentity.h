#pragma once

#include <QString>

namespace platform {

// Eight upper-case hexadecimal digits that identify this machine, standing in for the volume
// serial number of the system drive: a digest of the machine id, so that it stays the same
// across starts and differs between machines.
QString MachineSerial();

}  // namespace platform
