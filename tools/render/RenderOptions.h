#pragma once

#include "OutputMode.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

struct RenderOptions {
    OutputMode mode = OutputMode::DesktopBackground;
    QString output;  // empty: the data folder's background.bmp
    bool set = false;
    int cycles = 1;
    bool demo = false;
    bool help = false;
};

// The arguments after the program name, or the problem with them.
std::variant<RenderOptions, QString> ParseRenderOptions(const QStringList& arguments);

QString RenderUsage();
