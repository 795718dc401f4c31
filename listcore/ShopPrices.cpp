/*
 * Keeps the shop's prices in one SQLite table keyed by kind and model, through SQLite's C API.
 * Impl holds the folder and a single connection, opened on first use. find and all open only a
 * file that exists and return nothing without one, while keep makes the folder and the file.
 * Statement finalizes its prepared statement on every path, including the exceptions that refuse
 * throws with the SQLite message and the file's path. keep writes all rows in one immediate
 * transaction and rolls back on any failure.
 */
#include "listcore/ShopPrices.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kFileName = QStringLiteral("shop-prices.sqlite");

// How long a change waits for another program that is writing the file.
constexpr int kBusyMilliseconds = 5000;

// The primary key on kind and model lets INSERT OR REPLACE overwrite a product's earlier price.
// product_id may be NULL, and since is ISO date text.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS prices ("
    " kind TEXT NOT NULL, model TEXT NOT NULL, fen INTEGER NOT NULL,"
    " product_id INTEGER, since TEXT NOT NULL, PRIMARY KEY (kind, model))";

// A prepared statement, finalized with its scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(s_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return s_; }
    void bind(int at, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the bytes, which are freed when bind returns.
        sqlite3_bind_text(s_, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    QString text(int column) const {
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(s_, column)),
            sqlite3_column_bytes(s_, column));
    }

private:
    sqlite3_stmt* s_ = nullptr;
    bool ok_ = false;
};

// Marked [[noreturn]], so callers can use it where a value would be returned.
[[noreturn]] void refuse(const QString& doing, const QString& file, const QString& reason) {
    throw ShopPricesError(QStringLiteral("%1店铺价格文件“%2”：%3")
                              .arg(doing, QDir::toNativeSeparators(file), reason)
                              .toStdString());
}

const QString kReading = QStringLiteral("无法读取");
const QString kWriting = QStringLiteral("无法写入");

// The column order is the same as in both SELECTs. A NULL product_id leaves productId empty.
ShopPrices::Price priceOf(const Statement& row) {
    ShopPrices::Price price;
    price.kind = row.text(0);
    price.model = row.text(1);
    price.fen = sqlite3_column_int64(row.get(), 2);
    if (sqlite3_column_type(row.get(), 3) != SQLITE_NULL) {
        price.productId = sqlite3_column_int64(row.get(), 3);
    }
    price.since = QDate::fromString(row.text(4), Qt::ISODate);
    return price;
}

} // namespace

struct ShopPrices::Impl {
    QString folder;
    sqlite3* db = nullptr;

    QString file() const { return QDir(folder).filePath(kFileName); }

    [[noreturn]] void fail(const QString& doing) const {
        refuse(doing, file(), QString::fromUtf8(sqlite3_errmsg(db)));
    }

    // Opens the file; when it is not there, makes it only for `writing` (else false).
    bool open(bool writing) {
        // The connection is kept, and later calls reuse it whatever `writing` they pass.
        if (db != nullptr) {
            return true;
        }
        if (!QFileInfo::exists(file())) {
            // A lookup without a file makes no file.
            if (!writing) {
                return false;
            }
            QDir().mkpath(folder);
        }
        const QString& doing = writing ? kWriting : kReading;
        const bool opened = sqlite3_open_v2(file().toUtf8().constData(), &db,
                                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                            nullptr) == SQLITE_OK;
        // The schema runs on each open: it makes the table in a new file, and it fails on a file
        // that is no SQLite database.
        if (!opened || sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            // A file that is no price file stays as it is, unused.
            const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            db = nullptr;
            refuse(doing, file(), reason);
        }
        sqlite3_busy_timeout(db, kBusyMilliseconds);
        return true;
    }
};

ShopPrices::ShopPrices(QString folder) : d(std::make_unique<Impl>()) {
    d->folder = std::move(folder);
}

ShopPrices::~ShopPrices() {
    // When nothing was opened, closing a null connection does nothing.
    sqlite3_close(d->db);
}

QString ShopPrices::userFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("parvex"));
}

QString ShopPrices::file() const {
    return d->file();
}

std::optional<ShopPrices::Price> ShopPrices::find(const QString& kind, const QString& model) const {
    if (!d->open(false)) {
        return std::nullopt;
    }
    Statement query(d->db, "SELECT kind, model, fen, product_id, since FROM prices"
                           " WHERE kind = ?1 AND model = ?2");
    if (!query.ok()) {
        d->fail(kReading);
    }
    query.bind(1, kind);
    query.bind(2, model);
    // There is at most one row, by the primary key.
    const int step = sqlite3_step(query.get());
    if (step == SQLITE_ROW) {
        return priceOf(query);
    }
    if (step != SQLITE_DONE) {
        d->fail(kReading);
    }
    return std::nullopt;
}

QList<ShopPrices::Price> ShopPrices::all() const {
    QList<Price> out;
    if (!d->open(false)) {
        return out;
    }
    Statement query(d->db, "SELECT kind, model, fen, product_id, since FROM prices"
                           " ORDER BY kind, model");
    if (!query.ok()) {
        d->fail(kReading);
    }
    int step = SQLITE_ROW;
    // SQLITE_DONE ends the rows; any other result is an error.
    while ((step = sqlite3_step(query.get())) == SQLITE_ROW) {
        out.append(priceOf(query));
    }
    if (step != SQLITE_DONE) {
        d->fail(kReading);
    }
    return out;
}

void ShopPrices::keep(const QList<Price>& prices) {
    if (prices.isEmpty()) {
        return;
    }
    // Returns true or throws.
    d->open(true);
    // IMMEDIATE takes the write lock before any row is written, waiting up to the busy timeout for
    // another writer.
    if (sqlite3_exec(d->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        d->fail(kWriting);
    }
    // Reads the message before ROLLBACK can replace it, then throws.
    auto rollBack = [&] {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(d->db));
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
        refuse(kWriting, file(), reason + QStringLiteral("；价格均未改动"));
    };
    {
        Statement insert(d->db, "INSERT OR REPLACE INTO prices (kind, model, fen, product_id, since)"
                                " VALUES (?1, ?2, ?3, ?4, ?5)");
        if (!insert.ok()) {
            rollBack();
        }
        for (const Price& price : prices) {
            // Reset before each row so the statement can step again; the binds that follow replace
            // the previous row's.
            sqlite3_reset(insert.get());
            insert.bind(1, price.kind);
            insert.bind(2, price.model);
            sqlite3_bind_int64(insert.get(), 3, price.fen);
            if (price.productId) {
                sqlite3_bind_int64(insert.get(), 4, *price.productId);
            } else {
                sqlite3_bind_null(insert.get(), 4);
            }
            insert.bind(5, price.since.toString(Qt::ISODate));
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                rollBack();
            }
        }
    }
    // A failed commit is rolled back too, so no price of the change is kept.
    if (sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        rollBack();
    }
}
