/*
 * Tests TranslateForm against a hand-built window of named widgets. A language table of
 * "Class.Object.Caption" lines is loaded and applied, then each widget's shown text is checked.
 * Window title, label, buttons, check box, radio, tool button, tab text and a button on a tab page
 * take their captions. A label tagged -1, a line edit and an unnamed label keep their text even
 * where the table holds a line for them. With an empty table, each caption shows as its own key.
 */
#include "TLanguageTable.h"
#include "TranslateForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window as the designer would lay it out: named controls, one live-value label, a tab page
// with a button on it, an edit box and a label without a name.
class TFormSample : public QWidget {
    Q_OBJECT
public:
    // generalPage is made without a parent; addTab then gives it to the tab widget, which owns it
    // from then on.
    TFormSample() {
        nameLabel = Named(new QLabel(QStringLiteral("before"), this), "LabelName");
        okButton = Named(new QPushButton(QStringLiteral("before"), this), "ButtonOk");
        // A tag other than -1 does not stop the caption from being set, as the OK case checks.
        okButton->setProperty("tag", 5);
        rememberBox = Named(new QCheckBox(QStringLiteral("before"), this), "CheckRemember");
        smallRadio = Named(new QRadioButton(QStringLiteral("before"), this), "RadioSmall");
        moreTool = Named(new QToolButton(this), "ToolMore");
        clockLabel = Named(new QLabel(QStringLiteral("12:34"), this), "LabelClock");
        // Tag -1 marks a label showing a live value, which translation must keep.
        clockLabel->setProperty("tag", -1);
        tabs = Named(new QTabWidget(this), "Tabs");
        generalPage = Named(new QWidget, "TabGeneral");
        tabs->addTab(generalPage, QStringLiteral("before"));
        applyButton = Named(new QPushButton(QStringLiteral("before"), generalPage), "ButtonApply");
        nameEdit = Named(new QLineEdit(QStringLiteral("typed"), this), "EditName");
        unnamedLabel = new QLabel(QStringLiteral("unnamed"), this);
    }

    QLabel* nameLabel;
    QPushButton* okButton;
    QCheckBox* rememberBox;
    QRadioButton* smallRadio;
    QToolButton* moreTool;
    QLabel* clockLabel;
    QTabWidget* tabs;
    QWidget* generalPage;
    QPushButton* applyButton;
    QLineEdit* nameEdit;
    QLabel* unnamedLabel;

private:
    template <typename Widget>
    static Widget* Named(Widget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
};

// One check: a case name for the trace, a getter for the shown text, and the text expected.
struct ShownText {
    const char* name;
    std::function<QString(const TFormSample&)> text;
    QString expected;
};

TEST(TranslateFormTest, SetsCaptionsAndLeavesLiveValuesAndEditsAlone) {
    TLanguageTable table;
    table.SetApplicationTitle(QStringLiteral("Tilevista"));
    // "<#application.title>" is replaced by the title set just above, so the window title becomes
    // "Tilevista sample". The lines for LabelClock and EditName exist only to show they are
    // ignored.
    table.LoadFromBytes(
        "TFormSample.self.Caption=<#application.title> sample\n"
        "TFormSample.LabelName.Caption=Name:\n"
        "TFormSample.ButtonOk.Caption=OK\n"
        "TFormSample.CheckRemember.Caption=Remember me\n"
        "TFormSample.RadioSmall.Caption=Small\n"
        "TFormSample.ToolMore.Caption=More\n"
        "TFormSample.LabelClock.Caption=not a caption\n"
        "TFormSample.TabGeneral.Caption=General\n"
        "TFormSample.ButtonApply.Caption=Apply\n"
        "TFormSample.EditName.Caption=not a caption\n");
    TFormSample window;
    TranslateForm(&window, table);

    const std::vector<ShownText> cases = {
        {"window title", [](auto& w) { return w.windowTitle(); }, "Tilevista sample"},
        {"label", [](auto& w) { return w.nameLabel->text(); }, "Name:"},
        {"push button with a tag", [](auto& w) { return w.okButton->text(); }, "OK"},
        {"check box", [](auto& w) { return w.rememberBox->text(); }, "Remember me"},
        {"radio button", [](auto& w) { return w.smallRadio->text(); }, "Small"},
        {"tool button", [](auto& w) { return w.moreTool->text(); }, "More"},
        {"tab page", [](auto& w) { return w.tabs->tabText(0); }, "General"},
        {"button on a tab page", [](auto& w) { return w.applyButton->text(); }, "Apply"},
        {"label tagged -1 keeps its value", [](auto& w) { return w.clockLabel->text(); }, "12:34"},
        {"line edit is left alone", [](auto& w) { return w.nameEdit->text(); }, "typed"},
        {"unnamed label is left alone", [](auto& w) { return w.unnamedLabel->text(); }, "unnamed"},
    };
    for (const ShownText& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(window), c.expected);
    }
}

TEST(TranslateFormTest, EmptyTableShowsTheKeys) {
    TFormSample window;
    // With no entries, each caption falls back to its own lookup key. The tagged clock label is
    // still left alone.
    TranslateForm(&window, TLanguageTable());

    EXPECT_EQ(window.windowTitle(), QStringLiteral("TFormSample.self.Caption"));
    EXPECT_EQ(window.nameLabel->text(), QStringLiteral("TFormSample.LabelName.Caption"));
    EXPECT_EQ(window.tabs->tabText(0), QStringLiteral("TFormSample.TabGeneral.Caption"));
    EXPECT_EQ(window.clockLabel->text(), QStringLiteral("12:34"));
}

}  // namespace

#include "TranslateFormTest.moc"
