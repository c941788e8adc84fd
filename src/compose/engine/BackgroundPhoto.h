#pragma once

#include "BackgroundPlan.h"
#include "ComposeHost.h"
#include "FrameLayouts.h"
#include "PhotoLayouts.h"

#include <optional>

// The photo of a data source background for the frame's current subframe, taken like the
// subframes' photos (in turn or at random, as planned): from the chosen source; or from the
// subframe's own source, then the chosen one when the plan falls back to it; for a birthdays
// subframe, which has no photos of its own, from the first Facebook photos subframe of any frame
// whose source signs in with the birthdays' account and has a photo. None when no source gives
// a photo.
std::optional<PhotoItem> ChooseBackgroundPhoto(ComposeHost& host, const TFrameLayouts& frames,
                                               const TSubFrame& subFrame,
                                               const BackgroundPlan& plan);
