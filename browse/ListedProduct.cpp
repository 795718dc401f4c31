/*
 * Loads products of a kind as ListedProduct records: by id, by model, or by the filter page's
 * choices plus a fit condition. Every path runs one statement through rowsOf, which reads at most
 * a limit of rows and builds each from the kind's column names.
 */
#include "browse/ListedProduct.h"

#include "browse/FilterQuery.h"
#include "browse/KindColumns.h"
#include "browse/ProductFit.h"
#include "platform/db/ParamDb.h"

namespace {

// The product of the row the statement stands on, every column of the kind.
ListedProduct productOfRow(ParamDb& db, const QStringList& columns) {
    ListedProduct product;
    product.id = db.FieldInteger(QStringLiteral("id"));
    // columns[2] is the model only when the table has at least three columns; with fewer the model
    // stays empty.
    if (columns.size() > 2) {
        product.model = db.FieldText(columns[2]);
    }
    // Skipping columns[0] keeps "id" out of the values; it is read separately as an integer.
    for (const QString& column : columns.mid(1)) {
        product.values.insert(column, db.FieldText(column));
    }
    return product;
}

// The first `limit` rows of the statement's result.
QList<ListedProduct> rowsOf(ParamDb& db, const QStringList& columns, const BoundQuery& q,
                            int limit) {
    QList<ListedProduct> products;
    db.RunQuery(q.sql, q.params);
    // Stops at limit without reading the remaining rows; a limit of 0 or less yields no products.
    for (; !db.Eof() && products.size() < limit; db.Next()) {
        products << productOfRow(db, columns);
    }
    return products;
}

// The first row of the statement's result.
std::optional<ListedProduct> firstRow(ParamDb& db, const QStringList& columns,
                                      const BoundQuery& q) {
    const QList<ListedProduct> rows = rowsOf(db, columns, q, 1);
    return rows.isEmpty() ? std::nullopt : std::optional<ListedProduct>(rows.first());
}

} // namespace

std::optional<ListedProduct> listedProductById(ParamDb& db, const QString& kind, qint64 id) {
    const QStringList columns = kindColumns(db, kind);
    // No columns means no table, so no statement is run.
    if (columns.isEmpty()) {
        return std::nullopt;
    }
    return firstRow(db, columns,
                    {QStringLiteral("SELECT * FROM %1 WHERE id=CAST(? AS INTEGER)")
                         .arg(ParamDb::quoteIdentifier(kind)),
                     {QString::number(id)}});
}

std::optional<ListedProduct> listedProductByModel(ParamDb& db, const QString& kind,
                                                  const QString& model) {
    const QStringList columns = kindColumns(db, kind);
    if (columns.size() < 3) {
        return std::nullopt;
    }
    // Compared as text: a model column without a type may store a number.
    return firstRow(db, columns,
                    {QStringLiteral("SELECT * FROM %1 WHERE CAST(%2 AS TEXT)=? ORDER BY id LIMIT 1")
                         .arg(ParamDb::quoteIdentifier(kind), ParamDb::quoteIdentifier(columns[2])),
                     {model}});
}

std::optional<ListedProduct> firstListedProduct(ParamDb& db, const QString& kind,
                                                const QStringList& columns,
                                                const FilterChoices& page,
                                                const DisplayNames& names,
                                                const BoundQuery& fit) {
    const QList<ListedProduct> first = listedProductsMatching(db, kind, columns, page, names, fit, 1);
    return first.isEmpty() ? std::nullopt : std::optional<ListedProduct>(first.first());
}

QList<ListedProduct> listedProductsMatching(ParamDb& db, const QString& kind,
                                            const QStringList& columns, const FilterChoices& page,
                                            const DisplayNames& names, const BoundQuery& fit,
                                            int limit) {
    enableFitChecks(db, fit);
    // lastRow is the column count minus id, so every filter row of the page is applied; the fit
    // condition goes in as the extra condition and needs fit checks on the connection first.
    return rowsOf(db, columns, filterQuery(kind, columns, page, int(columns.size()) - 1, names, fit),
                  limit);
}
