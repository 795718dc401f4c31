#pragma once

#include "browse/FilterQuery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class ParamDb;

// The products of a result as their places in their kind's table (the engine's row ids),
// in the order the statement gave them. Finding them steps the statement once without
// reading the products' columns; their columns are read a few products at a time, when
// a page shows them, so that a result of any size is found in about the time of one
// pass over its places and costs eight bytes a product.
class ProductPlaces {
public:
    // The places of the products `query` selects (one of filterQuery's statements on
    // `kind`, whose columns as stored are `columns`, "id" first). None when the kind's
    // rows cannot be found again by their place: a view, a table without row ids, or one
    // whose columns hide every name of the row id. A statement the engine rejects throws
    // DbError.
    static std::optional<ProductPlaces> find(ParamDb& db, const QString& kind,
                                             const QStringList& columns, const BoundQuery& query);

    const QString& kind() const { return kind_; }
    // The kind's columns as stored, "id" first: the cells read() gives.
    const QStringList& columns() const { return columns_; }
    int count() const { return int(places_.size()); }

    // The cells of every column of products first .. first + count - 1 (those of them the
    // result has), decoded, one list per product in the result's order; a product the
    // table no longer holds gives an empty list. Read on a statement of its own, so the
    // database's current result stays as it is; a failing read throws DbError.
    QList<QStringList> read(ParamDb& db, int first, int count) const;

private:
    ProductPlaces(QString kind, QStringList columns, QString place);

    QString kind_;
    QStringList columns_;
    QString place_; // the name the row id is read by
    std::vector<qint64> places_;
};
