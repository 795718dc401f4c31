#pragma once

#include <QString>
#include <QStringList>

#include "platform/xlsx/XlsxError.h"

#include <functional>
#include <memory>

// An XLSX workbook opened for reading its sheets' cell values: shared and inline
// strings, numbers as the file writes them, booleans, and the values a formula had when
// the file was saved (the formula itself is not worked out). Styles, and so dates shown
// as dates, are not read: a date comes as its serial number.
class XlsxWorkbook {
public:
    // Opens the workbook and reads its sheet list and shared strings. Throws XlsxError
    // for a file that is no XLSX workbook.
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // The sheets' names, in the workbook's order.
    QStringList sheetNames() const;
    // The rows the sheet says it spans (its dimension), or 0 when it does not say.
    int sheetRowCount(int sheet) const;
    // Reads the rows of a sheet that hold cells, in order: the row's number (from 1) and
    // its values by column (from 0; a cell the file leaves out is empty, and the list
    // ends at the last cell the file has). Throws XlsxError for a sheet that cannot be read.
    using RowSink = std::function<void(int row, const QStringList& cells)>;
    void readSheet(int sheet, const RowSink& sink) const;

    // The column of a cell reference ("C7" gives 2), or -1 when it has no letters.
    static int columnOfReference(QStringView reference);
    // The letters of a column (2 gives "C").
    static QString columnLetters(int column);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
