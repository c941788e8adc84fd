#pragma once

#include "BusyWork.h"
#include "DataSourceModel.h"

#include <QDialog>

#include <chrono>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDM;

// What every data source editor shares: a modal window on one source (DataSources\<name>) that
// creates the key and writes the type when it opens, the notes and the check interval below the
// type's own controls, and the close step (the source becomes due and the due sources refresh).
// Every change is written at once; closing, Esc too, keeps what is stored. Closing a new source
// that can fetch nothing yet asks first (No stays), and closing anyway keeps the source.
//
// A type's editor builds its controls into OwnArea() and then calls FinishBuilding(); its
// captions come from "<its class>.<object name>.Caption", the shared ones from
// "TFormSettingsDataSource.<object name>.Caption".
class TFormSettingsDataSource : public QDialog {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{20000};

    ~TFormSettingsDataSource() override;

    const QString& DataSourceName() const { return m_source.Name(); }
    // The longest that a lookup of this window may take before it counts as failed.
    void SetBusyTimeout(std::chrono::milliseconds timeout) { m_busyTimeout = timeout; }

    void done(int result) override;

protected:
    TFormSettingsDataSource(TDM& dm, const QString& name, DataSourceType type, QWidget* parent);

    // Where the type's own controls go, above the notes and interval.
    QWidget* OwnArea() const { return m_ownArea; }
    // Translates the window, names its controls by their captions, loads the notes and interval,
    // sets the reading order of the focus (the own controls first) and the window's size.
    void FinishBuilding();
    // Whether the source as stored has something to fetch (an address, a folder, an account).
    virtual bool CanFetch() = 0;

    TDM& Dm() const { return m_dm; }
    bool IsSourceOpen() const { return m_source.IsOpen(); }
    // The translation of "<this window's class>.<suffix>".
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;
    void ShowError(const QString& text);
    void ShowInformation(const QString& text);
    bool Confirm(const QString& text);

    // Runs work on a worker behind the busy indicator (labelled with the translation of
    // "<class>.<busySuffix>") with this window's time-out; see BusyWork.
    template <class Result>
    BusyWork* RunBusy(const QString& busySuffix, BusyWork::Work<Result> work,
                      BusyWork::Answer<Result> answered) {
        return BusyWork::Run<Result>(this, BusyTextsFor(busySuffix), m_busyTimeout, std::move(work),
                                     std::move(answered));
    }

private:
    BusyTexts BusyTextsFor(const QString& busySuffix) const;
    void TranslateSharedControls();

    TDM& m_dm;
    DataSourceModel m_source;
    std::chrono::milliseconds m_busyTimeout = DefaultBusyTimeout;
    bool m_closed = false;

    QWidget* m_ownArea = nullptr;
    QLabel* m_notesCaption = nullptr;
    QLineEdit* m_notes = nullptr;
    QLabel* m_intervalCaption = nullptr;
    QSpinBox* m_interval = nullptr;
    QLabel* m_intervalUnit = nullptr;
    QPushButton* m_close = nullptr;
};
