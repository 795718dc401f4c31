#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "configlist/DispositionList_Unit.h"
#include "listcore/ListContents.h"

#include <QString>

#include <optional>

class ParamDb;

// What the configuration list takes from the data: the product a page shows as a list
// item (its id, reference price and parameters), and the products of an opened list looked
// up again.
namespace listhandover {

// The item of `kind` and `model`: the product with `id` (the hit of a search), or else the
// first product matching the page's `choices`, or else the first with that model. Without
// any, or when the data cannot be read, the item has the kind and model alone.
ListItem itemOf(ParamDb& db, const DisplayNames& names, const QString& kind, const QString& model,
                const FilterChoices& choices, std::optional<qint64> id);

// `item` looked up in the data: whether its kind is there, and its product (by its id and
// model; by its model alone when the id names another).
Tfrm_DispositionList::LookedUp lookUp(ParamDb& db, const ListItem& item);

} // namespace listhandover
