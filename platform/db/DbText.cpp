/*
 * Converts text crossing the SQLite border between QString and GBK bytes, and reports the engine's
 * failures as DbError.
 */
#include "platform/db/DbText.h"

#include "platform/text/ErrorTexts.h"
#include "platform/text/GbkCodec.h"

#include <sqlite3.h>

namespace dbtext {

QByteArray toEngine(const QString& text, const QString& what) {
    try {
        return gbk::encode(text);
    } catch (const gbk::GbkError& e) {
        throw DbError(
            errortext::cannotSendToDatabase(what, QString::fromUtf8(e.what())).toStdString());
    }
}

QString engineMessage(sqlite3* db) {
    if (db == nullptr) {
        // With no connection, for example when opening could not allocate one, the message is the
        // engine's generic out-of-memory text, read as Latin-1.
        return QString::fromLatin1(sqlite3_errstr(SQLITE_NOMEM));
    }
    return gbk::decode(QByteArray(sqlite3_errmsg(db)));
}

DbError engineError(sqlite3* db) {
    return DbError(engineMessage(db).toStdString());
}

} // namespace dbtext
