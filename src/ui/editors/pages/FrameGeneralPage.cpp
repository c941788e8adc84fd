/*
 * Opens the frame key below the frames path, creating it, and makes sure the frame has a stored
 * enabled flag. Notes are read and written directly. Move and Size read the rectangle as the
 * composer does, apply the button's step against the monitors, and write all four numbers back.
 * When the key is closed, each method returns an empty value or writes nothing.
 */
#include "FrameGeneralPage.h"

#include "EditorRanges.h"
#include "SettingsDatabase.h"

FrameGeneralPage::FrameGeneralPage(const QString& framesKeyPath, const QString& frameName) {
    if (!platform::IsKeyName(frameName) ||
        !m_key.OpenKey(framesKeyPath + QLatin1Char('\\') + frameName, true))
        return;
    // Writes back the value just read, so an absent flag is stored as true and an existing one is
    // left as it was.
    m_key.WriteBool(QStringLiteral("enabled"), m_key.BoolOr(QStringLiteral("enabled"), true));
}

QString FrameGeneralPage::Notes() {
    return IsOpen() ? m_key.StringOr(QStringLiteral("notes")) : QString();
}

void FrameGeneralPage::SetNotes(const QString& notes) {
    if (IsOpen()) m_key.WriteString(QStringLiteral("notes"), notes);
}

QRect FrameGeneralPage::Geometry() {
    if (!IsOpen()) return {};
    // Read as the composer reads them, so that the buttons start from the frame that is shown.
    return QRect(ReadInEditorRange(m_key, RangedValue::FrameLeft, 1),
                 ReadInEditorRange(m_key, RangedValue::FrameTop, 1),
                 ReadInEditorRange(m_key, RangedValue::FrameWidth, 1),
                 ReadInEditorRange(m_key, RangedValue::FrameHeight, 1));
}

QRect FrameGeneralPage::Move(FrameMove move, const QList<QRect>& monitors) {
    if (!IsOpen()) return {};
    // The rectangle is re-read from the store on each click, so repeated clicks build on the last
    // written result.
    const QRect moved = MovedFrame(move, Geometry(), monitors);
    WriteGeometry(moved);
    return moved;
}

QRect FrameGeneralPage::Size(FrameSize size, const QList<QRect>& monitors) {
    if (!IsOpen()) return {};
    const QRect sized = SizedFrame(size, Geometry(), monitors);
    WriteGeometry(sized);
    return sized;
}

// Does not check IsOpen; Move and Size check it before calling.
void FrameGeneralPage::WriteGeometry(const QRect& rectangle) {
    m_key.WriteInteger(QStringLiteral("left"), rectangle.left());
    m_key.WriteInteger(QStringLiteral("top"), rectangle.top());
    m_key.WriteInteger(QStringLiteral("width"), rectangle.width());
    m_key.WriteInteger(QStringLiteral("height"), rectangle.height());
}
