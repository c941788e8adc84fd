/*
 * Builds a frame's caption from its notes and its ordered subframe names. Each subframe is looked
 * up in the store, and its type's caption in the translated texts.
 */
#include "FrameListText.h"

#include "DataModuleAccess.h"

QString FrameListText(FrameStore& store, const StoredFrame& frame, const DataModuleAccess& texts) {
    QStringList parts;
    if (!frame.notes.isEmpty()) parts << QStringLiteral("(%1)").arg(frame.notes);
    QStringList subFrames;
    // Numbers come from the position in subFramesOrder, so skipped entries leave gaps: A, an empty
    // item, then B gives "1:…" and "3:…".
    for (qsizetype i = 0; i < frame.subFramesOrder.size(); ++i) {
        if (frame.subFramesOrder[i].isEmpty()) continue;  // an empty list item names nothing
        const auto subFrame = store.SubFrame(frame.subFramesOrder[i]);
        if (!subFrame) continue;
        QString part =
            QString::number(i + 1) + QLatin1Char(':') +
            texts.Translate(
                QStringLiteral("TFormSettings.ListBoxDesktopBackgroundFrameList.%1.Caption")
                    .arg(subFrame->type));
        if (!subFrame->notes.isEmpty()) part += QStringLiteral(" (%1)").arg(subFrame->notes);
        subFrames << part;
    }
    parts << subFrames;
    // Notes alone still count as text, so the "no subframes" caption appears only when there are
    // neither notes nor existing subframes.
    if (subFrames.isEmpty() && frame.notes.isEmpty())
        return texts.Translate(QStringLiteral("TFormFrameContainer.LabelTitleNoSubFrames.Caption"));
    return parts.join(QLatin1Char(' '));
}
