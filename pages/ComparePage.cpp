/*
 * Builds the comparison page's HTML in two layouts and the script calls that change the page in
 * place. document puts one product in each row, while transposedDocument puts one parameter in
 * each row and one product in each column, heads each column with a remove link, and applies the
 * hidden rows and marked cells of a TransposedLook. Each remove link carries removeAddress(id),
 * and removedProduct reads the id back from the canonical form of that address. appendRow,
 * addRemoveLinks and showCells pair the page script with their arguments to update the
 * one-product-per-row layout.
 */
#include "pages/ComparePage.h"

#include "pages/BrowsePages.h"
#include "platform/view/PageScripts.h"

#include <QRegularExpression>

namespace comparepage {
namespace {

// Names (the header row, or the transposed first column) stay in view while the table
// scrolls under them, each on one line; values break only between words (never inside a
// Chinese word), and with a product a row never: each product is one line and the table
// scrolls sideways. There the remove link stands as a cell of its own at the start of its
// row, in view however far the table scrolls (an empty one of its kind heads the names).
const QString kStyle =
    QStringLiteral("<style type=\"text/css\">"
                   "#compare_table td{word-break:keep-all;overflow-wrap:normal}"
                   "#compare_table tr:first-child>td{position:sticky;top:0;z-index:1;"
                   "background-color:#D9D9D9;white-space:nowrap}"
                   "#compare_table.transposed tr>td:first-child{position:sticky;left:0;z-index:2;"
                   "background-color:#D9D9D9;white-space:nowrap}"
                   "#compare_table.transposed tr:first-child>td:first-child{z-index:3}"
                   ".pvx-remove{display:table-cell;padding:0 4px;white-space:nowrap;font-size:12px}"
                   "#compare_table:not(.transposed) td{white-space:nowrap}"
                   "#compare_table:not(.transposed) .pvx-remove{position:sticky;left:0;z-index:2;"
                   "background-color:#FFFFFF}"
                   ".pvx-remove-head{display:table-cell;position:sticky;left:0;z-index:3;"
                   "background-color:#D9D9D9}"
                   "</style>");

// Callers escape plain text before filling a cell, but the remove link is inserted unescaped
// because it is markup.
const QString kCell = QStringLiteral("<td>%1</td>");

// Each text is escaped, so a value such as "<b>" shows as those three characters rather than as
// bold.
void appendCells(QString& out, const QStringList& texts) {
    for (const QString& text : texts) {
        out += kCell.arg(pages::escapeHtml(text));
    }
}

// The link carries kRemoveClass, which the style and the page script find it by, and
// removeAddress(id), which removedProduct turns back into the id.
QString removeLink(int id) {
    return QStringLiteral("<a class=\"%1\" href=\"%2\">移除</a>")
        .arg(QLatin1String(kRemoveClass), removeAddress(id));
}

// `extra` is inserted straight after the name attribute, so it must begin with a space, as in "
// class=\"transposed\"". An empty `extra` leaves the plain table.
QString tableOpening(const QString& extra) {
    return QStringLiteral("<table id=\"%1\" name=\"%1\"%2 width=\"100%\" cellspacing=\"0\" "
                          "cellpadding=\"2\">")
        .arg(QLatin1String(kTableId), extra);
}

} // namespace

// Each row gets exactly as many cells as it holds, and nothing pads short rows to the header's
// length. With no rows, only the grey header row is written.
QString document(const QStringList& headers, const QList<QStringList>& rows) {
    QString out = pages::headText() + kStyle;
    out += tableOpening(QString());
    out += QStringLiteral("<tr style=\"background-color:#D9D9D9;\">");
    appendCells(out, headers);
    out += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        out += QStringLiteral("<tr>");
        appendCells(out, row);
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table>");
    out += QStringLiteral("</body></html>");
    return out;
}

QString transposedDocument(const QStringList& headers, const QList<QStringList>& rows,
                           const QList<int>& ids, const TransposedLook& look) {
    QString out = pages::headText() + kStyle;
    out += tableOpening(QStringLiteral(" class=\"transposed\""));
    // The empty first cell sits above the column of names, so each remove link heads its product's
    // column. ids[i] labels the column of rows[i].
    out += QStringLiteral("<tr><td></td>");
    for (int id : ids) {
        out += kCell.arg(removeLink(id));
    }
    out += QStringLiteral("</tr>");
    for (int k = 0; k < headers.size(); ++k) {
        // hiddenColumns holds header indexes, and in this layout each header is a row, so hiding
        // index k hides the row of parameter k.
        out += look.hiddenColumns.contains(k) ? QStringLiteral("<tr style=\"display:none\">")
                                              : QStringLiteral("<tr>");
        out += kCell.arg(pages::escapeHtml(headers[k]));
        for (int r = 0; r < rows.size(); ++r) {
            // QStringList::value gives an empty string past the end, so a product with fewer
            // values than there are headers shows empty cells.
            const QString value = pages::escapeHtml(rows[r].value(k));
            // Marks count products from 1, hence r + 1. For example, the first product's value of
            // header 2 is marked by (1, 2).
            if (look.marked.contains(qMakePair(r + 1, k))) {
                // The colour goes into an attribute, so it is escaped like any text.
                out += QStringLiteral("<td style=\"background-color:%1\">%2</td>")
                           .arg(pages::escapeHtml(look.markColour), value);
            } else {
                out += kCell.arg(value);
            }
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</table>");
    out += QStringLiteral("</body></html>");
    return out;
}

QString removeAddress(int id) {
    return QStringLiteral("remove://%1").arg(id);
}

int removedProduct(const QString& canonicalAddress) {
    static const QRegularExpression pattern(QStringLiteral("^remove://(\\d{1,9})/$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(canonicalAddress);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

namespace {

// The page's script (ComparePage.js) after the find(key) it uses, then `call`.
QString withPageScript(const char* call) {
    // The script is built once: the find helper comes first because the page script calls it.
    static const QString script =
        pagescript::findElement() + pagescript::resource(QStringLiteral(":/parvex/ComparePage.js"));
    // The call comes after the script, so the script's functions are defined before the return
    // runs them.
    return script + QString::fromLatin1(call);
}

} // namespace

pages::PageCall appendRow(const QStringList& values, int id) {
    return {withPageScript("return appendRow(arguments[0], arguments[1], arguments[2]);"),
            {QLatin1String(kRemoveClass), values, removeAddress(id)}};
}

// The addresses keep the order of ids, and the page script gives row i + 1 the link of ids[i].
pages::PageCall addRemoveLinks(const QList<int>& ids) {
    QStringList addresses;
    for (int id : ids) {
        addresses << removeAddress(id);
    }
    return {withPageScript("return addRemoveLinks(arguments[0], arguments[1]);"),
            {QLatin1String(kRemoveClass), addresses}};
}

// The page script takes only variants, so each mark becomes a two-element list [row, column].
pages::PageCall showCells(const QList<int>& hidden, const QList<QPair<int, int>>& marked,
                          const QString& markColour) {
    QVariantList columns;
    for (int n : hidden) {
        columns << n;
    }
    QVariantList marks;
    for (const auto& [row, column] : marked) {
        marks << QVariant(QVariantList{row, column});
    }
    return {withPageScript("return showCells(arguments[0], arguments[1], arguments[2]);"),
            {columns, marks, markColour}};
}

} // namespace comparepage
