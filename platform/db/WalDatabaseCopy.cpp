/*
 * Recognises a database in write-ahead-log mode by its file header, and copies such a database
 * with its log, when it has one, into a private temporary folder, where it is read instead.
 */
#include "platform/db/WalDatabaseCopy.h"

#include "platform/db/DbError.h"
#include "platform/text/ErrorTexts.h"

#include <QFile>

bool WalDatabaseCopy::isWalMode(const QString& path) {
    // Bytes 18 and 19 of the header: the file format's write and read versions, 2 in
    // write-ahead-log mode.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 &&
           header[19] == 2;
}

WalDatabaseCopy::WalDatabaseCopy(const QString& path) {
    const auto fail = [&](const QString& reason) {
        throw DbError(errortext::databaseCannotOpen(path, reason).toStdString());
    };
    if (!dir_.isValid()) {
        fail(dir_.errorString());
    }
    path_ = dir_.filePath(QStringLiteral("copy.vdb"));
    // The main file must copy; a missing "-wal" file is skipped, and a failed copy throws DbError
    // naming the source path.
    for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
        QFile source(path + suffix);
        if (!suffix.isEmpty() && !source.exists()) {
            continue;
        }
        if (!source.copy(path_ + suffix)) {
            fail(source.errorString());
        }
    }
}
