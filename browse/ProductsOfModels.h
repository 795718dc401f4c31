#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class ParamDb;

// A product of the data named by its model: its kind, its model as stored, its id.
struct ProductOfModel {
    QString kind;
    QString model;
    qint64 id = 0;

    friend bool operator==(const ProductOfModel&, const ProductOfModel&) = default;
};

// For each of `models` that the data holds, the products holding it, by kind in the order of
// `kinds`, then by id: a product's model (the table's third column, as text) is compared
// with blanks trimmed from both ends. One statement per kind.
QHash<QString, QList<ProductOfModel>> productsOfModels(ParamDb& db, const QStringList& kinds,
                                                       const QSet<QString>& models);
