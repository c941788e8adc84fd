/*
 * Reads the label settings of the GeneralTexts key and writes the alignment and font name back as
 * they change, updating the held values too.
 */
#include "SubFrameTextsModel.h"

SubFrameTextsModel::SubFrameTextsModel(const QString& typeKeyPath) {
    m_key.OpenKey(typeKeyPath + QStringLiteral("\\GeneralTexts"), true);
    m_values = ReadLabelSettings(m_key);
}

int SubFrameTextsModel::AlignmentOf(bool left, bool centre, bool right) {
    if (left) return 0;
    if (centre) return 2;
    if (right) return 1;
    return 0;
}

void SubFrameTextsModel::WriteAlignment(int alignment) {
    // Held and written as given, with no range check.
    m_values.alignment = alignment;
    m_key.WriteInteger(QStringLiteral("alignment"), alignment);
}

void SubFrameTextsModel::WriteFontName(const QString& name) {
    m_values.fontName = name;
    m_key.WriteString(QStringLiteral("fontName"), name);
}
