/*
 * Builds a ProductOnPage from a saved state map: the chosen model and filter choices come from the
 * top level, and the table's names, values and model come from its "product" entry.
 */
#include "main/ProductOnPage.h"

#include "main/FilterPageSnapshot.h"


#include <QVariantMap>

namespace {

std::optional<QString> optionalText(const QVariant& value) {
    // A missing or null value gives no text rather than an empty string, so the two cases stay
    // apart.
    if (value.isNull() || !value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

ProductOnPage ProductOnPage::fromState(const QVariant& state) {
    const QVariantMap whole = state.toMap();
    ProductOnPage product;
    product.chosenModel = optionalText(whole.value(QStringLiteral("model")));
    product.choices = filterChoicesFromState(state);
    const QVariant table = whole.value(QStringLiteral("product"));
    // Without a "product" entry, hasTable stays false and names and values stay empty, but the
    // model and choices read above are kept.
    if (table.isNull() || !table.isValid()) {
        return product;
    }
    product.hasTable = true;
    const QVariantMap map = table.toMap();
    product.names = map.value(QStringLiteral("names")).toStringList();
    product.values = map.value(QStringLiteral("values")).toStringList();
    product.model = optionalText(map.value(QStringLiteral("model")));
    return product;
}
