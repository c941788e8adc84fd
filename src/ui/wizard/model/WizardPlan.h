#pragma once

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

// The first-run wizard's answers, as the window hands them to the finish. Defaults are the
// window's initial states.
struct WizardPlan {
    bool desktopBackground = true;
    bool dimDesktopBackground = true;  // DesktopBackground brightness 80 instead of 0
    bool screenSaver = true;

    struct Facebook {
        bool selected = false;
        bool birthdays = true;
        int photoModes = 3;  // photo subframes per source, 1 to 3
        bool allInOne = true;
        bool me = false;
        bool meTagged = true;
        bool friends = true;
        bool friendsTagged = false;
    } facebook;

    struct Instagram {
        bool selected = false;
        int photoModes = 3;  // photo subframes per source, 1 to 3
        bool allInOne = true;
        bool popular = true;
        bool feed = true;
        bool tags = true;
        QStringList tagList;
    } instagram;

    bool twitter = false;
    bool pinterest = false;
    QStringList pinterestPaths;
    bool rss = false;
    QStringList rssAddresses;
    bool computerPhotos = false;
    QStringList computerFolders;

    // The monitors' bounds in device pixels, in monitor order: one frame each per output.
    QList<QRect> monitors;
    // The time the sources' notes name; the window passes the current time.
    QDateTime now;
};

// A subframe the finish planned, for the loading page.
struct WizardPlannedSubFrame {
    int type = 0;    // SubFrameType
    QString source;  // the data source's key, or a birthdays subframe's Facebook user id
    QString name;    // birthdays only: the account's name
    bool operator==(const WizardPlannedSubFrame&) const = default;
};

// The language lookup: a key and its placeholder lines ("<#name>=value") to the text shown.
using WizardTranslate = std::function<QString(const QString& key, const QStringList& placeholders)>;
