#pragma once

#include <QString>

// Names of a sheet's columns and cells, as spreadsheets write them.
namespace xlsxnames {

// The letters of a column, from 0 ("C" for 2, "AA" for 26).
inline QString columnLetters(int column) {
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

// "E7": a cell's name in references and formulas, column and row from 0.
inline QString cellName(int column, int row) {
    return columnLetters(column) + QString::number(row + 1);
}

} // namespace xlsxnames
