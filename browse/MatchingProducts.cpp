/*
 * Builds the statement for the products a browse page selects and reads its result. The
 * constructor turns the page's choices and an optional fit condition into one bound query, once.
 * Both read() and places() first make the fit function known to the connection, because the query
 * may call it. productById uses the same row reader for a single product.
 */
#include "browse/MatchingProducts.h"

#include "browse/FilterQuery.h"
#include "browse/KindColumns.h"
#include "browse/ProductFit.h"
#include "platform/db/ParamDb.h"

#include <limits>

namespace {

// Runs the statement and reads all its rows, the columns of the kind after "id".
ProductRows readProducts(ParamDb& db, const QStringList& columns, const BoundQuery& q) {
    db.RunQuery(q.sql, q.params);
    ProductRows out;
    // Column 0 is "id" and is not stored, so the row store gets one column fewer than `columns`.
    out.columns = columns.mid(1);
    out.rows = std::make_shared<RawResultRows>(int(out.columns.size()));
    // With no rows, `out` still holds an empty row store, so count() gives 0.
    if (db.Eof()) {
        return out;
    }
    QList<int> indexes;
    for (const QString& column : out.columns) {
        indexes << db.FieldIndex(column);
    }
    // The int maximum as limit puts no cap on the read: every remaining row is taken.
    out.rows->readFrom(db, indexes, std::numeric_limits<int>::max());
    return out;
}

} // namespace

MatchingProducts::MatchingProducts(const QString& kind, const QStringList& columns,
                                   const FilterChoices& page, const DisplayNames& names,
                                   const BoundQuery& fit)
    : kind_(kind), columns_(columns),
      query_(filterQuery(kind, columns, page, int(columns.size()) - 1, names, fit)),
      fit_(fit) {}

ProductRows MatchingProducts::read(ParamDb& db) const {
    enableFitChecks(db, fit_);
    return readProducts(db, columns_, query_);
}

std::optional<ProductPlaces> MatchingProducts::places(ParamDb& db) const {
    enableFitChecks(db, fit_);
    return ProductPlaces::find(db, kind_, columns_, query_);
}

ProductRows productById(ParamDb& db, const QString& kind, qint64 id) {
    // The id is bound as text and cast to INTEGER in SQL, so it compares as a number with the id
    // column.
    const BoundQuery q{QStringLiteral("SELECT * FROM %1 WHERE id=CAST(? AS INTEGER)")
                           .arg(ParamDb::quoteIdentifier(kind)),
                       {QString::number(id)}};
    return readProducts(db, kindColumns(db, kind), q);
}
