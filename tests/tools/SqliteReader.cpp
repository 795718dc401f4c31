#include "tests/tools/SqliteReader.h"

#include <sqlite3.h>

#include <stdexcept>

SqliteReader::SqliteReader(const QString& path) {
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // The open usually hands back a handle even when it fails, and the destructor will not run
        // after a throw, so the handle is closed here.
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
}

SqliteReader::~SqliteReader() {
    sqlite3_close(db_);
}

QList<QList<QByteArray>> SqliteReader::rows(const QByteArray& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        // The message is copied before finalize, so finalize cannot change the text that is
        // thrown.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        throw std::runtime_error(message);
    }
    QList<QList<QByteArray>> result;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QList<QByteArray> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            // Text is fetched before the byte count, so the count is the length of that text form;
            // numbers come back as the engine's own text, and NULL gives an empty array.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            row.append(QByteArray(text, sqlite3_column_bytes(stmt, c)));
        }
        result.append(row);
    }
    sqlite3_finalize(stmt);
    // Any end of stepping other than SQLITE_DONE is an error, and it is thrown after the statement
    // is finalized.
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    return result;
}

QList<QByteArray> SqliteReader::tables() const {
    QList<QByteArray> names;
    for (const QList<QByteArray>& row :
         rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid")) {
        names.append(row[0]);
    }
    return names;
}

QList<QList<QByteArray>> SqliteReader::columns(const QByteArray& table) const {
    QList<QList<QByteArray>> result;
    for (const QList<QByteArray>& row : rows("PRAGMA table_info(\"" + table + "\")")) {
        // In each table_info row, column 1 is the name and column 2 the declared type, which is
        // empty for an untyped column.
        result.append({row[1], row[2]});
    }
    return result;
}
