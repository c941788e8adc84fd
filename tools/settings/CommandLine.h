#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <variant>

enum class Verb { Help, List, Get, Set, Delete, Export, Import };

// An account token given with --token, kept enciphered.
struct TokenText {
    QString plainText;
};

// The data of `set`: --dword, --sz, --days or --token.
using NewValue = std::variant<qint32, QString, double, TokenText>;

struct Command {
    explicit Command(Verb verb, QString key = {}, std::optional<QString> name = {})
        : verb(verb), key(std::move(key)), name(std::move(name)) {}

    Verb verb;
    QString key;                  // a path below the settings root; empty for the root
    std::optional<QString> name;  // the value for get and set; for delete when only it goes
    NewValue value;               // set
    QString file;                 // import; "-" is standard input
};

struct UsageError {
    QString message;
};

// The arguments after the program name. Numbers are checked here, so a bad one never reaches
// the store.
std::variant<Command, UsageError> ParseCommandLine(const QStringList& args);

QString UsageText();
