#pragma once

#include "tools/CatalogueImport.h"
#include "tools/KindColumns.h"
#include "tools/KindSource.h"
#include "tools/PreviousIds.h"

#include <QElapsedTimer>
#include <QHash>

#include <memory>
#include <optional>
#include <vector>

class VdbWriter;

// Reads the kinds of a source one by one, checks their headers and rows, and writes
// them as tables of a parameter database while no fault has been found (after the first
// fault it only goes on checking). Keeps the ids of an updated data set's products.
class CatalogueWriter {
public:
    CatalogueWriter(VdbWriter& writer, PreviousIds* previous, ImportResult& result,
                    qint64 rowsToRead, ImportProgress progress);

    // Reads and writes one kind. Returns its table's columns (column forms), or nothing
    // when its header was refused.
    std::optional<QStringList> addKind(KindSource& source);
    bool failed() const { return !result_.problems.isEmpty(); }
    bool tooManyProblems() const { return result_.problems.size() >= kMostProblems; }

private:
    // What the writer keeps of the kind it reads.
    struct Kind {
        Kind(KindSource& s, int i) : source(s), index(i) {}
        KindSource& source;
        int index;
        std::optional<KindColumns> columns;
        int headerRow = 0;
        qint64 rows = 0;
        qint64 products = 0;
        PreviousIds::Kind previous;
        qint64 lastId = 0;
        // How many products of each model were read (the variants so far).
        QHash<QByteArray, int> variantsOfModel;
        // Each product's row, by a hash of all its cells: a product repeated in every cell
        // is refused (two different rows with one 64-bit hash are not to be expected).
        QHash<size_t, int> rowOfProduct;
        // Whether each column had a value in some row.
        std::vector<bool> filled;
        // The row's values in table order.
        std::vector<QByteArrayView> values;
    };
    void readHeader(Kind& kind, int row, const std::vector<QByteArrayView>& cells);
    void readProduct(Kind& kind, int row, const std::vector<QByteArrayView>& cells);
    // The product's id: the one it had in the updated data set, or a new one.
    qint64 idOf(Kind& kind, QByteArrayView model);
    void warnOfModelInOtherKind(const Kind& kind, int row, QByteArrayView model);
    void finishKind(Kind& kind);
    void problem(const QString& place, const QString& message);
    void reportProgress();

    VdbWriter& writer_;
    PreviousIds* previous_;
    ImportResult& result_;
    qint64 rowsToRead_;
    qint64 rowsRead_ = 0;
    ImportProgress progress_;
    QElapsedTimer sinceProgress_;
    // Every model read so far (its hash), with the kind it was first seen in: a model in
    // two kinds is worth a warning, and a hash is all that needs keeping for millions.
    QHash<size_t, int> kindOfModel_;
    QStringList kindNames_;
};
