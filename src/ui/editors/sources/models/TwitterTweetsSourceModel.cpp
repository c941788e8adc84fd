/*
 * Stores the timeline kind as an integer and checks it against 0..TweetsTypes-1 in both
 * directions: a stored 5 reads as 0, and writing 3 or -1 changes nothing.
 */
#include "TwitterTweetsSourceModel.h"

namespace {

const QString TweetsTypeValue = QStringLiteral("TweetsType");

}  // namespace

TwitterTweetsSourceModel::TwitterTweetsSourceModel(const QString& name)
    : AccountSourceModel(name, QStringLiteral("user_id"), QStringLiteral("0")) {}

int TwitterTweetsSourceModel::TweetsType() {
    const int kind = Values().Integer(TweetsTypeValue, 0);
    return kind >= 0 && kind < TweetsTypes ? kind : 0;
}

void TwitterTweetsSourceModel::WriteTweetsType(int kind) {
    if (kind >= 0 && kind < TweetsTypes) Values().WriteInteger(TweetsTypeValue, kind);
}
