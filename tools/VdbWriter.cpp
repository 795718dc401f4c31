/*
 * Builds an SQLite database file inside one transaction: the constructor deletes any old file,
 * opens a new one with journaling and syncing off and begins the transaction, and finish() commits
 * and closes it. Tables come from createTable and are filled by insertRow or insertGbkRow, which
 * share one prepared insert statement, reused while consecutive rows go to the same table with the
 * same width. SQL text and values are encoded as GBK, and in untyped tables a numeric text is
 * bound as a number only when it would read back as the same text.
 */
#include "tools/VdbWriter.h"

#include "platform/text/GbkCodec.h"
#include "platform/db/ParamDb.h"

#include <QFile>

#include <sqlite3.h>

VdbWriter::VdbWriter(const QString& path) {
    QFile::remove(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // A null handle here means the library could not even allocate one.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // The handle must be closed even when opening failed; closing null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        throw VdbWriteError("cannot create " + path.toStdString() + ": " + message);
    }
    // No rollback journal and no syncing: the file is only meant to be whole after finish(), and a
    // new writer starts over by deleting it.
    exec(QStringLiteral("PRAGMA journal_mode=OFF"));
    exec(QStringLiteral("PRAGMA synchronous=OFF"));
    exec(QStringLiteral("BEGIN"));
}

VdbWriter::~VdbWriter() {
    try {
        finish();
    } catch (const std::exception&) {
        // A destructor must not throw; callers that care call finish() themselves.
    }
}

void VdbWriter::check(int rc, const char* what) {
    // sqlite3_step reports success as DONE or ROW, so both pass.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw VdbWriteError(std::string(what) + ": " + sqlite3_errmsg(db_));
    }
}

void VdbWriter::exec(const QString& sql) {
    const QByteArray bytes = gbk::encode(sql);
    check(sqlite3_exec(db_, bytes.constData(), nullptr, nullptr, nullptr), "statement failed");
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Binds `text` as an integer or a real when the engine writes that number back as exactly
// `text`, so that the stored cell reads back unchanged: an integer without leading zeros
// or "+" of at most 18 digits, or digits, a point and digits whose value the engine
// writes with those very digits.
bool bindAsNumber(sqlite3_stmt* stmt, int slot, QByteArrayView text) {
    const qsizetype start = !text.isEmpty() && text[0] == '-' ? 1 : 0;
    qsizetype digits = start;
    while (digits < text.size() && isDigit(text[digits])) {
        ++digits;
    }
    const qsizetype intDigits = digits - start;
    if (intDigits == 0) {
        return false;
    }
    if (digits == text.size()) {
        // "-0" and "007" fail here and stay text; "0" passes.
        const bool leadingZero = text[start] == '0' && (intDigits > 1 || start == 1);
        // Eighteen digits always fit in a 64-bit integer, so toLongLong cannot overflow.
        if (leadingZero || intDigits > 18) {
            return false;
        }
        sqlite3_bind_int64(stmt, slot, QByteArray(text.data(), text.size()).toLongLong());
        return true;
    }
    // A point with at least one digit after it is required: "5." and "5e3" stay text.
    if (text[digits] != '.' || digits + 1 == text.size()) {
        return false;
    }
    for (qsizetype i = digits + 1; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            return false;
        }
    }
    const double number = QByteArray(text.data(), text.size()).toDouble();
    // The "!" flag keeps a point in whole values, so "1.0" comes back as "1.0", while "12.50"
    // comes back as "12.5" and stays text.
    char* written = sqlite3_mprintf("%!.15g", number);
    const bool same = written != nullptr && text == QByteArrayView(written);
    sqlite3_free(written);
    if (same) {
        sqlite3_bind_double(stmt, slot, number);
    }
    return same;
}

} // namespace

void VdbWriter::createTable(const QString& table, const QStringList& columns, Columns declared) {
    QString sql = QStringLiteral("CREATE TABLE %1 (\"id\" INTEGER PRIMARY KEY")
                      .arg(ParamDb::quoteIdentifier(table));
    const QString type = declared == Columns::Text ? QStringLiteral(" TEXT") : QString();
    for (const QString& c : columns) {
        sql += QStringLiteral(", %1%2").arg(ParamDb::quoteIdentifier(c), type);
    }
    sql += QLatin1Char(')');
    exec(sql);
    if (declared == Columns::Untyped) {
        untypedTables_ << table;
    }
}

void VdbWriter::prepareInsert(const QString& table, qsizetype values) {
    if (insert_ != nullptr && insertTable_ == table &&
        sqlite3_bind_parameter_count(insert_) == values + 1) {
        sqlite3_reset(insert_);
        return;
    }
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    QString sql = QStringLiteral("INSERT INTO %1 VALUES (?").arg(ParamDb::quoteIdentifier(table));
    for (qsizetype i = 0; i < values; ++i) {
        sql += QStringLiteral(", ?");
    }
    sql += QLatin1Char(')');
    const QByteArray bytes = gbk::encode(sql);
    check(sqlite3_prepare_v2(db_, bytes.constData(), int(bytes.size()), &insert_, nullptr),
          "cannot prepare insert");
    insertTable_ = table;
    // Cached so each row need not search the list of untyped tables.
    insertUntyped_ = untypedTables_.contains(table);
}

void VdbWriter::insertRow(const QString& table, qint64 id, const QStringList& values) {
    QList<QByteArray> bytes;
    bytes.reserve(values.size());
    for (const QString& v : values) {
        bytes.append(gbk::encode(v));
    }
    // The encoded bytes live here until insertGbkRow has stepped, which the SQLITE_STATIC binding
    // relies on.
    insertGbkRow(table, id, std::vector<QByteArrayView>(bytes.cbegin(), bytes.cend()));
}

void VdbWriter::insertGbkRow(const QString& table, qint64 id,
                             const std::vector<QByteArrayView>& values) {
    prepareInsert(table, qsizetype(values.size()));
    sqlite3_bind_int64(insert_, 1, id);
    for (size_t i = 0; i < values.size(); ++i) {
        const int slot = int(i) + 2;
        if (insertUntyped_ && bindAsNumber(insert_, slot, values[i])) {
            continue;
        }
        // An empty view may have no data pointer; the engine takes that as NULL.
        sqlite3_bind_text(insert_, slot, values[i].isNull() ? "" : values[i].data(),
                          int(values[i].size()), SQLITE_STATIC);
    }
    check(sqlite3_step(insert_), "cannot insert row");
}

void VdbWriter::finish() {
    // Runs at most once, so an explicit call followed by the destructor commits only once.
    if (finished_) {
        return;
    }
    finished_ = true;
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // Read before closing, since the message belongs to the handle.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    if (rc != SQLITE_OK) {
        throw VdbWriteError("cannot complete the database: " + message);
    }
}

void writeCategoryFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += gbk::encode(line);
        bytes += "\r\n";
    }
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw VdbWriteError("cannot write " + path.toStdString());
    }
}
