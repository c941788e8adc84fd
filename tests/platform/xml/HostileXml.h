#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// Documents that try to make an XML reader fetch a file or expand entities without bound; each
// wraps its entity reference in the element path given as open and close tags.
namespace hostile_xml {

// A local file of words a test can recognise, in the folder; its file address, empty when it could
// not be written.
inline QByteArray SecretFileUrl(const QTemporaryDir& folder) {
    QFile secret(folder.filePath(QStringLiteral("secret.txt")));
    if (!secret.open(QIODevice::WriteOnly) || secret.write("top-secret-words") < 0) return {};
    return "file://" + secret.fileName().toUtf8();
}

// An external entity naming a local file whose content a test can recognise.
inline QByteArray ExternalEntity(const QByteArray& fileUrl, const QByteArray& open,
                                 const QByteArray& close) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE x [<!ENTITY e SYSTEM \"" + fileUrl + "\">]>\n" +
           open + "&e;" + close;
}

// The classic entity bomb: ten levels of ten references each, a billion "lol"s when expanded.
inline QByteArray EntityBomb(const QByteArray& open, const QByteArray& close) {
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE x [\n<!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 9; ++level) {
        doc += "<!ENTITY lol" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i) doc += "&lol" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n" + open + "&lol9;" + close;
}

inline QByteArray Nested(const QByteArray& name, int depth) {
    return QByteArray("<" + name + ">").repeated(depth) +
           QByteArray("</" + name + ">").repeated(depth);
}

}  // namespace hostile_xml
