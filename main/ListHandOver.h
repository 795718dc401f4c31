#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "browse/FilterQuery.h"
#include "browse/ProductFit.h"
#include "listcore/ListContents.h"
#include "listcore/ProductLookup.h"

#include <QString>

#include <optional>

class ParamDb;

// What the configuration list takes from the data: the product a page shows as a list
// item (its id, reference price and parameters), and the products of an opened list looked
// up again.
namespace listhandover {

// The column of a kind's reference price, the quote's starting price.
inline const QString kReferencePrice = QStringLiteral("参考价格【元】");

// The item of `kind` and `model`: the product with `id` (the hit of a search), or else the
// first product matching the page's `choices` and meeting `heldTo` (the condition the page
// is held to, ProductFit::condition), or else the first with that model. Without any, or
// when the data cannot be read, the item has the kind and model alone.
ListItem itemOf(ParamDb& db, const DisplayNames& names, const QString& kind, const QString& model,
                const FilterChoices& choices, std::optional<qint64> id,
                const BoundQuery& heldTo = {});

// The products the page's `choices` leave (meeting `heldTo`) as list items, the first
// `limit` of them in the order itemOf takes the first; none when the data cannot be read.
QList<ListItem> itemsOf(ParamDb& db, const DisplayNames& names, const QString& kind,
                        const QString& model, const FilterChoices& choices,
                        const BoundQuery& heldTo, int limit);

// The list's items as browsing takes them to fit products to.
QList<ListedPart> listedParts(const QList<ListItem>& items);

// `item` looked up in the data: whether its kind is there, and its product (by its id and
// model; by its model alone when the id names another).
LookedUp lookUp(ParamDb& db, const ListItem& item);

} // namespace listhandover
