#pragma once

#include "tools/ImportProblem.h"
#include "tools/PreviousIds.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What to import where.
struct ImportRequest {
    enum class Target {
        New,     // the target folder must not exist
        Replace, // an existing target folder is replaced
        Update,  // the target holds a data set; its products keep their ids
    };
    QString source;
    QString targetDir;
    Target target = Target::New;
};


struct ImportResult {
    // Faults of the source or the target: when there is any, nothing was written.
    QList<ImportProblem> problems;
    // The first kMostWarnings warnings, and how many there were in all.
    QList<ImportProblem> warnings;
    qint64 warningCount = 0;
    int kinds = 0;
    qint64 products = 0;
    int columns = 0;
    // For an update: products that kept their id, products with a new id, and those
    // dropped.
    qint64 keptIds = 0;
    qint64 newIds = 0;
    QList<RemovedProduct> removed;
    // Set when a run stopped half way through replacing the target was put right first.
    bool restoredTarget = false;
    // Files of the replaced folder that could not be moved into the new one: they stay in
    // "<target>.bak".
    QStringList leftInBackup;
};

// Rows read so far of about how many rows the source holds; called about once a second.
using ImportProgress = std::function<void(qint64 read, qint64 toRead)>;

// Builds class.lst, velmora.vdb (and compat.lst, when the source has one) from a source
// (see CatalogueSource.h) in a folder beside the target and puts it in the target's place
// when every check passed. Every fault of the source is gathered (up to a limit) with its
// place; any fault leaves the target as it was.
ImportResult importCatalogue(const ImportRequest& request, const ImportProgress& progress = {});

// The most faults an import lists before it stops looking, and the most warnings it lists
// (a kind copied into another would give a warning a product).
inline constexpr int kMostProblems = 100;
inline constexpr int kMostWarnings = 100;

// Adds a warning to `result`, listing it while fewer than kMostWarnings are listed.
void addWarning(ImportResult& result, const ImportProblem& warning);
