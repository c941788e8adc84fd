#pragma once

#include "FrameStore.h"

#include <QString>

class DataModuleAccess;

// The text that names a frame in the frame list and on its placement: "(" notes ") " when it has
// notes, then for each subframe that exists its place from 1, ":", its type's caption and its
// own notes in brackets, separated by blanks; the translated "no subframes" text when that
// leaves nothing.
QString FrameListText(FrameStore& store, const StoredFrame& frame, const DataModuleAccess& texts);
