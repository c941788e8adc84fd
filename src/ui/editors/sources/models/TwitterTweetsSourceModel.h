#pragma once

#include "AccountSourceModel.h"

// The Twitter tweets editor's values: the account (`user_id`) and which timeline is shown
// (`TweetsType`: 0 the home timeline, 1 mentions, 2 the account's tweets retweeted). No window.
class TwitterTweetsSourceModel : public AccountSourceModel {
public:
    static constexpr int TweetsTypes = 3;

    explicit TwitterTweetsSourceModel(const QString& name);

    // The stored kind; 0 for one that is none of the kinds.
    int TweetsType();
    void WriteTweetsType(int kind);
};
