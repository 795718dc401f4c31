#pragma once

#include "browse/ProductsOfModels.h"
#include "listcore/Money.h"
#include "listcore/ShopPrices.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// A supplier's or the shop's price list brought in as the shop's prices: a table whose
// first row names its columns, the user choosing which holds the model, the price and
// (when there is one) the kind.

// A row of the table with its place and its cells' places, for what the user is told.
struct PriceTableRow {
    QString place;
    QStringList cells;
    QStringList cellPlaces;
};
// The header first.
using PriceTable = QList<PriceTableRow>;

// The columns the user chose, from 0; -1 for none (only the kind may be none).
struct PriceColumns {
    int model = -1;
    int price = -1;
    int kind = -1;
};

// A price as price lists write it: "1,299.00", "1299", "￥1299", "¥1,299.5", "1299元",
// blanks around it, and a spreadsheet's number with more decimals that are zeros
// ("1299.5000000000"). None for anything else ("面议", "", "-5", "1.999").
std::optional<Fen> parseListedPrice(const QString& text);

// The models of the model column (blanks trimmed, empty ones left out), for the lookup.
QSet<QString> listedModels(const PriceTable& table, int modelColumn);

// What the table comes to against the data (`held`: the products of each listed model):
// the prices to keep, dated `today` (a model the table names twice: its last price), and
// what cannot be kept, each "place：what": a model the data does not hold (of the named
// kind, with a kind column), a model several kinds hold with no kind column to choose,
// and a price that is none.
struct PriceListMatch {
    QList<ShopPrices::Price> matched;
    QStringList unknown;
    QStringList ambiguous;
    QStringList unpriced;
};
PriceListMatch matchPriceList(const PriceTable& table, const PriceColumns& columns,
                              const QHash<QString, QList<ProductOfModel>>& held,
                              const QDate& today);
