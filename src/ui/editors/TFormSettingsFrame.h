#pragma once

#include "FrameBackgroundPage.h"
#include "FrameGeneralPage.h"
#include "FrameSubFramesPage.h"

#include <QDialog>

class FrameBackgroundTab;
class FramePlacementView;
class FrameStepButtons;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SubFrameList;
class TDM;

// The frame editor: one frame's notes, its place and size (the position and size buttons move
// the frame shown in the placement view beside them), its subframes in order and its background.
// Every change is written at once; closing keeps everything. Opening creates the frame and its
// Background key and writes the frame's `enabled` back (true when absent), nothing else. A frame
// left without subframes gets one: closing says so and opens the subframe editor on a new one.
class TFormSettingsFrame : public QDialog {
    Q_OBJECT
public:
    // The frame frameName below the set's Frames key framesKeyPath ("DesktopBackground\Frames").
    TFormSettingsFrame(TDM& dm, const QString& framesKeyPath, const QString& frameName,
                       QWidget* parent = nullptr);
    ~TFormSettingsFrame() override;

    // Shows the editor modally and returns once it is closed.
    void Run();

    QTabWidget* Pages() const { return m_tabs; }

protected:
    void done(int result) override;

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildSubFramesTab();
    void Translate();
    void FillSubFrames(int currentRow);
    void AddSubFrame();
    void EditCurrentSubFrame();
    void RemoveCurrentSubFrame();
    void MoveSubFrame(int from, int to);
    // Opens the subframe editor with this editor out of view meanwhile.
    void OpenSubFrameEditor(const QString& subFrameKey);
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;

    TDM& m_dm;
    const QString m_frameKeyPath;
    const QString m_frameName;
    FrameGeneralPage m_general;
    FrameSubFramesPage m_subFrames;
    FrameBackgroundPage m_background;
    bool m_askedForSubFrame = false;

    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_notes = nullptr;
    FrameStepButtons* m_moveButtons = nullptr;
    FrameStepButtons* m_sizeButtons = nullptr;
    FramePlacementView* m_placement = nullptr;
    SubFrameList* m_subFrameList = nullptr;
    QLabel* m_noSubFrames = nullptr;
    FrameBackgroundTab* m_backgroundTab = nullptr;
};
