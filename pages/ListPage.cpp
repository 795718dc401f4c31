/*
 * Builds the configuration list page and the script calls that change its rows. A document is the
 * style opening, any extra style, the heading, any markup under it, the table opening, the rows,
 * then the ending with its footer and date. itemFragment gives a row's markup: the escaped model
 * with a delete link to deleteAddress(kind), plus a missing mark when the item is flagged. The
 * list calls pair the list page script with their arguments.
 */
#include "pages/ListPage.h"

#include "pages/BrowsePages.h"
#include "pages/DeleteAddress.h"
#include "platform/view/PageScripts.h"

namespace listpage {

namespace {

// The style element is left open and kHeading closes it, so documentWith's extraStyle falls inside
// it.
const QString kStyleOpen = QStringLiteral(
    "<HTML><HEAD><style type=\"text/css\">body{font-family:宋体;font-size:12px} "
    "td{font-family:宋体;font-size:12px;border-bottom: 1px solid Black;"
    "border-right: 1px solid Black}");
const QString kHeading = QStringLiteral(
    "</style></HEAD><BODY>"
    "<div align =\"center\" style=\"font-weight:bold;font-size:20px;"
    "padding-bottom:15px;\">我的配置单</div>");
const QString kTableOpen =
    QStringLiteral("<TABLE WIDTH=\"100%\" id=\"list\" STYLE=\"border: solid 1px Black; "
                   "border-bottom:none; border-right:none\" cellspacing=\"0\" cellpadding=\"3\" "
                   "border=\"0\">");

const QString kMakerLine = QStringLiteral("本配置单由《Brindle2010年合订本》-《Parvex2010》生成。");

// An empty footerLine gives the default maker line, and any other footer is shown escaped.
QString ending(const QString& dateText, const QString& footerLine) {
    return QStringLiteral("</TABLE>"
                          "<div style=\"padding-top:10px;\" align=\"right\">") +
           (footerLine.isEmpty() ? kMakerLine : pages::escapeHtml(footerLine)) +
           QStringLiteral("</div>"
                          "<div style=\"padding-top:10px\" align=\"right\">制单日期：") +
           pages::escapeHtml(dateText) + QStringLiteral("</div></BODY></HTML>");
}

// The page's script (ListPage.js) after the find(key) it uses, then `call`.
QString withPageScript(const char* call) {
    static const QString script =
        pagescript::findElement() + pagescript::resource(QStringLiteral(":/parvex/ListPage.js"));
    return script + QString::fromLatin1(call);
}

// Each item is passed as [kind, row markup].
QVariant itemArgs(const ListItem& item) {
    return QVariantList{item.kind, itemFragment(item)};
}

} // namespace

QString document(const QString& dateText) {
    return kStyleOpen + kHeading + kTableOpen + ending(dateText, QString());
}

QString documentWith(const QString& extraStyle, const QString& underHeading,
                     const QString& tableRows, const QString& dateText,
                     const QString& footerLine) {
    return kStyleOpen + extraStyle + kHeading + underHeading + kTableOpen + tableRows +
           ending(dateText, footerLine);
}

// deleteAddress percent-encodes the kind, and the address is then escaped for the single-quoted
// href, where escapeHtml also turns ' into a reference.
QString itemFragment(const QString& model, const QString& kind) {
    return pages::escapeHtml(model) + QStringLiteral("<span id=\"del\">[<a href='") +
           pages::escapeHtml(deleteAddress(kind)) + QStringLiteral("'>删除</a>]</span>");
}

QString itemFragment(const ListItem& item) {
    if (!item.missing) {
        return itemFragment(item.model, item.kind);
    }
    // A missing item shows its model, then the mark for a missing kind or a missing item, then a
    // delete link with no model text, so it can still be deleted.
    return pages::escapeHtml(item.model) + QStringLiteral("<span class=\"missing\">") +
           QString::fromUtf8(item.kindMissing ? kMissingKindMark : kMissingMark) +
           QStringLiteral("</span>") + itemFragment(QString(), item.kind);
}

pages::PageCall appendItems(const QList<ListItem>& items) {
    QVariantList rows;
    for (const ListItem& item : items) {
        rows.append(itemArgs(item));
    }
    return {withPageScript("return appendAll(arguments[0]);"), {QVariant(rows)}};
}

pages::PageCall replaceItem(int row, const ListItem& item) {
    return {withPageScript("return replaceItem(arguments[0], arguments[1]);"),
            {row, itemFragment(item)}};
}

pages::PageCall deleteRow(int row) {
    return {withPageScript("return deleteRow(arguments[0]);"), {row}};
}

pages::PageCall showDeleteLinks(bool shown) {
    // Shown passes an empty text and hidden passes "none", the same convention showWarningsBlock
    // uses.
    return {withPageScript("return showDeleteLinks(arguments[0]);"),
            {shown ? QString() : QStringLiteral("none")}};
}

pages::PageCall showWarningsBlock(bool shown) {
    return {withPageScript("return showWarningsBlock(arguments[0]);"),
            {shown ? QString() : QStringLiteral("none")}};
}

pages::PageCall showWarnings(const QStringList& lines) {
    return {withPageScript("return showWarnings(arguments[0]);"), {QVariant(lines)}};
}

} // namespace listpage
