// Test helper: writes COUNT integer values into KEY through the key accessor, one write each
// (value "value<i>" holds i), so that copies running at once contend for the store the way two
// programs do. It opens the store only once standard input ends, so that a test can start
// several copies and then let them go at the same moment. Usage: store_writer KEY COUNT
#include "TSafeRegistry.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = false;
    const int count = args.size() == 3 ? args[2].toInt(&ok) : 0;
    if (!ok || count < 0) {
        std::fputs("usage: store_writer KEY COUNT\n", stderr);
        return 2;
    }
    while (std::getchar() != EOF) {
    }
    try {
        TSafeRegistry key;
        key.OpenKey(args[1], true);
        for (int i = 0; i < count; ++i) key.WriteInteger(QStringLiteral("value%1").arg(i), i);
    } catch (const platform::StoreError& error) {
        std::fprintf(stderr, "store_writer: %s\n", error.what());
        return 1;
    }
    return 0;
}
