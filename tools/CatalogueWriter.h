#pragma once

#include "tools/CatalogueImport.h"
#include "tools/KindSource.h"
#include "tools/PreviousIds.h"

#include <QElapsedTimer>
#include <QHash>

#include <memory>
#include <optional>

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
    struct Model {
        int kind;
        int row;
    };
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
