/*
 * Checks that TranslateForm sets each named control's text from a language table key made of the
 * class name, object name and "Caption", with "self" standing for the window title. Labels tagged
 * -1, line edits, unnamed widgets and the parts Qt builds inside its own composite widgets are
 * left alone. With an empty table, each translated control shows its key instead. Two hand-built
 * windows are translated once per test, and their texts are read back afterwards.
 */
#include "QtPrinters.h"
#include "TLanguageTable.h"
#include "TranslateForm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QWizard>
#include <QWizardPage>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window as the designer would lay it out: named controls, one live-value label, a tab page
// with a button on it, an edit box and a label without a name.
class TFormSample : public QWidget {
    Q_OBJECT
public:
    // Each translatable control starts as "before", so a control that was left untranslated would
    // be visible.
    TFormSample() {
        nameLabel = Named(new QLabel(QStringLiteral("before"), this), "LabelName");
        okButton = Named(new QPushButton(QStringLiteral("before"), this), "ButtonOk");
        // A tag other than -1 must not stop translation.
        okButton->setProperty("tag", 5);
        rememberBox = Named(new QCheckBox(QStringLiteral("before"), this), "CheckRemember");
        smallRadio = Named(new QRadioButton(QStringLiteral("before"), this), "RadioSmall");
        moreTool = Named(new QToolButton(this), "ToolMore");
        clockLabel = Named(new QLabel(QStringLiteral("12:34"), this), "LabelClock");
        // Tag -1 marks a label that shows a live value and must keep it.
        clockLabel->setProperty("tag", -1);
        tabs = Named(new QTabWidget(this), "Tabs");
        // The page has no parent until addTab, and its name gives the tab's text.
        generalPage = Named(new QWidget, "TabGeneral");
        tabs->addTab(generalPage, QStringLiteral("before"));
        applyButton = Named(new QPushButton(QStringLiteral("before"), generalPage), "ButtonApply");
        nameEdit = Named(new QLineEdit(QStringLiteral("typed"), this), "EditName");
        // This label has no object name, so there is no key to look up.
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
    // Sets the object name and returns the same pointer with its own type, so construction and
    // naming fit in one expression.
    template <typename Widget>
    static Widget* Named(Widget* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    }
};

// One case: its trace name, how to read the shown text, and the expected text.
struct ShownText {
    const char* name;
    std::function<QString(const TFormSample&)> text;
    QString expected;
};

TEST(TranslateFormTest, SetsCaptionsAndLeavesLiveValuesAndEditsAlone) {
    TLanguageTable table;
    table.SetApplicationTitle(QStringLiteral("Tilevista"));
    // <#application.title> in a value is expected to become the title set above, giving "Tilevista
    // sample". The clock and edit entries exist only to prove they are not applied.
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
    // With no entries, a translated control must show its own key.
    TranslateForm(&window, TLanguageTable());

    EXPECT_EQ(window.windowTitle(), QStringLiteral("TFormSample.self.Caption"));
    EXPECT_EQ(window.nameLabel->text(), QStringLiteral("TFormSample.LabelName.Caption"));
    EXPECT_EQ(window.tabs->tabText(0), QStringLiteral("TFormSample.TabGeneral.Caption"));
    // The -1 tag keeps the live value even when the table is empty.
    EXPECT_EQ(window.clockLabel->text(), QStringLiteral("12:34"));
}

// TFormWithQtParts cannot use TFormSample's private helper, hence this free copy.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A window that holds Qt's composite widgets, whose parts Qt makes and names itself, beside the
// program's own controls, some of them inside those composites.
class TFormWithQtParts : public QWidget {
    Q_OBJECT
public:
    TFormWithQtParts() {
        wizard = new QWizard(this);
        auto* welcome = Named(new QWizardPage, "PageWelcome");
        welcomeLabel = Named(new QLabel(QStringLiteral("before"), welcome), "LabelWelcome");
        wizard->addPage(welcome);
        // A second page, so the wizard has a page after the first.
        wizard->addPage(new QWizardPage);
        // Thirty tabs in a 120x80 widget are too many to fit, so Qt adds scroll buttons to the tab
        // bar.
        tabs = Named(new QTabWidget(this), "Tabs");  // enough tabs for the scroll buttons
        tabs->addTab(Named(new QWidget, "TabFirst"), QStringLiteral("before"));
        for (int i = 1; i < 30; ++i) tabs->addTab(new QWidget, QStringLiteral("tab %1").arg(i));
        tabs->resize(120, 80);
        Named(new QCalendarWidget(this), "CalendarDay");
        auto* date = Named(new QDateEdit(this), "EditDate");
        date->setCalendarPopup(true);
        // The popup calendar is made only when first asked for; asking here makes its parts exist
        // before translation.
        date->calendarWidget();  // made on first use
        Named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this),
              "Buttons");
        message = new QMessageBox(QMessageBox::Warning, QStringLiteral("title"),
                                  QStringLiteral("Qt's own text"),
                                  QMessageBox::Yes | QMessageBox::No, this);
        auto* scroll = Named(new QScrollArea(this), "ScrollInside");
        auto* inner = new QWidget;
        insideLabel = Named(new QLabel(QStringLiteral("before"), inner), "LabelInside");
        scroll->setWidget(inner);
        Named(new QComboBox(this), "ComboChoice")->setEditable(true);
        // The non-native dialog is made of Qt widgets, so its labels exist as children to be
        // checked.
        files = new QFileDialog(this);
        files->setOption(QFileDialog::DontUseNativeDialog);
    }

    QWizard* wizard;
    QLabel* welcomeLabel;
    QTabWidget* tabs;
    QMessageBox* message;
    QLabel* insideLabel;
    QFileDialog* files;
};

TEST(TranslateFormTest, QtsOwnPartsKeepTheirTextsWhileTheProgramsControlsAreTranslated) {
    TFormWithQtParts window;
    // The program's own controls, left out of the set of Qt-made parts.
    const QSet<QWidget*> programs = {window.welcomeLabel, window.insideLabel};
    // Every named label and button that Qt made, with the text it shows now.
    QList<std::pair<QPointer<QWidget>, QString>> qtTexts;
    // Collects every named label and button that Qt made, with its current text.
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || programs.contains(w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w))
            qtTexts.append({w, label->text()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            qtTexts.append({w, button->text()});
    }
    // The test needs enough Qt-made parts to mean something.
    ASSERT_GE(qtTexts.size(), 15) << "Qt names the parts of these widgets";
    const QString next = window.wizard->button(QWizard::NextButton)->text();

    // With an empty table, any control that gets translated shows its key, so every change is
    // visible.
    TranslateForm(&window, TLanguageTable());  // a translated text would show its key

    // QPointer turns null if translation destroyed the widget; the ASSERT stops on that before
    // reading it.
    for (const auto& [widget, before] : qtTexts) {
        ASSERT_TRUE(widget);
        const QString now = qobject_cast<QLabel*>(widget.data())
                                ? qobject_cast<QLabel*>(widget.data())->text()
                                : qobject_cast<QAbstractButton*>(widget.data())->text();
        EXPECT_EQ(now, before) << widget->objectName().toStdString() << " in "
                               << widget->parent()->metaObject()->className();
    }
    EXPECT_EQ(window.wizard->button(QWizard::NextButton)->text(), next);
    EXPECT_EQ(window.message->text(), QStringLiteral("Qt's own text"));
    EXPECT_EQ(window.files->labelText(QFileDialog::LookIn), QStringLiteral("Look in:"));
    EXPECT_EQ(window.welcomeLabel->text(), QStringLiteral("TFormWithQtParts.LabelWelcome.Caption"))
        << "a control on a wizard page";
    EXPECT_EQ(window.insideLabel->text(), QStringLiteral("TFormWithQtParts.LabelInside.Caption"))
        << "a control in a scroll area";
    EXPECT_EQ(window.tabs->tabText(0), QStringLiteral("TFormWithQtParts.TabFirst.Caption"));
    // Tabs whose pages have no name keep their own texts.
    EXPECT_EQ(window.tabs->tabText(1), QStringLiteral("tab 1"));
}

}  // namespace

#include "TranslateFormTest.moc"
