#pragma once

#include "TLanguageTable.h"
#include "WizardPlan.h"

#include <memory>

// The language lookup over the English texts the program ships.
inline WizardTranslate ShippedEnglish() {
    auto table = std::make_shared<TLanguageTable>();
    table->LoadFromFile(QStringLiteral(TILEVISTA_BIN_DIR "/languages/English.txt"));
    return [table](const QString& key, const QStringList& placeholders) {
        return table->Translate(key, placeholders);
    };
}
