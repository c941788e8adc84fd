#pragma once

#include "FramesPageModel.h"

#include <QWidget>

class FramePlacementView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TDM;

// A frames tab of the settings window (PanelFrames): the frame list of one set kept in step with
// the placement view of its frames, and the buttons that add, edit, move and remove frames.
class FramesPanel : public QWidget {
    Q_OBJECT
public:
    FramesPanel(TDM& dm, OutputMode set, QWidget* parent = nullptr);

    // Reads the frames afresh into the list and the view, keeping the selected frame.
    void Reload();

    QListWidget* List() const { return m_list; }
    FramePlacementView* View() const { return m_view; }
    QString SelectedFrame() const;

    void AddFrame();
    void EditFrame();
    void RemoveFrame();
    void RemoveAllFrames();
    void MoveFrameToMainScreen();

signals:
    // The Test button: the desktop refreshes now and the settings window closes.
    void testRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Select(const QString& frameKey);
    // The frame editor on the frame, the settings hidden meanwhile; then the set read afresh.
    void OpenEditorOn(const QString& frameKey);
    void ItemChanged(QListWidgetItem* item);
    // After every change of the set: the scheduler learns which sources are in use.
    void FramesChanged();
    QString Translate(const QString& suffix, const QStringList& placeholders = {}) const;

    TDM& m_dm;
    FramesPageModel m_model;
    QListWidget* m_list;
    FramePlacementView* m_view;
    bool m_filling = false;  // the list is being rebuilt: its changes are not the user's
};
