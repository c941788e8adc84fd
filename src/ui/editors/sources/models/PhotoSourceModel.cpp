/*
 * Maps a photo source's orderType and quality values to the editor's PhotoOrder choice and slider
 * position.
 */
#include "PhotoSourceModel.h"

#include <cstdlib>

namespace {

const QString OrderType = QStringLiteral("orderType");
const QString Quality = QStringLiteral("quality");

}  // namespace

PhotoOrder PhotoSourceModel::Order() {
    switch (Values().Integer(OrderType, int(PhotoOrder::Mixed))) {
        case int(PhotoOrder::ByLikes):
            return PhotoOrder::ByLikes;
        case int(PhotoOrder::Mixed):
            return PhotoOrder::Mixed;
        default:
            // ByDate covers 0 and any unknown stored number, for example 7.
            return PhotoOrder::ByDate;
    }
}

void PhotoSourceModel::WriteOrder(PhotoOrder order) {
    Values().WriteInteger(OrderType, int(order));
}

int PhotoSourceModel::QualityPosition() {
    return -Values().Integer(Quality, 0);
}

void PhotoSourceModel::WriteQualityPosition(int position) {
    // std::abs makes slider positions -3 and 3 both store 3.
    Values().WriteInteger(Quality, std::abs(position));
}
