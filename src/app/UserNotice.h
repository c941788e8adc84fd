#pragma once

#include <QString>

#include <functional>

// Something the data module tells the user or asks: the windows install the sink that shows it
// (a message box), tests one that records and answers.
struct UserNotice {
    enum class Kind { Warning, Error, Information, Question };
    Kind kind = Kind::Warning;
    QString text;
    // A question's answer, true for Yes, called once on the main thread; a question closed
    // without an answer counts as No.
    std::function<void(bool yes)> answered{};
};

using UserNoticeSink = std::function<void(const UserNotice&)>;
