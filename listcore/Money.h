#pragma once

#include "listcore/ListContents.h"

#include <QString>

#include <optional>

// Money of the quote in fen (hundredths of a yuan), whole numbers only: sums and products are
// exact, never binary floating point.
using Fen = qint64;

// Quantities an item may have.
inline constexpr int kMinQuantity = 1;
inline constexpr int kMaxQuantity = 999;

// A unit price in yuan as typed: digits, optionally grouped by commas ("1,299"), then
// optionally "." and one or two digits; blanks around it are allowed. At most 99,999,999.99.
// Anything else (empty, negative, three decimals, letters) is no price.
std::optional<Fen> parsePrice(const QString& text);

// A price that may be a discount: parsePrice's form, optionally after a minus sign ("-50",
// "－1,000.5").
std::optional<Fen> parseSignedPrice(const QString& text);

// A quantity as typed: a whole number from 1 to 999, blanks around it allowed.
std::optional<int> parseQuantity(const QString& text);

// "12,345.60": yuan grouped by commas, always two decimals; a minus sign before negatives.
QString formatFen(Fen amount);
// "12345.60": the same without the groups, as spreadsheet programs read a number.
QString plainFen(Fen amount);

// quantity × price of an item; none when it is unpriced.
std::optional<Fen> itemAmount(const ListItem& item);

// The total of a list: the sum of the priced items' amounts, and how many are unpriced.
struct QuoteTotal {
    Fen sum = 0;
    int unpriced = 0;
};
QuoteTotal quoteTotal(const QList<ListItem>& items);
// quantity × price of an other line (a discount negative); none when it is unpriced.
std::optional<Fen> otherAmount(const OtherLine& line);
// What the kind column shows for an other line: its kind, or "其他".
QString otherLineKind(const OtherLine& line);
// The total of the whole quote: its items and its other lines.
QuoteTotal quoteTotal(const ListContents& list);

// The text of the total's amount cell: the sum, and when items are unpriced
// "（另有 N 项未定价）" after it.
QString totalText(const QuoteTotal& total);
