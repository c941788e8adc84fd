#pragma once

#include "ComposeHost.h"
#include "PhotoLayouts.h"

#include <optional>

// The next photo of a data source with a picture on disk, marked shown in the source's shared
// list (in turn) or drawn at random: computer, Facebook, Instagram and Pinterest photos; other
// sources give none.
std::optional<PhotoItem> NextPhotoItem(ComposeHost& host, const QString& sourceKey, bool random);
