/*
 * Wraps a read-only SQLite connection to the parameter database, with every text sent to or read
 * from the engine converted as GBK. setDatabasePath only records the path, and each query method
 * opens the connection lazily through open(). open() checks the file, reads a WalDatabaseCopy when
 * the database is in write-ahead-log mode, and installs the GBK like. RunQuery hands a bound
 * statement to the QueryCursor that Eof, Next and the Field methods read; ForEachRow steps its own
 * statement and passes each row as RowCells. Failures are thrown as DbError.
 */
#include "platform/db/ParamDb.h"

#include "platform/db/DbText.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/GbkCodec.h"
#include "platform/db/GbkLike.h"
#include "platform/db/QueryCursor.h"
#include "platform/db/WalDatabaseCopy.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Finalizes the statement when the owner goes away, so a throw between preparing and returning
// does not leave the statement behind.
struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Prepares the one statement in `sql`. Anything but blanks, comments and semicolons
// after it is refused rather than silently left unrun.
Statement prepareSingle(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const char* end = sql.constData() + sql.size();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, &tail) != SQLITE_OK) {
        throw dbtext::engineError(db);
    }
    Statement stmt(raw);
    // Success with no statement means the text held only blanks, comments or semicolons.
    if (!stmt) {
        throw DbError(errortext::statementEmpty().toStdString());
    }
    // Each further prepare parses the next statement and moves tail past it. "SELECT 1; -- note"
    // yields no statement and ends the loop, while "SELECT 1; SELECT 2" yields one and is refused.
    while (tail != nullptr && tail < end) {
        sqlite3_stmt* more = nullptr;
        const char* rest = tail;
        if (sqlite3_prepare_v2(db, rest, int(end - rest), &more, &tail) != SQLITE_OK) {
            throw dbtext::engineError(db);
        }
        if (more != nullptr) {
            sqlite3_finalize(more);
            throw DbError(errortext::oneStatementOnly().toStdString());
        }
    }
    return stmt;
}

void bindTexts(sqlite3* db, sqlite3_stmt* stmt, const QStringList& values) {
    const int count = sqlite3_bind_parameter_count(stmt);
    // The engine counts up to the largest parameter index, so a statement that uses ?1 and ?3
    // needs three values.
    if (count != values.size()) {
        throw DbError(errortext::valueCount(count, int(values.size())).toStdString());
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray bytes = dbtext::toEngine(values[i], errortext::valueText());
        // constData() is never null, so an empty value binds the empty text, not NULL.
        if (sqlite3_bind_text(stmt, i + 1, bytes.constData(), int(bytes.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            throw dbtext::engineError(db);
        }
    }
}

} // namespace

// db is null while the connection is closed. walCopy is set only when the open database is a
// write-ahead-log copy.
struct ParamDb::Impl {
    QString path;
    sqlite3* db = nullptr;
    QueryCursor query;
    // The copy read instead of a database in write-ahead-log mode.
    std::unique_ptr<WalDatabaseCopy> walCopy;
};

ParamDb::ParamDb() : d(std::make_unique<Impl>()) {}

ParamDb::~ParamDb() {
    close();
}

void ParamDb::setDatabasePath(const QString& path) {
    // The old connection is closed first, so nothing is read from the previous file after the path
    // changes.
    close();
    QString p = path.trimmed();
    const QString fileName = p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
    // Only a final name without a dot gets ".vdb". For example, "data/params" becomes
    // "data/params.vdb", "data/params.db" stays as it is, and "data/" is left unchanged because
    // its file name is empty.
    if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('.'))) {
        p += QStringLiteral(".vdb");
    }
    d->path = p;
}

QString ParamDb::databasePath() const {
    return d->path;
}

void ParamDb::open() {
    if (d->db != nullptr) {
        return;
    }
    const QString& path = d->path;
    if (path.isEmpty()) {
        throw DbError(errortext::databaseNotSet().toStdString());
    }
    // The engine would make a missing file, or take an empty one, as a new database
    // without tables; for a program that only reads, either means the data is missing.
    const QFileInfo info(path);
    if (!info.exists()) {
        throw DbError(errortext::databaseCannotOpen(path, errortext::fileMissing()).toStdString());
    }
    if (!info.isFile()) {
        throw DbError(errortext::databaseCannotOpen(path, errortext::notAFile()).toStdString());
    }
    if (info.size() == 0) {
        throw DbError(errortext::databaseCannotOpen(path, errortext::fileEmpty()).toStdString());
    }

    // In write-ahead-log mode the engine opens the copy, while error messages still name the path
    // that was set.
    if (WalDatabaseCopy::isWalMode(path)) {
        d->walCopy = std::make_unique<WalDatabaseCopy>(path);
    }
    const QString& file = d->walCopy ? d->walCopy->path() : path;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // The message is read before the handle is closed, because a failed open can still return
        // a handle that needs closing.
        const DbError error(
            errortext::databaseCannotOpen(path, dbtext::engineMessage(db)).toStdString());
        sqlite3_close(db);
        d->walCopy.reset();
        throw error;
    }
    // A double-quoted name that names no column is an error, never a text literal.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Opening reads nothing yet; reading the schema shows whether this is a database.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK ||
        gbk::registerLike(db) != SQLITE_OK) {
        const DbError error(
            errortext::databaseCannotOpen(path, dbtext::engineMessage(db)).toStdString());
        sqlite3_close(db);
        d->walCopy.reset();
        throw error;
    }
    // The handle is stored only after every check has passed, so a failed open leaves isOpen()
    // false and nothing half open.
    d->db = db;
}

bool ParamDb::isOpen() const {
    return d->db != nullptr;
}

void ParamDb::close() {
    // The cursor's statement belongs to this connection, so the cursor is cleared before the
    // connection is closed.
    d->query.clear();
    if (d->db != nullptr) {
        sqlite3_close_v2(d->db);
        d->db = nullptr;
    }
    // The copy is released only after the connection that reads it has been closed.
    d->walCopy.reset();
}

void ParamDb::Execute(const QString& sql) {
    open();
    const QByteArray bytes = dbtext::toEngine(sql, errortext::statementText());
    // Unlike the query methods, sqlite3_exec runs every statement in the text and discards any
    // rows.
    if (sqlite3_exec(d->db, bytes.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw dbtext::engineError(d->db);
    }
}

void ParamDb::GetColumnNames(const QString& table, QStringList& list) {
    list.clear();
    open();
    const QString sql = QStringLiteral("PRAGMA table_info(%1);").arg(quoteIdentifier(table));
    Statement stmt = prepareSingle(d->db, dbtext::toEngine(sql, errortext::tableNameText()));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // Columns of table_info: cid, name, type, notnull, dflt_value, pk.
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
        // The decode uses the byte count the engine reports, not a search for a terminating zero.
        list.append(gbk::decode(name, sqlite3_column_bytes(stmt.get(), 1)));
    }
    if (rc != SQLITE_DONE) {
        // On failure the rows already collected are dropped, so the caller never sees a partial
        // list.
        list.clear();
        throw dbtext::engineError(d->db);
    }
}

void ParamDb::RunQuery(const QString& sql, const QStringList& params) {
    // The previous result is cleared first, so a failed open, prepare or bind leaves no stale rows
    // readable.
    d->query.clear();
    open();
    Statement stmt = prepareSingle(d->db, dbtext::toEngine(sql, errortext::statementText()));
    bindTexts(d->db, stmt.get(), params);
    // The cursor takes ownership of the statement.
    d->query.start(stmt.release());
}

bool ParamDb::Eof() {
    return d->query.eof();
}

void ParamDb::Next() {
    d->query.next();
}

QString ParamDb::FieldText(const QString& column) {
    return d->query.text(column);
}

qint64 ParamDb::FieldInteger(const QString& column) {
    return d->query.integer(column);
}

int ParamDb::FieldIndex(const QString& column) {
    return d->query.indexOf(column);
}

QByteArrayView ParamDb::FieldBytes(int index) {
    return d->query.bytes(index);
}

std::optional<QByteArrayView> ParamDb::FieldBytesOrNull(int index) {
    return d->query.bytesOrNull(index);
}

// The loop stops early when each returns false. The Statement finalizes the statement on every
// return and on every throw.
void ParamDb::ForEachRow(const QString& sql, const QStringList& params,
                         const std::function<bool(const RowCells&)>& each) {
    open();
    Statement stmt = prepareSingle(d->db, dbtext::toEngine(sql, errortext::statementText()));
    bindTexts(d->db, stmt.get(), params);
    // RowCells reads whichever row the statement currently stands on, so it is valid only inside
    // the callback.
    const RowCells row(stmt.get());
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (!each(row)) {
            return;
        }
    }
    if (rc != SQLITE_DONE) {
        throw dbtext::engineError(d->db);
    }
}

int RowCells::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QByteArrayView RowCells::bytes(int index) const {
    if (index < 0 || index >= columnCount()) {
        return {};
    }
    // The text form first, then its length, as the engine asks.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    // A NULL cell gives a null view of size 0.
    return {text, text == nullptr ? 0 : sqlite3_column_bytes(stmt_, index)};
}

std::optional<qint64> RowCells::integer(int index) const {
    // A value comes back only when the cell is stored as an integer; a text such as "12" gives
    // nullopt and is not converted.
    if (index < 0 || index >= columnCount() ||
        sqlite3_column_type(stmt_, index) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(stmt_, index);
}

int ParamDb::RecordCount() {
    return d->query.recordCount();
}

QString ParamDb::quoteIdentifier(const QString& name) {
    QString quoted = name;
    // Inner double quotes are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

sqlite3* ParamDb::handle() const {
    // Null while the connection is closed; this call does not open it.
    return d->db;
}
