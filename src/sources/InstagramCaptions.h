#pragma once

#include "InstagramRecords.h"
#include "TDateTime.h"

#include <QString>

class DataModuleAccess;

// The localized templates of a media item's caption lines, looked up when a fetch starts.
struct InstagramCaptionTemplates {
    QString by;        // before the author's user name
    QString tags;      // "<#tags>"
    QString likes;     // "<#likes>"
    QString comments;  // "<#comments>"
    QString created;   // "<#ago>", "<#datetime>"

    static InstagramCaptionTemplates Of(const DataModuleAccess& dm);
};

// Fills author_text (the by template, the user name and, on a line of its own, the full name)
// and info_text: the caption, the tags, the likes and the comments when there are any, and when
// the item was made (ago as of now) when it has a time, in blocks a blank line apart. Captions and
// tag lines longer than 100 characters are cut after a whole word and end with "...".
void FillInstagramTexts(TInstagramPhoto& photo, const InstagramCaptionTemplates& templates,
                        TDateTime now);
