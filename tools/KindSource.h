#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// Receives the rows of a kind's source in order, the header first: the row's number as
// the user sees it (a CSV file's line, a sheet's row) and its cells as GBK bytes, valid
// during the call.
using RowSink = std::function<void(int number, const std::vector<QByteArrayView>& cells)>;

// The source of one product kind: a CSV file or a workbook's sheet.
class KindSource {
public:
    virtual ~KindSource() = default;
    // The kind, which is also its table's name.
    virtual QString kind() const = 0;
    // Where the kind comes from, for messages ("显卡.csv", "报价.xlsx 工作表“显卡”").
    virtual QString origin() const = 0;
    // A row, and a cell of a row (column from 0), named for messages.
    virtual QString rowPlace(int number) const = 0;
    virtual QString cellPlace(int number, int column) const = 0;
    // About how many rows the source holds, header included (for progress).
    virtual qint64 rowEstimate() const = 0;
    // Reads the rows into `sink`. Throws ImportError for a source that cannot be read.
    virtual void read(const RowSink& sink) = 0;
};
