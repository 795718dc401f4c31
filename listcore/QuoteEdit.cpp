/*
 * Writes the quote editor's texts back into a list, item by item and line by line.
 */
#include "listcore/QuoteEdit.h"

#include "listcore/Money.h"

std::optional<QList<bool>> applyQuoteFields(ListContents& list, const QuoteFields& fields) {
    const qsizetype others = list.others.size();
    // Checked before any change, so the fields of another list leave this one untouched.
    if (fields.quantities.size() != list.items.size() ||
        fields.prices.size() != list.items.size() || fields.otherTexts.size() != others ||
        fields.otherQuantities.size() != others || fields.otherPrices.size() != others) {
        return std::nullopt;
    }
    QList<bool> refused;
    for (int i = 0; i < list.items.size(); ++i) {
        const std::optional<int> quantity = parseQuantity(fields.quantities[i]);
        if (quantity) {
            list.items[i].quantity = *quantity;
        }
        // The items' flags come first, then the lines': two items and one line give three flags.
        refused.append(!quantity);
        if (list.items[i].price != fields.prices[i]) {
            // Another price than the shop's kept one.
            list.items[i].priceKeptOn = QDate();
        }
        // Stored even when it is no price, so the quote shows the row as unpriced.
        list.items[i].price = fields.prices[i];
    }
    for (qsizetype i = 0; i < others; ++i) {
        OtherLine& line = list.others[i];
        const std::optional<int> quantity = parseQuantity(fields.otherQuantities[i]);
        if (quantity) {
            line.quantity = *quantity;
        }
        refused.append(!quantity);
        // A line's text and price are taken as typed, with no check.
        line.text = fields.otherTexts[i];
        line.price = fields.otherPrices[i];
    }
    list.customer = fields.customer;
    list.note = fields.note;
    return refused;
}
