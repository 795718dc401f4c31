#pragma once

#include "listcore/ListContents.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The quote's fields as the user left them: the quantity and price texts in item order, and
// the lines 客户 and 备注.
struct QuoteFields {
    QStringList quantities;
    QStringList prices;
    QString customer;
    QString note;
    // The other lines' texts, quantities and prices, in line order.
    QStringList otherTexts = {};
    QStringList otherQuantities = {};
    QStringList otherPrices = {};
};

// Takes the user's edit of the quote into the list: each item's price text as typed (a
// changed price is no longer the shop's kept price), its
// quantity when the text is one (parseQuantity; a text that is none keeps the quantity
// before), the customer and note lines, and the other lines alike. Returns, for each item
// and then each other line, whether its quantity text was refused; none, with the list
// unchanged, when the fields are not one per item and line (they belong to another list
// than this one).
std::optional<QList<bool>> applyQuoteFields(ListContents& list, const QuoteFields& fields);
