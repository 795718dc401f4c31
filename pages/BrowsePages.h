#pragma once

#include "pages/ResultPageExtras.h"

#include <QString>
#include <QStringList>

// The HTML text of the browsing pages, built from data alone (no database, no view), so
// that every piece can be checked and measured without a browser.
namespace pages {

// Text made safe for an attribute value or element text: & < > " ' and CR as references,
// so that the document holds exactly the text.
QString escapeHtml(const QString& text);

// The style block every page starts with.
QString headText();
// Opening tag of the table of parameters of the filter page and of each product's table of
// the result page: "mytable".
QString parameterTableOpening();
// Opening tag of parameter row `row` (1-based): odd rows white, even rows grey.
QString rowOpening(int row);
// The buttons "添加到配置单" and "参数比较" that end the filter and result pages.
QString twoButtons();

// How the tables of a result page name their products: numbered, each table carries
// data-product="<n>", its product's position in the result (from 0; the first table's is
// `first`), and with `commands` each is followed by the product's own commands.
struct TableMarks {
    bool numbered = false;
    int first = 0;
    bool commands = false;
};

// The result page: one parameter table per product; a product's values stand in the
// order of `displayNames`. Names and values are escaped, so the cells show them as stored.
// With `extras` it has its links and the products' commands (ResultPageExtras.h).
QString resultPage(const QStringList& displayNames, const QList<QStringList>& products,
                   const ResultPageExtras& extras = {});
// The products' parameter tables as the result page holds them, each followed by a line
// break (a page of a large result takes them a part at a time).
QString productTables(const QStringList& displayNames, const QList<QStringList>& products,
                      const TableMarks& marks = {});
// The marks of the tables of a page with `extras`, the first table being product `first`.
TableMarks tableMarks(const ResultPageExtras& extras, int first);

// The page shown when a search finds nothing, with its link back to the filter page.
QString notFoundPage();

} // namespace pages
