#pragma once

#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"

#include <QList>
#include <QStringList>

// The rows a script reads from `view`: a list of lists of texts (none: no rows).
inline QList<QStringList> rowsRead(HtmlView& view, const QString& read) {
    QList<QStringList> rows;
    for (const QVariant& row : pagesync::evaluate(view, read).toList()) {
        rows << row.toStringList();
    }
    return rows;
}

// What the comparison table in `view` shows, once every change posted to it has been made: per row,
// per cell, its text, after "-" when the cell is hidden and "*" when it is marked as a difference.
inline QList<QStringList> comparisonShown(HtmlView& view) {
    static const QString read =
        QStringLiteral("var t = document.getElementById('compare_table');"
                       "if (t === null) return null;"
                       "return Array.from(t.rows, function (row) {"
                       "  return Array.from(row.cells, function (c) {"
                       "    return (c.style.display === 'none' ? '-' : '') +"
                       "      (c.style.backgroundColor !== '' ? '*' : '') + c.innerText;"
                       "  });"
                       "});");
    return rowsRead(view, read);
}

// The transposed comparison in `view`: per row of the table, its cells' texts (a remove
// link's cell reads "移除"), the first after "-" when the row is hidden, each after "*" when
// it is marked as a difference.
inline QList<QStringList> transposedShown(HtmlView& view) {
    static const QString read =
        QStringLiteral("var t = document.getElementById('compare_table');"
                       "if (t === null || !t.classList.contains('transposed')) return null;"
                       "return Array.from(t.rows, function (row) {"
                       "  return Array.from(row.cells, function (c, i) {"
                       "    return (i === 0 && row.style.display === 'none' ? '-' : '') +"
                       "      (c.style.backgroundColor !== '' ? '*' : '') + c.textContent;"
                       "  });"
                       "});");
    return rowsRead(view, read);
}

// Clicks the remove link of the product at `index` (from 0, in the links' order).
inline void clickRemoveLink(HtmlView& view, int index) {
    pagesync::evaluate(view,
                       QStringLiteral("document.querySelectorAll('a.pvx-remove')[arguments[0]]"
                                      ".click(); return true;"),
                       {index});
}
