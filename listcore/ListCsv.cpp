/*
 * Builds the CSV bytes for the list and for the quote. Each row goes through csvLine, and the text
 * is gathered as one QString. It is converted to UTF-8 with a byte order mark only at the end.
 * Prices, amounts and the total come from the Money helpers.
 */
#include "listcore/ListCsv.h"

#include "listcore/Money.h"
#include "platform/text/CsvLine.h"

namespace {

QString csvLine(const QString& first, const QString& second) {
    return csvLine(QStringList{first, second});
}

QByteArray withByteOrderMark(const QString& text) {
    // The three bytes are the UTF-8 byte order mark, placed before the converted text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

QByteArray listCsv(const QList<QPair<QString, QString>>& items) {
    QString text = csvLine(QStringLiteral("种类"), QStringLiteral("型号"));
    for (const auto& [kind, model] : items) {
        text += csvLine(kind, model);
    }
    return withByteOrderMark(text);
}

QByteArray quoteCsv(const ListContents& list) {
    QString text = csvLine({QStringLiteral("种类"), QStringLiteral("型号"), QStringLiteral("数量"),
                            QStringLiteral("单价(元)"), QStringLiteral("金额(元)")});
    for (const ListItem& item : list.items) {
        // A price that parses is written in plain form; otherwise the typed text is kept as it is.
        // The amount is left to itemAmount.
        const std::optional<Fen> price = parsePrice(item.price);
        const std::optional<Fen> amount = itemAmount(item);
        text += csvLine({item.kind, item.model, QString::number(item.quantity),
                         price ? plainFen(*price) : item.price,
                         amount ? plainFen(*amount) : QStringLiteral("未定价")});
    }
    for (const OtherLine& line : list.others) {
        // Other lines read their price as signed, so that a discount's negative price can parse.
        const std::optional<Fen> price = parseSignedPrice(line.price);
        const std::optional<Fen> amount = otherAmount(line);
        text += csvLine({otherLineKind(line), line.text, QString::number(line.quantity),
                         price ? plainFen(*price) : line.price,
                         amount ? plainFen(*amount) : QStringLiteral("未定价")});
    }
    const QuoteTotal total = quoteTotal(list);
    QStringList totalRow{QStringLiteral("合计"), QString(), QString(), QString(),
                         plainFen(total.sum)};
    if (total.unpriced > 0) {
        // Beside the sum, so that the sum stays a number.
        totalRow << QStringLiteral("另有 %1 项未定价").arg(total.unpriced);
    }
    text += csvLine(totalRow);
    text += csvLine(QStringLiteral("客户"), list.customer);
    text += csvLine(QStringLiteral("备注"), list.note);
    return withByteOrderMark(text);
}
