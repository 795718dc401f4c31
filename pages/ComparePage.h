#pragma once

#include "pages/PageCall.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The comparison documents. Both start with the pages' head text and the comparison's own
// style: the row (or column) of parameter names stays in view while the table scrolls,
// and a cell breaks its text only between words, so a long table scrolls rather than
// squeezing a name into a character a line. Every text is escaped, so that a header or a
// value reads back as the text it is.
namespace comparepage {

inline constexpr char kTableId[] = "compare_table";
// The class of a product's remove link ("移除"), whose address is removeAddress(id).
inline constexpr char kRemoveClass[] = "pvx-remove";

// The table "compare_table" with its grey header row of `headers`, then a row per entry
// of `rows`: a product a row, a parameter a column.
QString document(const QStringList& headers, const QList<QStringList>& rows = {});

// What the transposed table shows of the products.
struct TransposedLook {
    QList<int> hiddenColumns;      // parameters (header indexes) not shown
    QList<QPair<int, int>> marked; // (product row from 1, header index) marked as differing
    QString markColour;
};

// The same products transposed: a parameter a row, whose first cell holds its name, and a
// product a column, headed by the product's remove link; `ids` are the products' ids for
// their links, in the order of `rows`. Hidden parameters' rows are not shown; marked cells
// carry the mark colour.
QString transposedDocument(const QStringList& headers, const QList<QStringList>& rows,
                           const QList<int>& ids, const TransposedLook& look);

// The address of a remove link, and the product id it names (none: -1).
QString removeAddress(int id);
int removedProduct(const QString& canonicalAddress);

// The updates the program posts to the comparison's page (a product a row).
// A new last row of `values` with the remove link of product `id`.
pages::PageCall appendRow(const QStringList& values, int id);
// The remove links of the product rows, row i + 1 that of product ids[i].
pages::PageCall addRemoveLinks(const QList<int>& ids);
// Every cell shown, then the columns `hidden` hidden in every row and the cells `marked`
// ((row, column)) given `markColour`.
pages::PageCall showCells(const QList<int>& hidden, const QList<QPair<int, int>>& marked,
                          const QString& markColour);

} // namespace comparepage
