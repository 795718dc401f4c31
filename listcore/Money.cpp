/*
 * Turns typed prices and quantities into numbers, turns fen back into text, and turns items and
 * other lines into amounts and totals. parsePrice is the one parser of a price: parseSignedPrice
 * takes off a minus sign and negates its result, and itemAmount and otherAmount multiply by the
 * quantity. Both quoteTotal overloads add up what parses and count what does not, all in qint64
 * fen.
 */
#include "listcore/Money.h"

#include <QRegularExpression>

namespace {

// 99,999,999.99 yuan, which is 9,999,999,999 fen.
constexpr Fen kMaxPrice = Fen(99'999'999) * 100 + 99;

} // namespace

std::optional<Fen> parsePrice(const QString& text) {
    // Groups of three after the first, or no grouping at all.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.(\\d{1,2}))?$"));
    // The first alternative needs at least one full group, so "1,299" is a price and "1,29" or
    // "12,3456" are not.
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QString whole = match.captured(1);
    whole.remove(QLatin1Char(','));
    // Leading zeros aside, more than eight digits is over the limit (and over qint64 soon).
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) {
        whole.remove(0, 1);
    }
    if (whole.size() > 8) {
        return std::nullopt;
    }
    // A single decimal is padded on the right, so "1.5" is 150 fen, not 105; no decimals give
    // "00".
    const QString decimals = match.captured(2).leftJustified(2, QLatin1Char('0'));
    const Fen fen = whole.toLongLong() * 100 + decimals.toLongLong();
    if (fen > kMaxPrice) {
        return std::nullopt;
    }
    return fen;
}

std::optional<Fen> parseSignedPrice(const QString& text) {
    const QString trimmed = text.trimmed();
    // Either an ASCII "-" or the fullwidth minus is taken. Only one sign is taken, so "--5" fails
    // in parsePrice.
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QChar(0xFF0D))) {
        const std::optional<Fen> magnitude = parsePrice(trimmed.mid(1));
        return magnitude ? std::optional<Fen>(-*magnitude) : std::nullopt;
    }
    return parsePrice(trimmed);
}

std::optional<int> parseQuantity(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{1,3}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    const int quantity = trimmed.toInt();
    if (quantity < kMinQuantity || quantity > kMaxQuantity) {
        return std::nullopt;
    }
    return quantity;
}

namespace {

// Yuan, with commas between groups of three when `grouped`, then "." and two decimals.
QString fenText(Fen amount, bool grouped) {
    const bool negative = amount < 0;
    // The magnitude as unsigned, so that the smallest qint64 has one too.
    const quint64 magnitude = negative ? quint64(0) - quint64(amount) : quint64(amount);
    QString yuan = QString::number(magnitude / 100);
    // Commas go in from the right: "1234567" gets one before index 4, then one before index 1,
    // giving "1,234,567".
    for (qsizetype at = yuan.size() - 3; grouped && at > 0; at -= 3) {
        yuan.insert(at, QLatin1Char(','));
    }
    // The fen are padded to two digits, so -1205 gives "-12.05".
    return (negative ? QStringLiteral("-") : QString()) + yuan + QLatin1Char('.') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString formatFen(Fen amount) {
    return fenText(amount, true);
}

QString plainFen(Fen amount) {
    return fenText(amount, false);
}

std::optional<Fen> itemAmount(const ListItem& item) {
    const std::optional<Fen> price = parsePrice(item.price);
    if (!price) {
        return std::nullopt;
    }
    return *price * item.quantity;
}

QuoteTotal quoteTotal(const QList<ListItem>& items) {
    QuoteTotal total;
    for (const ListItem& item : items) {
        // Each item adds either to the sum or to the count; an empty list gives 0 and 0.
        if (const std::optional<Fen> amount = itemAmount(item)) {
            total.sum += *amount;
        } else {
            ++total.unpriced;
        }
    }
    return total;
}

std::optional<Fen> otherAmount(const OtherLine& line) {
    const std::optional<Fen> price = parseSignedPrice(line.price);
    if (!price) {
        return std::nullopt;
    }
    return *price * line.quantity;
}

QString otherLineKind(const OtherLine& line) {
    return line.kind.isEmpty() ? QStringLiteral("其他") : line.kind;
}

QuoteTotal quoteTotal(const ListContents& list) {
    // Items come first, then the other lines, whose negative amounts lower the sum.
    QuoteTotal total = quoteTotal(list.items);
    for (const OtherLine& line : list.others) {
        if (const std::optional<Fen> amount = otherAmount(line)) {
            total.sum += *amount;
        } else {
            ++total.unpriced;
        }
    }
    return total;
}

QString totalText(const QuoteTotal& total) {
    QString text = formatFen(total.sum);
    if (total.unpriced > 0) {
        // For example, a sum of 129900 fen with two unpriced gives "1,299.00（另有 2 项未定价）".
        text += QStringLiteral("（另有 %1 项未定价）").arg(total.unpriced);
    }
    return text;
}
