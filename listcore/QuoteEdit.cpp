#include "listcore/QuoteEdit.h"

#include "listcore/Money.h"

std::optional<QList<bool>> applyQuoteFields(ListContents& list, const QuoteFields& fields) {
    if (fields.quantities.size() != list.items.size() ||
        fields.prices.size() != list.items.size()) {
        return std::nullopt;
    }
    QList<bool> refused;
    for (int i = 0; i < list.items.size(); ++i) {
        const std::optional<int> quantity = parseQuantity(fields.quantities[i]);
        if (quantity) {
            list.items[i].quantity = *quantity;
        }
        refused.append(!quantity);
        if (list.items[i].price != fields.prices[i]) {
            // Another price than the shop's kept one.
            list.items[i].priceKeptOn = QDate();
        }
        list.items[i].price = fields.prices[i];
    }
    list.customer = fields.customer;
    list.note = fields.note;
    return refused;
}
