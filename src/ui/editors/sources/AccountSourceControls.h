#pragma once

#include "AccountEntries.h"
#include "AccountSourceModel.h"
#include "PhotoSourceModel.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QWidget;

// The controls that the editors of the account sources share, each bound to its model: every
// change is written at once.

// Fills the list, selects the stored account's entry (else the first) and writes the selection
// back at once, so that what is shown is what is stored; each later choice writes its id. An
// empty list writes nothing.
void BindAccountList(QComboBox* list, const QList<AccountEntry>& entries,
                     AccountSourceModel& model);

// A check box named after the flag's control, showing and writing the flag.
QCheckBox* NewFlagBox(const SourceFlag& flag, AccountSourceModel& model, QWidget* parent);

// RadioButtonOrderByDate, RadioButtonOrderByLikes and RadioButtonOrderByMixed under the caption
// LabelOrder, the stored order chosen; one handler writes the choice.
QWidget* NewPhotoOrderChoice(PhotoSourceModel& model, QWidget* parent);

// TrackBarQuality from lowestPosition to 0 (the largest pictures) under the caption LabelQuality,
// its ends labelled LabelQualityLower and LabelQualityHigher; showing and writing the quality.
QWidget* NewQualityBar(PhotoSourceModel& model, int lowestPosition, QWidget* parent);
