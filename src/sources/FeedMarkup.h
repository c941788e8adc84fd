#pragma once

#include "xml/HtmlParser.h"

#include <QString>
#include <QStringList>

// What the feed sources take from an item's description markup.

// The trimmed, non-empty texts of the text nodes in document order, joined with CR LF.
QString JoinedTexts(const platform::HtmlParseResult& parsed);

// Each non-blank value once (exact comparison), in the order of first appearance. A tag without
// the attribute names nothing to show or open, so blank values are left out.
QStringList DistinctValues(const QStringList& values);
