#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ParamDb;

// A product of the data set an update replaced that the source no longer has.
struct RemovedProduct {
    QString kind;
    QString model;
    qint64 id = 0;
    friend bool operator==(const RemovedProduct&, const RemovedProduct&) = default;
};

// The ids of the products of a data set that an update replaces, found by kind and model
// (型号, as GBK bytes), so that a product still in the source keeps its id. A model may
// come as several variants (products that differ in other columns): the variants of a
// model are matched in order, the first in the source taking the lowest id.
class PreviousIds {
public:
    // Opens the data set's database read-only. Throws DbError when it cannot.
    explicit PreviousIds(const QString& databasePath);
    ~PreviousIds();
    PreviousIds(const PreviousIds&) = delete;
    PreviousIds& operator=(const PreviousIds&) = delete;

    struct Kind {
        // By productKey().
        QHash<QByteArray, qint64> idOfProduct;
        qint64 highestId = 0;
    };
    // The products of a kind (none when the data set has no such table, or no 型号).
    Kind kind(const QString& kind);
    // The kinds (tables) of the data set, in the order they were made.
    QStringList kinds();

private:
    std::unique_ptr<ParamDb> db_;
};

// A product as an update finds it again: its model, and which of that model's variants
// it is (from 0, in the order of the source, or of the ids in the data set).
QByteArray productKey(QByteArrayView model, int variant);

// The products of `kind` in `idOfProduct` (what an update did not find again), by id.
QList<RemovedProduct> productsLeft(const QString& kind, const QHash<QByteArray, qint64>& idOfProduct);
