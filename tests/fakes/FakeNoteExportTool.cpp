// A stand-in for the note program's export tool. It records its arguments as a JSON array to
// the file named by FAKE_NOTE_EXPORT_ARGV, writes as many bytes to its standard output as
// FAKE_NOTE_EXPORT_OUTPUT_BYTES says, copies the file named by FAKE_NOTE_EXPORT_ENEX to the path
// after "/f" and, when FAKE_NOTE_EXPORT_HANG is set, then sleeps for a minute.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);

    QFile record(qEnvironmentVariable("FAKE_NOTE_EXPORT_ARGV"));
    if (record.open(QIODevice::WriteOnly))
        record.write(QJsonDocument(QJsonArray::fromStringList(arguments)).toJson());

    const QByteArray piece(64 * 1024, 'o');
    for (qint64 left = qEnvironmentVariable("FAKE_NOTE_EXPORT_OUTPUT_BYTES").toLongLong(); left > 0;
         left -= piece.size())
        std::fwrite(piece.constData(), 1, size_t(std::min<qint64>(left, piece.size())), stdout);
    std::fflush(stdout);

    const qsizetype target = arguments.indexOf(QStringLiteral("/f")) + 1;
    const QString enex = qEnvironmentVariable("FAKE_NOTE_EXPORT_ENEX");
    if (target > 0 && target < arguments.size() && !enex.isEmpty())
        QFile::copy(enex, arguments[target]);

    if (qEnvironmentVariableIsSet("FAKE_NOTE_EXPORT_HANG"))
        std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}
