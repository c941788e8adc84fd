#pragma once

#include "InstagramRecords.h"
#include "InstagramTagSearch.h"

#include <QDialog>

#include <chrono>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

// The tag window: searches the tags of Instagram with the account's token and hands the chosen
// tag (trimmed, in lower case) to its opener's callback. Enter in the edit box searches; a click
// on a found tag copies it into the edit box, a double click copies it and adds it.
class TFormInstagramTagsSuggest : public QDialog {
    Q_OBJECT
public:
    using TagCallback = std::function<void(const QString& tag)>;
    static constexpr std::chrono::milliseconds DefaultSearchTimeout{20000};

    TFormInstagramTagsSuggest(TDM& dm, const TInstagramAccount& account, QWidget* parent = nullptr);

    // Called by Add, before the window closes.
    void SetTagCallback(TagCallback callback) { m_callback = std::move(callback); }
    // The longest a search may take before it counts as failed.
    void SetSearchTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void Answered(const QString& typed, bool timedOut, const InstagramTagSearch& search);
    void Add();
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;

    TDM& m_dm;
    QString m_token;
    TagCallback m_callback;
    std::chrono::milliseconds m_timeout = DefaultSearchTimeout;
    QLineEdit* m_tag = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_add = nullptr;
    QTreeWidget* m_found = nullptr;
};
