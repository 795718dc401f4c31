#pragma once

#include "listcore/ListContents.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// What the data holds of a product named in an opened list: whether its kind is a kind of
// the data, and the product (by its id and model; by its model alone when the id names
// another) with its id, price and parameters, or none.
struct LookedUp {
    bool kindKnown = false;
    std::optional<ListItem> product;
};
using ProductLookup = std::function<LookedUp(const ListItem& item)>;

// Looks every item of an opened list up in the data before anything is shown: a product
// the data does not hold is kept and marked missing, and so is one of a kind the data does
// not have (marked besides as of a missing kind); a product it holds takes the data's id
// and parameters. Returns "kind model" of each missing product, followed by
// "（数据中无此种类）" for a missing kind. Without a lookup the items stay as they are.
QStringList lookUpOpenedItems(QList<ListItem>& items, const ProductLookup& lookup);
