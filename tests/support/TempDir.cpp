/*
 * Wraps a temporary folder for tests. Construction throws when the folder cannot be made, and
 * paths are built from that folder's path plus a given name.
 */
#include "tests/support/TempDir.h"

#include <QFile>

#include <stdexcept>

TempDir::TempDir() {
    if (!dir_.isValid()) {
        throw std::runtime_error("cannot make a temporary folder");
    }
}

QString TempDir::file(const QString& name) const {
    return dir_.filePath(name);
}

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
    const QString path = file(name);
    QFile f(path);
    // A short write counts as failure too, so a returned path never names a partly written file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    return path;
}
