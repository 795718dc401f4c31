#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "browse/FilterQuery.h"
#include "browse/ProductPlaces.h"
#include "browse/RawResultRows.h"

#include <QString>
#include <QStringList>

#include <memory>

class ParamDb;

// Products read whole from the database: their columns (without "id") and their rows, GBK
// bytes decoded a row at a time.
struct ProductRows {
    QStringList columns;
    std::shared_ptr<RawResultRows> rows;

    int count() const { return rows ? rows->rowCount() : 0; }
};

// The products of `kind` matching the choices of every row of the page (rows 1..K, K the
// number of `columns` after "id") and meeting `fit` (ProductFit::condition; empty: all), in
// the order the database gives them. Made from the page first (a caption it needs that is
// missing throws std::runtime_error), read after.
class MatchingProducts {
public:
    MatchingProducts(const QString& kind, const QStringList& columns, const FilterChoices& page,
                     const DisplayNames& names, const BoundQuery& fit = {});
    // Runs the statement; a failing one throws DbError.
    ProductRows read(ParamDb& db) const;
    // The places of the products (ProductPlaces::find): none when the kind's rows cannot
    // be found by their place; then read() them.
    std::optional<ProductPlaces> places(ParamDb& db) const;

private:
    QString kind_;
    QStringList columns_;
    BoundQuery query_;
    BoundQuery fit_;
};

// The product of `kind` whose id is `id` (none, when there is no such product).
ProductRows productById(ParamDb& db, const QString& kind, qint64 id);
