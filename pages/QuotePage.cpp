#include "pages/QuotePage.h"

#include "listcore/Money.h"
#include "pages/BrowsePages.h"
#include "pages/ListPage.h"
#include "platform/text/ShortDate.h"
#include "platform/view/PageScripts.h"

#include <QRegularExpression>

#include <QVariantList>
#include <QVariantMap>

namespace quotepage {

namespace {

// Fields look like the page's text; the printout shows the texts beside them instead.
const QString kStyle = QStringLiteral(
    " th{font-family:宋体;font-size:12px;font-weight:normal;background:#EEEEEE;"
    "border-bottom: 1px solid Black;border-right: 1px solid Black}"
    " input{font-family:宋体;font-size:12px} td.money{text-align:right}"
    // On screen the columns' widths are the table's own, never its texts': a price turning
    // unpriced, and the total's text growing, moves no field from under the mouse. The
    // printout sizes them by their texts.
    " @media screen{#list{table-layout:fixed} #list td{overflow-wrap:anywhere}"
    " th.qty{width:42px} th.price{width:146px} th.amount{width:84px}}"
    " .quoteline{padding-bottom:6px} .printed{display:none}"
    " td.kept{background:#E8F4E0} a.keep{margin-left:4px} .quotetools{padding-bottom:6px}"
    " @media print{input{display:none} .printed{display:inline} .screen{display:none}"
    " td.kept{background:none}}");

// A field with `value` and, beside it, the text the printout shows for it.
QString field(const QString& idOrName, bool isId, const QString& value, int size,
              const QString& printed) {
    // The placeholders are filled in three calls: %1 and %2 with the attribute, %3 with the size,
    // then %4 to %6 together. The value and printed text come last, in one multi-argument call, so
    // percent signs they hold are not read as further placeholders.
    return QStringLiteral("<input type=\"text\" %1=\"%2\" size=\"%3\" value=\"%4\" "
                          "onchange=\"window.location='%5'\"><span class=\"printed\">%6</span>")
        .arg(isId ? QStringLiteral("id") : QStringLiteral("name"), idOrName)
        .arg(size)
        .arg(pages::escapeHtml(value), QString::fromLatin1(kQuoteEditAddress),
             pages::escapeHtml(printed));
}

QString field(const QString& idOrName, bool isId, const QString& value, int size) {
    return field(idOrName, isId, value, size, value);
}

// A price as the printout shows it: in the amounts' form when it is one, else as typed.
QString printedPrice(const QString& price) {
    const std::optional<Fen> fen = parsePrice(price);
    // A text that parsePrice rejects is printed exactly as typed.
    return fen ? formatFen(*fen) : price;
}

// One labelled line under the heading: the caption, a full-width colon and a 40-wide field with
// the given id, printed as its own value.
QString line(const QString& caption, const char* id, const QString& value) {
    return QStringLiteral("<div class=\"quoteline\">%1：").arg(caption) +
           field(QString::fromLatin1(id), true, value, 40) + QStringLiteral("</div>");
}

// An item whose amount cannot be worked out shows "未定价" in place of an amount.
QString amountText(const ListItem& item) {
    const std::optional<Fen> amount = itemAmount(item);
    return amount ? formatFen(*amount) : QStringLiteral("未定价");
}

// The price cell's opening tag: marked, with its day as tooltip, when the price is the
// shop's kept one.
QString priceCellTag(const ListItem& item) {
    // An invalid date means no kept price, so the cell is plain; the class kept colours the cell
    // on screen only, since the print style drops its background.
    if (!item.priceKeptOn.isValid()) {
        return QStringLiteral("<td>");
    }
    return QStringLiteral("<td class=\"kept\" title=\"%1\">")
        .arg(pages::escapeHtml(keptPriceTitle(item.priceKeptOn)));
}

// A link of the page that sends a quote command; on screen only.
QString commandLink(const QString& address, const QString& caption) {
    // The class screen keeps the link off the printout; address and caption go into the markup
    // unescaped, and the callers here pass fixed texts.
    return QStringLiteral("<a class=\"keep screen\" href=\"%1\">%2</a>").arg(address, caption);
}

QString commandButton(const QString& address, const QString& caption) {
    return QStringLiteral("<button type=\"button\" onclick=\"window.location='%1'\">%2</button>")
        .arg(address, caption);
}

// Both addresses are forms that quoteCommand accepts only without a number.
QString tools() {
    return QStringLiteral("<div class=\"quotetools screen\">") +
           commandButton(QStringLiteral("QUOTE://keepall/"), QStringLiteral("记住全部价格")) +
           QStringLiteral(" ") +
           commandButton(QStringLiteral("QUOTE://addother/"), QStringLiteral("添加其他项")) +
           QStringLiteral("</div>");
}

// The shop at the head of its quote: its name, then its address and telephone.
QString shopHead(const ShopInfo& shop) {
    // A shop with nothing set adds nothing; an empty address or telephone is left out of the
    // contact line, whose parts are joined by an ideographic space.
    if (shop.isEmpty()) {
        return QString();
    }
    QStringList contact;
    if (!shop.address.isEmpty()) {
        contact << QStringLiteral("地址：") + pages::escapeHtml(shop.address);
    }
    if (!shop.telephone.isEmpty()) {
        contact << QStringLiteral("电话：") + pages::escapeHtml(shop.telephone);
    }
    return QStringLiteral("<div id=\"shop\" align=\"center\" style=\"padding-bottom:10px\">"
                          "<div style=\"font-weight:bold;font-size:14px\">%1</div><div>%2</div></div>")
        .arg(pages::escapeHtml(shop.name), contact.join(QStringLiteral("　")));
}

QString otherAmountText(const OtherLine& line) {
    const std::optional<Fen> amount = otherAmount(line);
    return amount ? formatFen(*amount) : QStringLiteral("未定价");
}

// Other lines' prices go through parseSignedPrice, so a signed price also prints in the amounts'
// form.
QString printedSignedPrice(const QString& price) {
    const std::optional<Fen> fen = parseSignedPrice(price);
    return fen ? formatFen(*fen) : price;
}

QString otherRow(int index, const OtherLine& line) {
    return QStringLiteral("<tr class=\"other\"><td width=\"20%\">") +
           pages::escapeHtml(otherLineKind(line)) + QStringLiteral("</td><td>") +
           field(QString::fromLatin1(kOtherTextName), false, line.text, 30) +
           QStringLiteral("<span class=\"screen\">[<a href=\"QUOTE://delother/%1/\">删除</a>]</span>")
               .arg(index) +
           QStringLiteral("</td><td>") +
           field(QString::fromLatin1(kOtherQuantityName), false, QString::number(line.quantity), 3) +
           QStringLiteral("</td><td>") +
           field(QString::fromLatin1(kOtherPriceName), false, line.price, 9,
                 printedSignedPrice(line.price)) +
           QStringLiteral("</td><td class=\"money oamount\">") +
           pages::escapeHtml(otherAmountText(line)) + QStringLiteral("</td></tr>");
}

// The page's script (QuotePage.js), then `call`.
QString withPageScript(const char* call) {
    // Loaded once on first use; the call is appended after the resource's own text in the same
    // body.
    static const QString script = pagescript::resource(QStringLiteral(":/parvex/QuotePage.js"));
    return script + QString::fromLatin1(call);
}

} // namespace

QString document(const ListContents& list) {
    // An empty ShopInfo gives no shop head and an empty footer line.
    return document(list, ShopInfo{});
}

QString shopFooter(const ShopInfo& shop) {
    QStringList parts;
    // Empty parts are skipped; a shop with none set gives an empty text, and documentWith then
    // keeps the line naming the product that made the list.
    for (const QString& part : {shop.name, shop.address, shop.telephone}) {
        if (!part.isEmpty()) {
            parts << part;
        }
    }
    return parts.join(QStringLiteral("　"));
}

QString document(const ListContents& list, const ShopInfo& shop) {
    const QString underHeading = shopHead(shop) +
                                 line(QStringLiteral("客户"), kCustomerId, list.customer) +
                                 line(QStringLiteral("备注"), kNoteId, list.note) + tools();
    // The header row's classes qty, price and amount are the columns the screen style gives fixed
    // widths.
    QString rows = QStringLiteral("<tr><th width=\"20%\">种类</th><th>型号</th><th class=\"qty\">数量</th>"
                                  "<th class=\"price\">单价(元)</th><th class=\"amount\">金额(元)</th></tr>");
    for (int row = 0; row < list.items.size(); ++row) {
        const ListItem& item = list.items[row];
        rows +=
            QStringLiteral("<tr><td width=\"20%\">") + pages::escapeHtml(item.kind) +
            QStringLiteral("</td><td>") + listpage::itemFragment(item) +
            QStringLiteral("</td><td>") +
            field(QString::fromLatin1(kQuantityName), false, QString::number(item.quantity), 3) +
            QStringLiteral("</td>") + priceCellTag(item) +
            field(QString::fromLatin1(kPriceName), false, item.price, 9, printedPrice(item.price)) +
            commandLink(QStringLiteral("QUOTE://keep/%1/").arg(row), QStringLiteral("记住价格")) +
            QStringLiteral("</td><td class=\"money amount\">") +
            pages::escapeHtml(amountText(item)) + QStringLiteral("</td></tr>");
    }
    for (int index = 0; index < list.others.size(); ++index) {
        rows += otherRow(index, list.others[index]);
    }
    // The total spans the first four columns and sits in the cell with id total.
    rows += QStringLiteral("<tr><td colspan=\"4\" align=\"right\">合计</td>"
                           "<td class=\"money\" id=\"total\">") +
            pages::escapeHtml(totalText(quoteTotal(list))) + QStringLiteral("</td></tr>");
    return listpage::documentWith(kStyle, underHeading, rows, list.date, shopFooter(shop));
}

bool isQuoteEditAddress(const QString& address) {
    return address.compare(QString::fromLatin1(kQuoteEditAddress), Qt::CaseInsensitive) == 0;
}

std::optional<QuoteCommand> quoteCommand(const QString& address) {
    static const QRegularExpression pattern(QStringLiteral("^quote://([a-z]+)/(?:(\\d{1,6})/)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(address);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Lower-cased because the pattern let the name through in any letter case.
    const QString name = match.captured(1).toLower();
    const bool numbered = match.hasCaptured(2);
    const int row = numbered ? match.captured(2).toInt() : -1;
    if (name == QLatin1String("edit") && !numbered) {
        return QuoteCommand{QuoteCommand::Edit, -1};
    }
    if (name == QLatin1String("keepall") && !numbered) {
        return QuoteCommand{QuoteCommand::KeepAllPrices, -1};
    }
    if (name == QLatin1String("keep") && numbered) {
        return QuoteCommand{QuoteCommand::KeepPrice, row};
    }
    if (name == QLatin1String("addother") && !numbered) {
        return QuoteCommand{QuoteCommand::AddOtherLine, -1};
    }
    if (name == QLatin1String("delother") && numbered) {
        return QuoteCommand{QuoteCommand::DeleteOtherLine, row};
    }
    return std::nullopt;
}

QString keptPriceTitle(const QDate& since) {
    return QStringLiteral("本店价格，%1 记住").arg(shortDate(since));
}

QString stateScript() {
    return withPageScript("return quoteState(arguments[0]);");
}

QuoteFields editedFields(const QVariant& pageState) {
    // A state that is no map, or lacks a key, gives empty lists and texts for those fields.
    const QVariantMap state = pageState.toMap();
    return QuoteFields{state.value(QStringLiteral("quantities")).toStringList(),
                       state.value(QStringLiteral("prices")).toStringList(),
                       state.value(QStringLiteral("customer")).toString(),
                       state.value(QStringLiteral("note")).toString(),
                       state.value(QStringLiteral("otherTexts")).toStringList(),
                       state.value(QStringLiteral("otherQuantities")).toStringList(),
                       state.value(QStringLiteral("otherPrices")).toStringList()};
}

pages::PageCall showEdited(const ListContents& list, const QList<bool>& refusedQuantities) {
    QVariantList items;
    for (int i = 0; i < list.items.size(); ++i) {
        const ListItem& item = list.items[i];
        // Each item goes as six values in a fixed order: quantity, price as typed, amount text,
        // whether its quantity was refused, printed price and the kept price's tooltip (empty when
        // none). A missing refusedQuantities entry counts as not refused.
        items.append(QVariant(QVariantList{
            QString::number(item.quantity), item.price, amountText(item), refusedQuantities.value(i),
            printedPrice(item.price),
            item.priceKeptOn.isValid() ? keptPriceTitle(item.priceKeptOn) : QString()}));
    }
    QVariantList others;
    for (int i = 0; i < list.others.size(); ++i) {
        const OtherLine& line = list.others[i];
        others.append(QVariant(QVariantList{
            QString::number(line.quantity), line.price, otherAmountText(line),
            refusedQuantities.value(list.items.size() + i), printedSignedPrice(line.price),
            line.text}));
    }
    // The five arguments follow showQuote's order: items, total text, customer, note and other
    // lines.
    return {withPageScript("return showQuote(arguments[0], arguments[1], arguments[2], "
                           "arguments[3], arguments[4]);"),
            {QVariant(items), totalText(quoteTotal(list)), list.customer, list.note,
             QVariant(others)}};
}

} // namespace quotepage
