#pragma once

#include <QString>
#include <QStringList>

// An XLSX file as a spreadsheet library reads it (python3-openpyxl, from Debian): one line
// per cell that holds something, in sheet, row and column order,
//   "sheet!A1\tvalue\tnumber format\tvalue saved with it"
// where a formula's value is its text ("=C7*D7") and the saved value what it came to when
// the file was written; then, per sheet, a line "sheet widths\tA=10.7 B=18.7 ..." and one
// "sheet merged\tA1:E1 ..." when cells are merged. Empty, with the reader's error in
// `error`, when the file cannot be read.
QStringList xlsxCells(const QString& path, QString* error = nullptr);
