/*
 * Builds the HTML of the main view's result pages as plain strings. The builders are the page head
 * with its styles, one two-column table per product with alternating row colours, the two add
 * buttons, and the "not found" page. resultPage puts them together in a fixed order: head,
 * resultPageTop, the product tables, the buttons, resultPageBottom and the closing tags.
 * tableMarks decides whether each table carries its product's position and its own commands. Every
 * caption and value passes through escapeHtml before it enters the markup.
 */
#include "pages/BrowsePages.h"

namespace pages {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

const QString kTableOpening = QStringLiteral(
    "<table id=\"mytable\" name=\"mytable\" style=\"border:solid 1px black;\" width=\"100%\" "
    "border=\"0\" cellpadding=\"5\" cellspacing=\"0\">");

} // namespace

QString escapeHtml(const QString& text) {
    QString out;
    // The extra 8 gives room for a few entities before the string must grow.
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        case '\r':
            // The parser reads a CR in the text as a line end and makes it LF.
            out += QLatin1String("&#13;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString headText() {
    return QStringLiteral("<html><head><title></title></head><body><style type=\"text/css\">  "
                          "table{font-size:12px; font-family:宋体;}") +
           kCrLf + QStringLiteral("  .rows2{background-color:#FFFFFF}") + kCrLf +
           QStringLiteral("  .rows1{background-color:#D9D9D9}") + kCrLf +
           QStringLiteral("  .ltd{border-right:solid 1px #000000}</style>");
}

QString parameterTableOpening() {
    return kTableOpening;
}

QString rowOpening(int row) {
    // productTables counts rows from 1, so row 1 gets "rows2" (white), row 2 gets "rows1" (grey),
    // and so on alternately.
    return QStringLiteral("<tr class=\"rows%1\">").arg(row % 2 + 1);
}

QString twoButtons() {
    return QStringLiteral("<div align=\"center\"><input "
                          "onclick=\"javascript:window.location='AddToList://';\" "
                          "type=\"button\" value=\"添加到配置单\" />") +
           QStringLiteral("&nbsp;<input onclick=\"javascript:window.location='AddToCompare://';\" "
                          "type=\"button\" value=\"参数比较\" /></div>");
}

QString resultPage(const QStringList& displayNames, const QList<QStringList>& products,
                   const ResultPageExtras& extras) {
    QString out = headText();
    out += resultPageTop(extras);
    // First 0 numbers this page's products from 0.
    out += productTables(displayNames, products, tableMarks(extras, 0));
    out += twoButtons();
    out += resultPageBottom(extras);
    out += QStringLiteral("</body></html>");
    return out;
}

TableMarks tableMarks(const ResultPageExtras& extras, int first) {
    // Tables are numbered when product commands are shown or when modelLinks is above zero, but
    // they get commands only with productCommands.
    const bool numbered = extras.productCommands || extras.modelLinks > 0;
    return {numbered, first, extras.productCommands};
}

QString productTables(const QStringList& displayNames, const QList<QStringList>& products,
                      const TableMarks& marks) {
    QString out;
    for (qsizetype p = 0; p < products.size(); ++p) {
        const QStringList& values = products[p];
        if (marks.numbered) {
            // The opening with the product's position before its first attribute.
            out += QStringLiteral("<table data-product=\"%1\"").arg(marks.first + p) +
                   kTableOpening.mid(QLatin1String("<table").size());
        } else {
            out += parameterTableOpening();
        }
        // values.value gives an empty string when a product has fewer values than there are
        // captions, so such rows come out blank.
        for (int row = 1; row <= displayNames.size(); ++row) {
            out += rowOpening(row);
            out += QStringLiteral("<td class=\"ltd\" width=\"25%\">");
            out += escapeHtml(displayNames[row - 1]);
            out += QStringLiteral("</td><td width=\"75%\">");
            out += escapeHtml(values.value(row - 1));
            out += QStringLiteral("</td></tr>");
        }
        out += QStringLiteral("</table>");
        if (marks.commands) {
            // Each product's commands get the same position as its data-product mark.
            out += productCommands(int(marks.first + p));
        }
        out += QStringLiteral("<br />");
    }
    return out;
}

QString notFoundPage() {
    return QStringLiteral("未找到你所要检索的内容。<a href=\"goback://\">返回重新设置</a>");
}

} // namespace pages
