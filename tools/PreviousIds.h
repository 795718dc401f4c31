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
// (型号, as GBK bytes), so that a product still in the source keeps its id.
class PreviousIds {
public:
    // Opens the data set's database read-only. Throws DbError when it cannot.
    explicit PreviousIds(const QString& databasePath);
    ~PreviousIds();
    PreviousIds(const PreviousIds&) = delete;
    PreviousIds& operator=(const PreviousIds&) = delete;

    struct Kind {
        QHash<QByteArray, qint64> idOfModel;
        qint64 highestId = 0;
    };
    // The products of a kind (none when the data set has no such table, or no 型号).
    Kind kind(const QString& kind);
    // The kinds (tables) of the data set, in the order they were made.
    QStringList kinds();

private:
    std::unique_ptr<ParamDb> db_;
};

// The products of `kind` in `idOfModel` (what an update did not find again), by id.
QList<RemovedProduct> productsLeft(const QString& kind, const QHash<QByteArray, qint64>& idOfModel);
