#pragma once

#include <QStringList>
#include <QWidget>
#include <QWidgetList>

class QListWidget;
class QPushButton;

// A wizard page that is a title, one captioned list and its add button: the Twitter accounts,
// the Pinterest boards, the news feeds, the computer's folders.
class WizardListPage : public QWidget {
    Q_OBJECT
public:
    // The object names of the page, its title, the list's caption, the list and the button.
    struct Names {
        const char* page;
        const char* title;
        const char* caption;
        const char* list;
        const char* add;
    };

    explicit WizardListPage(const Names& names, QWidget* parent = nullptr);

    QStringList Items() const;
    void ShowItems(const QStringList& items);
    // Adds the item at the end unless it is empty or listed already.
    void AppendUnlessListed(const QString& item);
    QListWidget* List() const { return m_list; }
    QPushButton* Add() const { return m_add; }
    QWidgetList ReadingOrder() const;

private:
    QListWidget* m_list;
    QPushButton* m_add;
};
