#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "browse/FilterQuery.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ParamDb;

// A product as the configuration list keeps it: its id and its parameters, by the columns'
// stored names.
struct ListedProduct {
    qint64 id = 0;
    // The model: the value of the table's third column.
    QString model;
    QHash<QString, QString> values;
};

// The product of `kind` whose id is `id`, or none.
std::optional<ListedProduct> listedProductById(ParamDb& db, const QString& kind, qint64 id);

// The first product of `kind` (table order) whose model, the table's third column, is
// `model`, or none. A kind without a model column has none.
std::optional<ListedProduct> listedProductByModel(ParamDb& db, const QString& kind,
                                                  const QString& model);

// The first product of `kind` that matches the choices of every row of the page and meets
// `fit` (ProductFit::condition; empty: every product), the one whose values a narrowed-down
// filter page shows; none when none matches.
std::optional<ListedProduct> firstListedProduct(ParamDb& db, const QString& kind,
                                                const QStringList& columns,
                                                const FilterChoices& page,
                                                const DisplayNames& names,
                                                const BoundQuery& fit = {});

// The same products, the first `limit` of them, in the same order.
QList<ListedProduct> listedProductsMatching(ParamDb& db, const QString& kind,
                                            const QStringList& columns, const FilterChoices& page,
                                            const DisplayNames& names, const BoundQuery& fit,
                                            int limit);
