/*
 * Turns products read from the parameter data into configuration-list items and finds them again.
 * itemOf and itemsOf build items from a page's choices or a search hit. toItem copies the
 * product's id and parameters, and keeps a reference price only when parsePrice accepts it. lookUp
 * finds an item's product again by id and model. Read failures in itemOf and itemsOf are
 * swallowed, which leaves a bare item or an empty list.
 */
#include "main/ListHandOver.h"

#include "browse/KindColumns.h"
#include "browse/ListedProduct.h"
#include "listcore/Money.h"

namespace listhandover {

namespace {

// `product` as the list keeps it, with its kind and model.
ListItem toItem(const QString& kind, const QString& model,
                const std::optional<ListedProduct>& product) {
    ListItem item;
    item.kind = kind;
    item.model = model;
    if (product) {
        item.productId = product->id;
        item.values = product->values;
        const QString price = product->values.value(kReferencePrice).trimmed();
        // The trimmed text is stored as written, not the parsed value; a text that parsePrice
        // rejects leaves the item without a price.
        item.price = parsePrice(price) ? price : QString();
    }
    return item;
}

// The product with `id` when it still has `model`; else the first with `model`.
std::optional<ListedProduct> byIdOrModel(ParamDb& db, const QString& kind, std::optional<qint64> id,
                                         const QString& model) {
    std::optional<ListedProduct> product;
    if (id) {
        product = listedProductById(db, kind, *id);
    }
    // An id whose product now has another model is ignored and the model is looked up instead, so
    // the model always wins over a stale id.
    if (!product || product->model != model) {
        product = listedProductByModel(db, kind, model);
    }
    return product;
}

} // namespace

ListItem itemOf(ParamDb& db, const DisplayNames& names, const QString& kind, const QString& model,
                const FilterChoices& choices, std::optional<qint64> id,
                const BoundQuery& heldTo) {
    std::optional<ListedProduct> product;
    // What the data holds of the product only helps the quote and the rules: the item is
    // added without it when it cannot be read.
    try {
        // A search hit's id skips the page's choices; only without an id is the first product
        // matching the choices and heldTo taken.
        if (!id) {
            product = firstListedProduct(db, kind, kindColumns(db, kind), choices, names, heldTo);
        }
        if (!product) {
            product = byIdOrModel(db, kind, id, model);
        }
    } catch (const std::exception&) {
        product.reset();
    }
    return toItem(kind, model, product);
}

QList<ListItem> itemsOf(ParamDb& db, const DisplayNames& names, const QString& kind,
                        const QString& model, const FilterChoices& choices,
                        const BoundQuery& heldTo, int limit) {
    QList<ListItem> items;
    try {
        for (const ListedProduct& product : listedProductsMatching(
                 db, kind, kindColumns(db, kind), choices, names, heldTo, limit)) {
            items << toItem(kind, model, product);
        }
    } catch (const std::exception&) {
        // A failure part way through drops the items already read, so the caller never gets a
        // partial list.
        items.clear();
    }
    return items;
}

QList<ListedPart> listedParts(const QList<ListItem>& items) {
    QList<ListedPart> parts;
    for (const ListItem& item : items) {
        parts << ListedPart{item.kind, item.model, item.values};
    }
    return parts;
}

LookedUp lookUp(ParamDb& db, const ListItem& item) {
    LookedUp found;
    // A kind with no columns counts as unknown, and its product is not looked for.
    if (kindColumns(db, item.kind).isEmpty()) {
        return found;
    }
    found.kindKnown = true;
    if (const std::optional<ListedProduct> product =
            byIdOrModel(db, item.kind, item.productId, item.model)) {
        found.product = toItem(item.kind, item.model, product);
    }
    return found;
}

} // namespace listhandover
