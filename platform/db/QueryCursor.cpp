#include "platform/db/QueryCursor.h"

#include "platform/db/DbError.h"
#include "platform/db/DbText.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/GbkCodec.h"

#include <sqlite3.h>

namespace {

// SQL identifiers ignore the case of ASCII letters, and only of those.
QString foldAscii(const QString& name) {
    QString out = name;
    for (QChar& c : out) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return out;
}

} // namespace

QueryCursor::~QueryCursor() {
    release();
}

void QueryCursor::release() {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    live_ = false;
}

void QueryCursor::clear() {
    release();
    names_.clear();
    byName_.clear();
    byFoldedName_.clear();
    buffered_ = false;
    current_.clear();
    ahead_.clear();
    rowsRead_ = 0;
}

void QueryCursor::start(sqlite3_stmt* stmt) {
    clear();
    stmt_ = stmt;
    const int count = sqlite3_column_count(stmt_);
    names_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString name = gbk::decode(QByteArray(sqlite3_column_name(stmt_, i)));
        names_.append(name);
    }
    // Filled from the right, so that of several columns with one name the first wins.
    for (int i = count - 1; i >= 0; --i) {
        byName_.insert(names_[i], i);
        byFoldedName_.insert(foldAscii(names_[i]), i);
    }
    live_ = step();
}

bool QueryCursor::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        ++rowsRead_;
        return true;
    }
    if (rc == SQLITE_DONE) {
        release();
        return false;
    }
    const DbError error = dbtext::engineError(sqlite3_db_handle(stmt_));
    clear();
    throw error;
}

QueryCursor::Row QueryCursor::copyLiveRow() const {
    Row row(names_.size());
    for (int i = 0; i < int(row.size()); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        if (text != nullptr) {
            row[i] = QByteArray(text, sqlite3_column_bytes(stmt_, i));
        }
    }
    return row;
}

void QueryCursor::next() {
    if (live_) {
        live_ = step();
    } else if (buffered_) {
        if (ahead_.empty()) {
            buffered_ = false;
            current_.clear();
        } else {
            current_ = std::move(ahead_.front());
            ahead_.pop_front();
        }
    }
}

int QueryCursor::recordCount() {
    if (live_) {
        current_ = copyLiveRow();
        buffered_ = true;
        while (step()) {
            ahead_.push_back(copyLiveRow());
        }
        live_ = false;
    }
    return rowsRead_;
}

int QueryCursor::indexOf(const QString& column) const {
    auto it = byName_.constFind(column);
    if (it == byName_.constEnd()) {
        it = byFoldedName_.constFind(foldAscii(column));
        if (it == byFoldedName_.constEnd()) {
            throw DbError(errortext::noSuchResultColumn(column).toStdString());
        }
    }
    return it.value();
}

QByteArrayView QueryCursor::cell(int index) const {
    if (live_) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QByteArrayView(text, text ? sqlite3_column_bytes(stmt_, index) : 0);
    }
    if (buffered_) {
        return QByteArrayView(current_[index]);
    }
    return QByteArrayView();
}

void QueryCursor::checkIndex(int index) const {
    if (index < 0 || index >= names_.size()) {
        throw DbError(QStringLiteral("the result has no column %1").arg(index).toStdString());
    }
}

QByteArrayView QueryCursor::bytes(int index) const {
    return bytesOrNull(index).value_or(QByteArrayView());
}

std::optional<QByteArrayView> QueryCursor::bytesOrNull(int index) const {
    checkIndex(index);
    if (live_) {
        // Text and blobs as stored, numbers in their text form: the bytes that text()
        // decodes (the files hold their GBK bytes as UTF-8 text, which the engine passes
        // on unchanged). Asked for as a blob, the engine makes no terminated copy of each
        // value, which on a large result costs more than stepping through its rows; and
        // through the column's value object it takes the connection's lock once, for the
        // value's type and its bytes alike (the connection is only ever used from one
        // thread).
        sqlite3_value* value = sqlite3_column_value(stmt_, index);
        if (sqlite3_value_type(value) == SQLITE_NULL) {
            return std::nullopt;
        }
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QByteArrayView(data, data ? sqlite3_value_bytes(value) : 0);
    }
    // A buffered row holds a null array for NULL only (an empty text is an empty array).
    if (!buffered_ || current_[index].isNull()) {
        return std::nullopt;
    }
    return QByteArrayView(current_[index]);
}

QString QueryCursor::text(const QString& column) const {
    const QByteArrayView value = cell(indexOf(column));
    return gbk::decode(value.data(), value.size());
}

qint64 QueryCursor::integer(const QString& column) const {
    const QByteArrayView value = cell(indexOf(column));
    if (value.isEmpty()) {
        return 0;
    }
    bool ok = false;
    const qint64 number = value.toByteArray().trimmed().toLongLong(&ok, 10);
    if (!ok) {
        throw DbError(errortext::notWholeNumber(gbk::decode(value.data(), value.size()), column)
                          .toStdString());
    }
    return number;
}
