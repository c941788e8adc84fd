// tilevista-cache: shows and writes the .arr cache files as JSON, and names cached pictures.
#include "Commands.h"

#include "CacheValueTypes.h"
#include "ToolConsole.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The type list is built from the registered value types, so a newly registered type appears in
// the help text without any edit here.
QString Usage() {
    QStringList names;
    for (const CacheValueType& type : CacheValueTypes()) names.append(type.name);
    return QStringLiteral(
               "Usage:\n"
               "  tilevista-cache dump FILE\n"
               "      Prints the .arr cache file FILE as JSON:\n"
               "      {\"type\": NAME, \"value\": VALUE, \"version\": 1}\n"
               "  tilevista-cache write FILE --type NAME\n"
               "      Reads JSON from standard input and writes it as the .arr cache file FILE,\n"
               "      replacing it whole or not at all. The input is either what dump prints\n"
               "      (its type must be NAME) or the value alone.\n"
               "  tilevista-cache md5name ADDRESS\n"
               "      Prints the name under which the picture at ADDRESS is cached.\n"
               "  tilevista-cache --help\n"
               "\n"
               "Types: %1\n"
               "Exit status: 0 done, 1 a file or the input could not be read or written,\n"
               "2 the arguments were wrong.\n")
        .arg(names.join(QStringLiteral(", ")));
}

// Wraps the three-argument BadArguments from ToolConsole so every argument error here prints this
// tool's usage after a blank line and exits with status 2.
int BadArguments(const QString& problem) {
    return BadArguments(problem, Usage(), UsageGap::BlankLine);
}

}  // namespace

int main(int argc, char** argv) {
    SetToolName(QStringLiteral("tilevista-cache"));
    QCoreApplication app(argc, argv);
    // Drops the program name, so arguments[0] is the command.
    const QStringList arguments = app.arguments().mid(1);
    // value(0) gives an empty string when there are no arguments, so none of the command
    // comparisons below can match.
    const QString command = arguments.value(0);
    // Help counts only when it is the sole argument; for example, "dump --help" ends as wrong
    // arguments for "dump".
    if (arguments == QStringList{QStringLiteral("--help")} ||
        arguments == QStringList{QStringLiteral("-h")}) {
        PrintOut(Usage());
        return ExitDone;
    }
    // Each command needs its exact argument count; "dump a b" falls through to the message at the
    // end.
    if (command == QLatin1String("dump") && arguments.size() == 2)
        return DumpCacheFile(arguments[1]);
    if (command == QLatin1String("md5name") && arguments.size() == 2)
        return PrintPictureName(arguments[1]);
    // The type option is accepted only in the third position, as "write FILE --type NAME".
    if (command == QLatin1String("write") && arguments.size() == 4 &&
        arguments[2] == QLatin1String("--type")) {
        const CacheValueType* type = FindCacheValueType(arguments[3]);
        // An unknown type name is an argument error with status 2, not a failure to read or write.
        if (!type) return BadArguments(QStringLiteral("unknown type \"%1\"").arg(arguments[3]));
        return WriteCacheFile(arguments[1], *type);
    }
    // A missing command and a wrong use of a known or unknown command get different messages.
    if (arguments.isEmpty()) return BadArguments(QStringLiteral("no command given"));
    return BadArguments(QStringLiteral("wrong arguments for \"%1\"").arg(command));
}
