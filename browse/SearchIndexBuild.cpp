/*
 * Builds the in-memory search index by reading each kind's table once. Per column, ColumnValues
 * numbers each distinct cell's bytes in the order they first appear and records every row's value
 * number. appendColumn turns those numbers into the index's shared text and posting lists. addKind
 * links a kind's columns, models and ids into SearchIndexData. buildSearchIndex goes through the
 * kinds in order and leaves out any kind whose read or append throws.
 */
#include "browse/SearchIndexBuild.h"

#include "browse/ByteHash.h"
#include "browse/KindColumns.h"
#include "platform/db/ParamDb.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// The distinct values of one column while a kind is read, numbered in the order they
// first appear, and each cell's value.
class ColumnValues {
public:
    explicit ColumnValues(std::size_t products) { cells_.reserve(products); }

    void addNull() { cells_.push_back(SearchIndexData::kNoValue); }

    void add(const char* data, std::size_t size) {
        // Keeps the open-addressing table at most half full. table_ starts empty, so the first add
        // grows it to 64 slots. Its size stays a power of two, so masking with size - 1 picks a
        // slot.
        if (count() * 2 >= table_.size()) {
            grow();
        }
        const std::uint64_t h = hashBytes(data, size);
        std::size_t slot = std::size_t(h) & (table_.size() - 1);
        // Linear probing: a slot holds value + 1, so 0 marks a free slot and ends the search. A
        // match needs an equal hash, an equal length and equal bytes; memcmp is skipped for empty
        // bytes.
        while (table_[slot] != 0) {
            const std::uint32_t v = table_[slot] - 1;
            if (hashes_[v] == h && length(v) == size &&
                (size == 0 || std::memcmp(text_.data() + starts_[v], data, size) == 0)) {
                cells_.push_back(v);
                return;
            }
            slot = (slot + 1) & (table_.size() - 1);
        }
        // A new value takes the next number, its bytes go onto text_, and its end goes onto
        // starts_, which stays one entry longer than the values.
        const auto v = std::uint32_t(count());
        table_[slot] = v + 1;
        hashes_.push_back(h);
        text_.append(data, size);
        starts_.push_back(text_.size());
        cells_.push_back(v);
    }

    std::size_t count() const { return hashes_.size(); }
    std::size_t length(std::uint32_t v) const { return starts_[v + 1] - starts_[v]; }
    const char* bytes(std::uint32_t v) const { return text_.data() + starts_[v]; }
    const std::vector<std::uint32_t>& cells() const { return cells_; }

private:
    void grow() {
        // Reinserts every value into a table twice as large, at least 64 slots. The values are
        // already distinct, so only their stored hashes are needed, not their bytes.
        std::vector<std::uint32_t> bigger(std::max<std::size_t>(64, table_.size() * 2), 0);
        for (std::uint32_t v = 0; v < count(); ++v) {
            std::size_t slot = std::size_t(hashes_[v]) & (bigger.size() - 1);
            while (bigger[slot] != 0) {
                slot = (slot + 1) & (bigger.size() - 1);
            }
            bigger[slot] = v + 1;
        }
        table_ = std::move(bigger);
    }

    std::vector<std::uint32_t> table_; // 1 + value, 0 for a free slot
    std::vector<std::uint64_t> hashes_;
    std::string text_;
    std::vector<std::size_t> starts_{0};
    std::vector<std::uint32_t> cells_;
};

// Writes n seven bits a byte, low bits first, with the high bit set on every byte but the last.
// For example, 300 (0x12C) becomes 0xAC, then 0x02.
void appendNumber(std::vector<unsigned char>& out, std::uint64_t n) {
    while (n >= 0x80) {
        out.push_back(static_cast<unsigned char>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<unsigned char>(n));
}

// The "id" cell as the search reads it: 0 for NULL or the empty text, else a whole
// decimal number with blanks around it allowed.
qint64 wholeNumber(QByteArrayView cell) {
    if (cell.isEmpty()) {
        return 0;
    }
    bool ok = false;
    // Blanks around the number are trimmed first, so " 42 " gives 42. Anything else, such as
    // "4.2", throws, and buildSearchIndex then leaves the kind out.
    const qint64 n = cell.toByteArray().trimmed().toLongLong(&ok, 10);
    if (!ok) {
        throw std::invalid_argument("not a whole number");
    }
    return n;
}

// Appends the column's values and their postings to the index; gives the global number
// of its first value.
std::uint32_t appendColumn(SearchIndexData& out, const ColumnValues& column) {
    // Values are numbered across all kinds. textStarts holds one entry more than the values, so
    // its size - 1 is the number the next value gets.
    const auto first = std::uint32_t(out.textStarts.size() - 1);
    // kNoValue must stay free as the NULL marker, so the total number of values must stay below
    // it.
    if (out.textStarts.size() - 1 + column.count() >= SearchIndexData::kNoValue) {
        throw std::length_error("too many values");
    }
    // The products of each value, by counting first.
    std::vector<std::uint32_t> starts(column.count() + 1, 0);
    // Counting sort: starts[v + 1] first counts the non-NULL cells of value v, then the running
    // sum makes starts[v] the first slot of value v's products. For example, cells 0, 1, 0 give
    // counts 0, 2, 1, and then starts 0, 2, 3.
    for (const std::uint32_t v : column.cells()) {
        if (v != SearchIndexData::kNoValue) {
            ++starts[v + 1];
        }
    }
    for (std::size_t v = 0; v < column.count(); ++v) {
        starts[v + 1] += starts[v];
    }
    std::vector<std::uint32_t> products(starts.back());
    // fill holds each value's next free slot. Scanning rows in order keeps each value's products
    // ascending, which the step encoding below needs.
    std::vector<std::uint32_t> fill(starts.begin(), starts.end() - 1);
    for (std::uint32_t p = 0; p < column.cells().size(); ++p) {
        const std::uint32_t v = column.cells()[p];
        if (v != SearchIndexData::kNoValue) {
            products[fill[v]++] = p;
        }
    }
    for (std::uint32_t v = 0; v < column.count(); ++v) {
        out.text.insert(out.text.end(), column.bytes(v), column.bytes(v) + column.length(v));
        out.textStarts.push_back(out.text.size());
        std::uint32_t previous = 0;
        for (std::uint32_t i = starts[v]; i < starts[v + 1]; ++i) {
            // The first posting is the product position itself, and each later one is its step
            // from the previous position. For example, products 3, 7 and 8 are written as 3, 4, 1.
            appendNumber(out.postings, i == starts[v] ? products[i] : products[i] - previous);
            previous = products[i];
        }
        out.postingStarts.push_back(out.postings.size());
    }
    return first;
}

// Reads the kind's rows and adds it to `out`; false when `stop` was set meanwhile.
bool addKind(ParamDb& db, const QString& kind, SearchIndexData& out,
             const std::atomic<bool>& stop) {
    SearchIndexData::Kind entry;
    entry.name = kind;
    // firstProduct and firstColumn are taken before anything of this kind is appended, so they
    // point at where its entries will start.
    entry.firstProduct = out.ids.size();
    entry.firstColumn = out.columnValues.size();
    QStringList columns = kindColumns(db, kind);
    // A kind with fewer than three columns is recorded as unsearchable with no products and no
    // columns, so it takes no room in ids or columnValues.
    if (columns.size() < 3) {
        out.kinds.push_back(entry);
        return true;
    }
    // The first column is left out of the searched ones; the statement reads "id" on its own as
    // field 0.
    columns.removeFirst();
    entry.searchable = true;
    entry.columns = columns;

    // The rows in the order the keyword statement, a full read of the table, gives them.
    QStringList quoted;
    for (const QString& column : columns) {
        quoted << ParamDb::quoteIdentifier(column);
    }
    db.RunQuery(QStringLiteral("SELECT \"id\", %1 FROM %2")
                    .arg(quoted.join(QStringLiteral(", ")), ParamDb::quoteIdentifier(kind)));
    // One ColumnValues per searched column, filled from field c + 1 of each row.
    std::vector<ColumnValues> values(std::size_t(columns.size()), ColumnValues(0));
    std::vector<qint64> ids;
    for (std::uint64_t row = 0; !db.Eof(); db.Next(), ++row) {
        // The stop flag is checked every 1024 rows, starting with row 0.
        if ((row & 1023) == 0 && stop.load()) {
            return false;
        }
        ids.push_back(wholeNumber(db.FieldBytes(0)));
        for (int c = 0; c < int(values.size()); ++c) {
            if (const std::optional<QByteArrayView> cell = db.FieldBytesOrNull(c + 1)) {
                values[std::size_t(c)].add(cell->data(), std::size_t(cell->size()));
            } else {
                values[std::size_t(c)].addNull();
            }
        }
    }
    // Appended only once the whole kind has been read, so that a failure leaves no trace.
    const std::size_t valuesBefore = out.textStarts.size();
    try {
        std::vector<std::uint32_t> firsts;
        for (const ColumnValues& column : values) {
            firsts.push_back(appendColumn(out, column));
        }
        for (const std::uint32_t first : firsts) {
            out.columnValues.push_back(first);
        }
        // This closing entry ends the last column's values, so the kind has columns + 1 entries.
        out.columnValues.push_back(std::uint32_t(out.textStarts.size() - 1));
    } catch (...) {
        // Cuts textStarts and postingStarts back to their lengths before this kind, then cuts text
        // and postings to the ends those last entries give. ids and models are only written after
        // the appends succeed.
        out.textStarts.resize(valuesBefore);
        out.postingStarts.resize(valuesBefore);
        out.text.resize(out.textStarts.back());
        out.postings.resize(out.postingStarts.back());
        throw;
    }
    // The model is the second searched column, and a searchable kind has at least two. Its local
    // value numbers are shifted by that column's first global number; NULL stays kNoValue.
    const ColumnValues& modelColumn = values[1];
    const std::uint32_t firstModel = out.columnValues[entry.firstColumn + 1];
    for (const std::uint32_t v : modelColumn.cells()) {
        out.models.push_back(v == SearchIndexData::kNoValue ? v : firstModel + v);
    }
    out.ids.insert(out.ids.end(), ids.begin(), ids.end());
    entry.products = ids.size();
    out.kinds.push_back(entry);
    return true;
}

} // namespace

std::optional<SearchIndexData> buildSearchIndex(ParamDb& db, const QStringList& kinds,
                                                const std::atomic<bool>& stop) {
    // open() sits outside the per-kind try, so a failure to open reaches the caller.
    db.open();
    SearchIndexData out;
    // With a leading 0, each value v's bytes and postings span [starts[v], starts[v + 1]).
    out.textStarts.push_back(0);
    out.postingStarts.push_back(0);
    for (const QString& kind : kinds) {
        if (stop.load()) {
            return std::nullopt;
        }
        try {
            if (!addKind(db, kind, out, stop)) {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // Left out: the search asks the database for this kind.
        }
    }
    // Drops spare capacity, which memoryBytes() would otherwise count.
    out.ids.shrink_to_fit();
    out.models.shrink_to_fit();
    out.text.shrink_to_fit();
    out.postings.shrink_to_fit();
    return out;
}
