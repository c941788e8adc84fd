#pragma once

#include <QString>

namespace platform {

enum class CopyOutcome {
    Copied,
    SameFile,  // the target is the source itself, also through symbolic links: nothing changed
    Failed,    // the source could not be read whole or the target not written: nothing changed
};

// Copies source to target through a temporary file beside the target, which is renamed over the
// target only once the copy is whole: an existing target stays as it was unless the copy
// replaces it.
CopyOutcome CopyFileAtomically(const QString& source, const QString& target);

}  // namespace platform
