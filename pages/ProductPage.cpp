/*
 * Reads the state a page sent with an add command into a ProductOnPage; ofResult and id keep their
 * defaults.
 */
#include "pages/ProductPage.h"

#include "pages/FilterPage.h"

#include <QVariantMap>

using pages::optionalText;

ProductOnPage ProductOnPage::fromState(const QVariant& state) {
    const QVariantMap whole = state.toMap();
    ProductOnPage product;
    product.chosenModel = optionalText(whole.value(QStringLiteral("model")));
    product.choices = pages::filterChoicesFromState(state);
    const QVariant table = whole.value(QStringLiteral("product"));
    // Without a "product" entry, hasTable stays false and names, values and model stay empty,
    // while chosenModel and choices are still read.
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
