#pragma once

#include "InstagramRecords.h"

#include <nlohmann/json.hpp>

// Instagram answers' users and media as records. Missing members leave their fields empty, 0 or
// false; times are Unix seconds as text, kept as local times.

// A user of a follow list or the author of a media item; bio_markup is the biography as link
// markup, the counts come from "counts" when the answer has them.
TInstagramUser InstagramUserOf(const nlohmann::json& element);

// A media item with every field the answer has; cache_name, shown, info_text and author_text are
// left for the source to fill.
TInstagramPhoto InstagramPhotoOf(const nlohmann::json& element);

// The caption on one line: line breaks as blanks, then runs of three and of two blanks as one.
QString FlatCaption(const QString& text);
