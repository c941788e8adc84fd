#pragma once

#include <QList>
#include <QString>

// Picture files found in the folders of a computer photos source.
struct TComputerPhoto {
    QString path;
    // The file's time stamp as text, used while a folder is scanned; empty in the source's list.
    QString sort_key;
    bool shown = false;

    bool operator==(const TComputerPhoto&) const = default;
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("path", self.path);
        visit("sort_key", self.sort_key);
        visit("shown", self.shown);
    }
};
using TComputerPhotos = QList<TComputerPhoto>;
