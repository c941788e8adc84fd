#pragma once

#include "TSafeRegistry.h"
#include "TextSettings.h"

#include <QString>

// The subframe editor's texts page: the GeneralTexts key below a subframe's type key. The stored
// font name is kept as stored, installed or not. No window.
class SubFrameTextsModel {
public:
    // Opens (creating) <typeKeyPath>\GeneralTexts and reads it; writes nothing.
    explicit SubFrameTextsModel(const QString& typeKeyPath);

    const LabelSettings& Values() const { return m_values; }

    // The alignment the three boxes stand for: left 0, else centre 2, else right 1, else 0.
    static int AlignmentOf(bool left, bool centre, bool right);
    void WriteAlignment(int alignment);
    void WriteFontName(const QString& name);

private:
    TSafeRegistry m_key;
    LabelSettings m_values;
};
