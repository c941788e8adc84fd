#pragma once

#include "ProcessRunner.h"

namespace platform {

// Runs programs through QProcess on the calling thread, in this process's environment.
class SystemProcessRunner : public ProcessRunner {
public:
    ProcessOutcome Run(const QString& program, const QStringList& arguments,
                       int timeoutMs) override;
};

}  // namespace platform
