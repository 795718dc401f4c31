#pragma once

#include "platform/xlsx/XlsxError.h"

#include <QString>

#include <memory>

// An XLSX workbook written through libxlsxwriter: sheets of texts, numbers and formulas
// (with the value each formula has now, for readers that do not work formulas out), a few
// cell styles, column widths that follow the widest text written in each column, Chinese
// counted two wide. Nothing reaches `path` before save(), which writes a temporary file
// beside it and renames it into place: a failed write leaves the file that was there whole.
class XlsxWriter {
public:
    explicit XlsxWriter(const QString& path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    enum class Style {
        Plain,
        // The sheet's heading: bold, large, centred.
        Heading,
        // A column caption: bold, grey, ruled.
        Caption,
        // A ruled cell of the table.
        Cell,
        // Money in the table: "#,##0.00", ruled.
        Money,
        // The total: money, bold.
        Total,
    };

    // Adds a sheet and makes it the one the cells below go to. Throws XlsxError for a name
    // a workbook cannot hold.
    void addSheet(const QString& name);
    // Cells of the current sheet, row and column from 0.
    void text(int row, int column, const QString& value, Style style = Style::Plain);
    void number(int row, int column, double value, Style style = Style::Plain);
    // `formula` as a spreadsheet writes it ("=C7*D7"), with the value it has now.
    void formula(int row, int column, const QString& formula, double value, Style style);
    void formula(int row, int column, const QString& formula, const QString& value, Style style);
    // `value` across the columns from `first` to `last` of `row`; it does not widen them.
    void merged(int row, int first, int last, const QString& value, Style style);

    // Writes the workbook to the path given at construction, atomically. Throws XlsxError
    // with the reason in the user's words.
    void save();

    // How many character widths `text` takes in a spreadsheet column: East Asian wide
    // characters two, others one; for several lines, the longest.
    static int displayWidth(const QString& text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
