#pragma once

#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"

#include <QList>
#include <QStringList>

// What the comparison table in `view` shows, once every change posted to it has been made: per row, per cell, its text, after "-" when
// the cell is hidden and "*" when it is marked as a difference.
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
    QList<QStringList> rows;
    for (const QVariant& row : pagesync::evaluate(view, read).toList()) {
        rows << row.toStringList();
    }
    return rows;
}
