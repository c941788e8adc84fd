#pragma once

#include "AccountSourceModel.h"

// The order in which a photo source shows its photos, as stored in `orderType`.
enum class PhotoOrder { ByDate = 0, ByLikes = 1, Mixed = 2 };

// What the Facebook and Instagram photos editors share besides the account: the photos' order
// and the picture size (`quality`, 0 the largest, shown on a slider as its negative). No window.
class PhotoSourceModel : public AccountSourceModel {
public:
    // Likes for 1, mixed for 2 (the default), the date for anything else.
    PhotoOrder Order();
    void WriteOrder(PhotoOrder order);

    // The slider's position: minus the stored quality (default 0).
    int QualityPosition();
    // Stores the position's absolute value.
    void WriteQualityPosition(int position);

protected:
    using AccountSourceModel::AccountSourceModel;
};
