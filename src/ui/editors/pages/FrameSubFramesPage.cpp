/*
 * Keeps a list of subframe entries that mirrors the frame's comma-separated subFramesOrder. Reload
 * rebuilds the list from the store through FrameStore. Each entry's text joins the translated type
 * caption, the notes and the source's account. Ticking writes the subframe's enabled flag. Remove
 * and Move rewrite the stored order from the list, while Append edits the stored order and
 * reloads.
 */
#include "FrameSubFramesPage.h"

#include "DataSourceType.h"
#include "Encodings.h"
#include "FrameStore.h"
#include "NewSubFrame.h"
#include "TDM.h"

#include <algorithm>

namespace {

const QString OrderName = QStringLiteral("subFramesOrder");
// This type shows a Facebook account found by uid; every other type shows the account of its data
// source.
constexpr int BirthdaysSubFrame = 0;

// " - " and the account of the source, as far as the store knows it.
QString SourceAccountText(const QString& sourceKey) {
    TSafeRegistry source;
    if (sourceKey.isEmpty() || !source.OpenKey(QStringLiteral("DataSources\\") + sourceKey, false))
        return {};
    TSafeRegistry account;
    switch (source.IntegerOr(QStringLiteral("type"), 0)) {
        case FacebookPhotosSource:
            if (!account.OpenKey(
                    QStringLiteral("Facebook\\Accounts\\") + source.StringOr(QStringLiteral("uid")),
                    false))
                return {};
            return QStringLiteral(" - ") + account.StringOr(QStringLiteral("name"));
        case InstagramPhotosSource: {
            if (!account.OpenKey(
                    QStringLiteral("Instagram\\Accounts\\") + source.StringOr(QStringLiteral("id")),
                    false))
                return {};
            const QString fullName = account.StringOr(QStringLiteral("full_name"));
            return (fullName.isEmpty() ? QString() : QStringLiteral(" - ") + fullName) +
                   QStringLiteral(" - ") + account.StringOr(QStringLiteral("username"));
        }
        default:
            return {};
    }
}

}  // namespace

FrameSubFramesPage::FrameSubFramesPage(TDM& dm, const QString& frameKeyPath) : m_dm(dm) {
    m_frameKey.OpenKey(frameKeyPath, true);
    // The list is filled at once; with a closed key it stays empty.
    Reload();
}

void FrameSubFramesPage::Reload() {
    m_entries.clear();
    if (!m_frameKey.IsOpen()) return;
    FrameStore store;
    for (const QString& key : SplitCommaList(m_frameKey.StringOr(OrderName))) {
        const std::optional<StoredSubFrame> subFrame = store.SubFrame(key);
        // A name with no stored subframe is left out of the list but stays in subFramesOrder until
        // WriteOrder rewrites it.
        if (!subFrame) continue;
        m_entries.append({key, EntryText(*subFrame), subFrame->enabled});
    }
}

QString FrameSubFramesPage::EntryText(const StoredSubFrame& subFrame) {
    QString text =
        m_dm.Translate(QStringLiteral("TFormSettingsFrame.CheckListBoxDesktopSubFrames.%1.Caption")
                           .arg(subFrame.type));
    if (!subFrame.notes.isEmpty()) text += QStringLiteral(" (") + subFrame.notes + u')';
    // Without a type key, the text is only the caption and the notes.
    if (!subFrame.hasTypeKey) return text;
    if (subFrame.type != BirthdaysSubFrame)
        return text + SourceAccountText(subFrame.dataSourceGUID);
    TFacebookAccount account;
    // The uid is resolved through TDM; an unknown uid adds nothing.
    if (!subFrame.uid.isEmpty() && m_dm.FindFacebookAccountByText(subFrame.uid, account))
        text += QStringLiteral(" - ") + account.name;
    return text;
}

void FrameSubFramesPage::SetEnabled(int row, bool enabled) {
    if (row < 0 || row >= m_entries.size()) return;
    TSafeRegistry subFrame;
    // Opened without creating, so a subframe deleted elsewhere is not brought back, and its row
    // keeps its old tick.
    if (!subFrame.OpenKey(QStringLiteral("SubFrames\\") + m_entries[row].key, false)) return;
    subFrame.WriteBool(QStringLiteral("enabled"), enabled);
    m_entries[row].enabled = enabled;
}

QString FrameSubFramesPage::CreateSubFrame() {
    // A subframe that no frame could list would be left behind.
    if (!m_frameKey.IsOpen()) return {};
    const QString key = NewIdentifier();
    // The key name is returned only when WriteNewSubFrame succeeded, otherwise an empty string.
    return WriteNewSubFrame(key) ? key : QString();
}

void FrameSubFramesPage::Append(const QString& subFrameKey) {
    if (!m_frameKey.IsOpen() || subFrameKey.isEmpty()) return;
    QStringList order = SplitCommaList(m_frameKey.StringOr(OrderName));
    // A key already in the order is not added twice, but the list is still reloaded so that its
    // texts are fresh.
    if (!order.contains(subFrameKey)) {
        order << subFrameKey;
        m_frameKey.WriteString(OrderName, JoinCommaList(order));
    }
    Reload();
}

bool FrameSubFramesPage::Remove(int row) {
    if (row < 0 || row >= m_entries.size()) return false;
    // The store is deleted through TDM before the row goes. The reload after WriteOrder picks up
    // the rewritten order.
    m_dm.DeleteSubFrame(m_entries[row].key);
    m_entries.removeAt(row);
    WriteOrder();
    Reload();
    return true;
}

bool FrameSubFramesPage::Move(int from, int to) {
    if (from < 0 || from >= m_entries.size() || to < 0) return false;
    // Example: with 3 entries, a to of 10 becomes 2. Moving onto the same position writes nothing.
    to = std::min(to, int(m_entries.size()) - 1);
    if (from == to) return false;
    m_entries.move(from, to);
    // No reload here: the texts stay valid, and only the order is rewritten.
    WriteOrder();
    return true;
}

void FrameSubFramesPage::WriteOrder() {
    if (!m_frameKey.IsOpen()) return;
    QStringList order;
    for (const SubFrameEntry& entry : m_entries) order << entry.key;
    m_frameKey.WriteString(OrderName, JoinCommaList(order));
}
