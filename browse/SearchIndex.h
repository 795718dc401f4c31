#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <cstdint>
#include <optional>
#include <vector>

// The cells of product kinds as the keyword search sees them, held in memory so that a
// search looks at each distinct value of a column once instead of at every row.
//
// Per kind: its searched columns (every column but the first, "id"), and per product, in
// the order a full read of the table gives its rows, the product's id and model. Per
// column: its distinct values, as the `like` of the database sees them (the GBK bytes of
// a text, the text form of a number; NULL cells are left out), each with the ascending
// positions of the products holding it.
struct SearchIndexData {
    struct Kind {
        QString name;
        // False for a kind without a table or with fewer than three columns: no hits.
        bool searchable = false;
        QStringList columns;       // searched columns, in table order
        std::uint64_t firstProduct = 0; // into ids and models
        std::uint64_t products = 0;
        std::uint64_t firstColumn = 0; // into columnValues
    };
    static constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;

    std::vector<Kind> kinds;
    std::vector<qint64> ids;           // per product: the "id" column as a whole number
    std::vector<std::uint32_t> models; // per product: its model value, kNoValue for NULL
    // Per searched column of every kind: the first of its values; the next entry (that of
    // the kind's next column, or the one after the kind's last column) ends them. Each
    // kind has columns + 1 entries.
    std::vector<std::uint32_t> columnValues;
    // Per value: where its bytes start in `text` and its postings in `postings`; one entry
    // more ends the last value.
    std::vector<std::uint64_t> textStarts;
    std::vector<std::uint64_t> postingStarts;
    std::vector<char> text;
    // Per value: the product positions within the kind, ascending, as variable-length
    // numbers (7 bits a byte, low bits first): the first position, then each step to the
    // next one.
    std::vector<unsigned char> postings;

    std::size_t memoryBytes() const;
};

class SearchIndex {
public:
    // One product holding the keyword: its position in the kind, the first searched
    // column (0 is the one after "id") whose value holds it, and that value.
    struct Hit {
        std::uint32_t product;
        std::uint32_t column;
        std::uint32_t value;
    };

    explicit SearchIndex(SearchIndexData data);

    const SearchIndexData& data() const { return data_; }

    // The kind's position in the index; -1 when the index does not hold it.
    int kindSlot(const QString& kind) const;

    // The products of the kind at `slot` that the keyword search finds for `keyword`, in
    // the order of the table's rows: those with a value in any searched column that the
    // database's `like` matches with "%" + keyword + "%". Empty for a kind that is not
    // searchable. Nothing (no answer) when the pattern is longer than the database lets a
    // `like` pattern be, so that the database itself gives its answer. A keyword that GBK
    // cannot represent throws DbError, as the database's statement does. `goOn`, when
    // given, is asked between columns; once it says no, what was found so far is given.
    std::optional<std::vector<Hit>> find(int slot, const QString& keyword,
                                         const std::function<bool()>& goOn = {}) const;

    // Per product of the kind at `slot`, its value in the searched column `column` (0 is the
    // one after "id"), kNoValue for NULL. Made on the first call for the column, kept after.
    std::shared_ptr<const std::vector<std::uint32_t>> productValues(int slot, int column) const;

    qint64 id(int slot, std::uint32_t product) const;
    // The model's bytes; empty for NULL.
    QByteArrayView model(int slot, std::uint32_t product) const;
    QByteArrayView value(std::uint32_t value) const;

private:
    // Calls `each` with the values [begin, end), in order, that may match, until it says
    // false: with an `anchor`, the values whose text holds its bytes, each once, found by
    // one byte search over their texts (which lie one after the other); without, every
    // value.
    void forEachCandidate(std::uint32_t begin, std::uint32_t end, const QByteArray& anchor,
                          const std::function<bool(std::uint32_t)>& each) const;

    SearchIndexData data_;
    QHash<QString, int> slots_;
    // productValues() made so far, by kind slot and column; searches on other threads ask too.
    mutable std::mutex madeMutex_;
    mutable QHash<QPair<int, int>, std::shared_ptr<const std::vector<std::uint32_t>>> made_;
};
