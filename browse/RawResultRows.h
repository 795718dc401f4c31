#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

class ParamDb;

// Rows of a query result as the database gave them: the GBK bytes of every cell, each
// after its length, one after another, decoded only when a row is asked for. A result of
// 100,000 products of 40 parameters costs its bytes plus about a byte a cell and eight a
// row, where decoded texts would cost a string object a cell.
class RawResultRows {
public:
    explicit RawResultRows(int columnCount);
    ~RawResultRows();
    RawResultRows(const RawResultRows&) = delete;
    RawResultRows& operator=(const RawResultRows&) = delete;

    int columnCount() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }

    // Reads rows of `query` from its current row on, taking the columns at `indexes`
    // (ParamDb::FieldIndex; as many as columnCount()), until the query is at its end or
    // this holds `limit` rows. The query is left on the first row not taken.
    void readFrom(ParamDb& query, const QList<int>& indexes, int limit);

    // The cells of row `row` as text (GbkCodec decoding: bytes that are no GBK survive);
    // an empty list for a row it does not hold.
    QStringList decodedRow(int row) const;

private:
    struct Block;
    struct Spot {
        quint32 block;
        quint32 offset;
    };
    // Space for a row of `bytes` bytes, recorded as the next row's place.
    char* room(std::size_t bytes);

    int columns_;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Spot> rows_; // where each row starts
};
