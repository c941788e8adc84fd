/*
 * Turns the tool's arguments into a Command or a UsageError, and supplies the usage text.
 * ParseCommandLine hands the arguments to ParseVerb, which picks the verb and checks how many
 * operands it has; set and delete have their own parsers for their options. After that, every
 * parsed key path is checked once, so no verb sees a path that SplitKeyPath rejects. Number
 * formats and the rule that token names need --token are settled here, before the store is opened.
 */
#include "CommandLine.h"

#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"
#include "StoredTokenCipher.h"

#include <cmath>

namespace {

// Only the first two arguments are tested, so "get -h" asks for help, while a "-h" given third is
// taken as a plain operand.
bool IsHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}

// Builds the "VERB takes OPERANDS" message that each verb returns when it gets the wrong number of
// operands.
UsageError Takes(const QString& verb, const char* operands) {
    return {QStringLiteral("%1 takes %2").arg(verb, QLatin1String(operands))};
}

// Takes exactly KEY, NAME, option and data, in that order; the option is never looked for anywhere
// else, so "set K --sz N T" is rejected as an unknown option.
std::variant<Command, UsageError> ParseSet(const QStringList& operands) {
    if (operands.size() != 4)
        return Takes(QStringLiteral("set"), "KEY NAME --dword N|--sz TEXT|--days X|--token TEXT");
    Command command(Verb::Set, operands[0], operands[1]);
    const QString& option = operands[2];
    const QString& data = operands[3];
    if (option == QLatin1String("--dword")) {
        // ParseDword returns an empty optional for text it cannot read; the message below gives
        // the accepted forms.
        const auto number = ParseDword(data);
        if (!number)
            return UsageError{QStringLiteral("--dword takes a signed 32-bit decimal number or 0x "
                                             "and up to 8 hex digits, not \"%1\"")
                                  .arg(data)};
        command.value = *number;
    } else if (option == QLatin1String("--sz")) {
        // A token in plain text would be readable by anyone who copies the store.
        if (StoredTokenCipher::IsTokenValueName(command.name.value()))
            return UsageError{QStringLiteral("\"%1\" holds an account token: give it with --token, "
                                             "which stores it enciphered")
                                  .arg(*command.name)};
        command.value = data;
    } else if (option == QLatin1String("--token")) {
        // Keeps the clear text here; it is enciphered only when the command is run.
        command.value = TokenText{data};
    } else if (option == QLatin1String("--days")) {
        bool ok = false;
        const double days = data.toDouble(&ok);
        if (!ok || !std::isfinite(days))
            return UsageError{QStringLiteral("--days takes a finite number, not \"%1\"").arg(data)};
        command.value = days;
    } else {
        return UsageError{
            QStringLiteral("set takes --dword, --sz, --days or --token, not \"%1\"").arg(option)};
    }
    return command;
}

// "delete K --all" clears no name and so removes all of K, which means a value literally named
// "--all" cannot be deleted on its own.
std::variant<Command, UsageError> ParseDelete(const QStringList& operands) {
    if (operands.isEmpty() || operands.size() > 2)
        return Takes(QStringLiteral("delete"), "KEY [NAME]");
    const bool all = operands.size() == 2 && operands[1] == QLatin1String("--all");
    Command command(Verb::Delete, operands[0]);
    // "delete \"\" Foo" sets a name and removes only the value Foo from the root, so the guard
    // below lets it through.
    if (operands.size() == 2 && !all) command.name = operands[1];
    // "" and "\" name the root: deleting it wipes every setting.
    const auto names = platform::SplitKeyPath(command.key);
    // A path that SplitKeyPath rejects yields no list and skips this guard; ParseCommandLine
    // rejects it afterwards.
    if (!command.name && !all && names && names->isEmpty())
        return UsageError{
            QStringLiteral("refusing to delete every setting; to do so, say: delete \"\" --all")};
    return command;
}

std::variant<Command, UsageError> ParseVerb(const QStringList& args) {
    if (args.isEmpty()) return UsageError{QStringLiteral("no command given")};
    if (IsHelp(args[0]) || (args.size() > 1 && IsHelp(args[1]))) return Command(Verb::Help);
    const QString& verb = args[0];
    // Holds everything after the verb; each branch checks its own count against this list.
    const QStringList operands = args.mid(1);
    if (verb == QLatin1String("list")) {
        if (operands.size() != 1) return Takes(verb, "KEY");
        return Command(Verb::List, operands[0]);
    }
    if (verb == QLatin1String("get")) {
        if (operands.size() != 2) return Takes(verb, "KEY NAME");
        return Command(Verb::Get, operands[0], operands[1]);
    }
    if (verb == QLatin1String("set")) return ParseSet(operands);
    if (verb == QLatin1String("delete")) return ParseDelete(operands);
    if (verb == QLatin1String("export")) {
        if (operands.size() > 1) return Takes(verb, "at most KEY");
        // value(0) gives an empty string when no KEY is given, and that names the root.
        return Command(Verb::Export, operands.value(0));
    }
    if (verb == QLatin1String("import")) {
        if (operands.size() != 1) return Takes(verb, "FILE");
        // Import has no key; its empty key names the root, so the path check in ParseCommandLine
        // passes.
        Command command(Verb::Import);
        command.file = operands[0];
        return command;
    }
    return UsageError{QStringLiteral("unknown command \"%1\"").arg(verb)};
}

}  // namespace

// Help and Import commands also carry an empty key, and it passes this check because "" names the
// root.
std::variant<Command, UsageError> ParseCommandLine(const QStringList& args) {
    auto parsed = ParseVerb(args);
    // A path such as "Frames\" or "A\\B" names no key: it must not reach a key above it.
    if (const auto* command = std::get_if<Command>(&parsed);
        command && !platform::SplitKeyPath(command->key))
        return UsageError{QStringLiteral("the key path \"%1\" has an empty name; names are "
                                         "separated by one backslash")
                              .arg(command->key)};
    return parsed;
}

// The exit statuses listed at the end are the ones the rest of the tool returns; keep them in step
// with it.
QString UsageText() {
    return QStringLiteral(
        "Usage: tilevista-settings COMMAND [ARGUMENTS]\n"
        "Reads and changes the Tilevista settings ($XDG_CONFIG_HOME/Tilevista/settings.sqlite).\n"
        "KEY is a path below the settings root with backslashes, such as\n"
        "DesktopBackground\\Frames; \"\" is the root. Names compare without regard to case.\n"
        "\n"
        "Commands:\n"
        "  list KEY                the subkeys (each ending in \\), then the values: name, kind\n"
        "                          and data, tab-separated, with backslashes and control\n"
        "                          characters escaped (\\\\ \\n \\r \\t \\xHH)\n"
        "  get KEY NAME            the data of a value: REG_DWORD as decimal, REG_SZ as the\n"
        "                          text, an 8-byte REG_BINARY as a number of days, any other\n"
        "                          REG_BINARY as hex; a token value only as stored\n"
        "                          (enciphered), never in clear\n"
        "  set KEY NAME --dword N  N is signed decimal, or 0x and up to 8 hex digits\n"
        "  set KEY NAME --sz TEXT\n"
        "  set KEY NAME --days X   a time span of X days (8-byte REG_BINARY)\n"
        "  set KEY NAME --token TEXT\n"
        "                          an account token, stored enciphered as the program keeps\n"
        "                          tokens (access_token, oauth_token and oauth_token_secret\n"
        "                          take only this form)\n"
        "                          set creates KEY and the keys above it as needed\n"
        "  delete KEY [NAME]       deletes KEY with everything below it, or only its value\n"
        "                          NAME; the root needs --all: delete \"\" --all\n"
        "  export [KEY]            the text form of KEY (the root when left out) and of\n"
        "                          everything below it\n"
        "  import FILE             merges a text form into the settings (FILE - reads standard\n"
        "                          input); a file with an error changes nothing\n"
        "  -h, --help              this text (also after a command)\n"
        "\n"
        "Exit status: 0 done; 1 the key or value is absent, a bad import file, or the settings\n"
        "store failed; 2 bad arguments.\n");
}
