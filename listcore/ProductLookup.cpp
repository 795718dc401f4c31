/*
 * Fills opened items in place from a caller's lookup, marking those the data lacks and collecting
 * their texts for the user.
 */
#include "listcore/ProductLookup.h"

QStringList lookUpOpenedItems(QList<ListItem>& items, const ProductLookup& lookup) {
    if (!lookup) {
        return {};
    }
    QStringList missing;
    for (ListItem& item : items) {
        const LookedUp found = lookup(item);
        // An unknown kind is checked first, so such an item is marked both missing and of a
        // missing kind.
        if (!found.kindKnown) {
            item.missing = true;
            item.kindMissing = true;
            missing << item.kind + QLatin1Char(' ') + item.model +
                           QStringLiteral("（数据中无此种类）");
        } else if (!found.product) {
            item.missing = true;
            missing << item.kind + QLatin1Char(' ') + item.model;
        } else {
            item.productId = found.product->productId;
            item.values = found.product->values;
        }
    }
    return missing;
}
