/*
 * Turns a frame's stored background values into a BackgroundPlan and works out how wide its border
 * is. The low byte of the stored type picks the kind. A type 2 whose photo name is empty or not an
 * existing file ends as a transparent plan, and so does any unknown type, so the renderer only
 * gets kinds it can draw.
 */
#include "BackgroundPlan.h"

#include "EditorRanges.h"
#include "Rounding.h"

#include <QFileInfo>

namespace {

// The colour of a store value 0x00BBGGRR.
QColor FromStoredColour(int stored) {
    // Red sits in the low byte: the default 0xFFFFFF gives (255, 255, 255), which is white, and
    // 0x0000FF gives pure red.
    const auto value = quint32(stored);
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

}  // namespace

BackgroundPlan ReadBackgroundPlan(TSafeRegistry& key) {
    BackgroundPlan plan;
    const int type = key.IntegerOr(QStringLiteral("type"), 3);
    switch (type & 0xff) {
        case 1:
            plan.kind = BackgroundPlan::Kind::Colour;
            plan.colour =
                FromStoredColour(key.IntegerOr(QStringLiteral("backgroundColor"), 0xFFFFFF));
            plan.border = key.BoolOr(QStringLiteral("backgroundColorBorder"), false);
            return plan;
        case 2:
            plan.photoFile = key.StringOr(QStringLiteral("photoFileName"));
            if (!plan.photoFile.isEmpty() && QFileInfo(plan.photoFile).isFile()) {
                plan.kind = BackgroundPlan::Kind::PhotoFile;
                plan.border = key.BoolOr(QStringLiteral("backgroundPhotoBorder"), false);
                plan.opacity = ReadInEditorRange(key, RangedValue::BackgroundPhotoOpacity, 100);
                plan.grayscale = key.BoolOr(QStringLiteral("backgroundPhotoGrayscale"), false);
                return plan;
            }
            break;
        case 3:
            plan.kind = BackgroundPlan::Kind::DataSourcePhoto;
            plan.border = key.BoolOr(QStringLiteral("backgroundDataSourceBorder"), false);
            plan.opacity = ReadInEditorRange(key, RangedValue::BackgroundDataSourceOpacity, 100);
            plan.grayscale = key.BoolOr(QStringLiteral("backgroundDataSourceGrayscale"), false);
            plan.ownSource = key.IntegerOr(QStringLiteral("backgroundDataSourceType"), 0) == 0;
            plan.sourceGUID = key.StringOr(QStringLiteral("backgroundDataSourceGUID"));
            plan.fallBackToChosen =
                key.IntegerOr(QStringLiteral("backgroundDataSourceSubframeOrType"), 0) == 0;
            plan.random = key.BoolOr(QStringLiteral("backgroundDataSourceRandom"), false);
            // A 3 read from an absent type (or one of another kind) is the frame's choice only:
            // the background's own renderer takes such a type for 0 and draws nothing.
            plan.drawn = type != 3 || key.IntegerOr(QStringLiteral("type"), 0) == 3;
            return plan;
        default:
            break;
    }
    // The reset drops the photo file that a failed type 2 left in the plan, so a transparent plan
    // carries no file.
    plan = BackgroundPlan{};
    plan.border = key.BoolOr(QStringLiteral("backgroundTransparentBorder"), false);
    return plan;
}

int BackgroundBorder(int frameWidth, int frameHeight) {
    // Example: 1920 × 1080 gives 2073600 × 5 / 1049088 ≈ 9.88, which rounds to 10. 640 × 480 gives
    // ≈ 1.46, which rounds to 1 and is raised to the minimum of 4. The product is formed in
    // double, so large frames cannot overflow int.
    return std::max(4, RoundHalfEven(double(frameWidth) * frameHeight * 5 / 1049088));
}
