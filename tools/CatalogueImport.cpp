/*
 * Runs one import from start to end and collects every outcome in a single ImportResult. It first
 * repairs a replacement that was cut off part way, clears leftover staging folders and checks that
 * the target fits the request. It then gathers the source and writes each kind's table into a
 * database inside a staging folder. Next it checks the compatibility rules against the columns
 * that were written. Problems from the source, the writer and the rule check all land in
 * result.problems. Only while that list stays empty are the category file and compat.lst added and
 * the staging folder committed.
 */
#include "tools/CatalogueImport.h"

#include "listcore/CompatRules.h"
#include "tools/CatalogueSource.h"
#include "tools/CatalogueWriter.h"
#include "tools/DataFileNames.h"
#include "tools/ImportTexts.h"
#include "tools/KindNames.h"
#include "tools/PreviousIds.h"
#include "tools/StagingFolder.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <memory>
#include <optional>

namespace {

QString fileIn(const QString& dir, const char* name) {
    return QDir(dir).filePath(QString::fromLatin1(name));
}

// The target fits the request: a new one must not exist, an updated one must hold data.
bool targetFits(const ImportRequest& request, ImportResult& result) {
    // A Replace target passes both checks whether its folder exists or not.
    const bool exists = QFileInfo::exists(request.targetDir);
    if (request.target == ImportRequest::Target::New && exists) {
        result.problems.append({QString(), importtext::targetExists(request.targetDir)});
        return false;
    }
    // An update needs the database file itself; a folder holding only other files is refused.
    if (request.target == ImportRequest::Target::Update &&
        !QFileInfo(fileIn(request.targetDir, kDatabaseFileName)).isFile()) {
        result.problems.append({QString(), importtext::noDataToUpdate(request.targetDir)});
        return false;
    }
    return true;
}

// An updated data set's compatibility rules, kept when the source brings none.
std::optional<QByteArray> previousCompat(const QString& dir) {
    QFile f(fileIn(dir, kCompatFileName));
    // Without the file, source.compat stays empty, so no rules are checked or written.
    if (!f.exists()) {
        return std::nullopt;
    }
    // A file that exists but cannot be opened throws, so the old rules are never dropped without
    // notice.
    if (!f.open(QIODevice::ReadOnly)) {
        throw ImportError({f.fileName(), importtext::cannotRead(f.errorString())});
    }
    return f.readAll();
}

using ColumnsOfKind = QHash<QString, QStringList>;

// Reads and writes every kind whose name passed; gives the columns of each kind written.
ColumnsOfKind writeKinds(CatalogueSource& source, const QString& databasePath,
                         PreviousIds* previous, ImportResult& result, const ImportProgress& progress) {
    // Only the indexes in `named` are imported; checkKindNames records the faults of the names it
    // refuses.
    const QSet<size_t> named = checkKindNames(source, result.problems);
    // The sum of the estimates is the starting progress total; CatalogueWriter corrects it as each
    // kind's real row count becomes known.
    qint64 rowsToRead = 0;
    for (const auto& kind : source.kinds) {
        rowsToRead += kind->rowEstimate();
    }
    ColumnsOfKind columns;
    VdbWriter writer(databasePath);
    CatalogueWriter kinds(writer, previous, result, rowsToRead, progress);
    // Once the writer reports too many problems, later kinds are neither read nor reported.
    for (size_t i = 0; i < source.kinds.size() && !kinds.tooManyProblems(); ++i) {
        if (!named.contains(i)) {
            continue;
        }
        // An ImportError from one kind, such as an unreadable file or a CSV fault, is recorded and
        // the loop moves on, so the faults of every kind are gathered.
        try {
            // A kind whose header was refused gets no entry, so the compatibility check and
            // addRemovedKinds treat it as absent.
            if (const auto written = kinds.addKind(*source.kinds[i])) {
                columns.insert(source.kinds[i]->kind(), *written);
            }
        } catch (const ImportError& e) {
            result.problems.append(e.problem());
        }
    }
    writer.finish();
    return columns;
}

// Kinds that were written already counted their leftover products in finishKind; here, every
// product of a previous kind that got no table counts as removed.
void addRemovedKinds(PreviousIds& previous, const ColumnsOfKind& imported, ImportResult& result) {
    for (const QString& kind : previous.kinds()) {
        if (!imported.contains(kind)) {
            result.removed += productsLeft(kind, previous.kind(kind).idOfProduct);
        }
    }
}

void checkCompat(const QByteArray& compat, const ColumnsOfKind& columns, ImportResult& result) {
    const CompatRules rules =
        parseCompatRules(compat, [&](const QString& kind) { return columns.value(kind); });
    for (const CompatProblem& p : rules.problems) {
        result.problems.append({importtext::linePlace(QString::fromLatin1(kCompatFileName), p.line), p.why});
    }
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write fails in the same way as a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        throw ImportError({QString(), importtext::cannotWrite(path, f.errorString())});
    }
}

} // namespace

void addWarning(ImportResult& result, const ImportProblem& warning) {
    // warningCount counts every warning, even those the list no longer takes.
    ++result.warningCount;
    if (result.warnings.size() < kMostWarnings) {
        result.warnings.append(warning);
    }
}

ImportResult importCatalogue(const ImportRequest& request, const ImportProgress& progress) {
    ImportResult result;
    // The repair runs first so that the checks below see the repaired target folder.
    result.restoredTarget = restoreInterruptedCommit(request.targetDir);
    removeAbandonedStagingFolders(request.targetDir);
    if (!targetFits(request, result)) {
        return result;
    }
    try {
        CatalogueSource source = openCatalogueSource(request.source);
        // An update whose source brings no rules keeps the old compat.lst bytes, which are then
        // checked against the new columns and written again.
        if (request.target == ImportRequest::Target::Update && !source.compat) {
            source.compat = previousCompat(request.targetDir);
        }
        // Source problems join the result before any writing, so the writer's failed() is already
        // true and the kinds are only checked.
        result.problems += source.problems;
        for (const ImportProblem& w : source.warnings) {
            addWarning(result, w);
        }
        std::unique_ptr<PreviousIds> previous;
        if (request.target == ImportRequest::Target::Update) {
            // The previous ids are read from the current target before staging; for New and
            // Replace the pointer stays null and every product gets a new id.
            previous = std::make_unique<PreviousIds>(fileIn(request.targetDir, kDatabaseFileName));
        }
        StagingFolder staging(request.targetDir);
        const ColumnsOfKind columns = writeKinds(
            source, staging.filePath(QString::fromLatin1(kDatabaseFileName)), previous.get(), result, progress);
        if (previous) {
            addRemovedKinds(*previous, columns, result);
        }
        if (source.compat) {
            checkCompat(*source.compat, columns, result);
        }
        // With any problem, commit is never reached and the target stays as it was.
        if (!result.problems.isEmpty()) {
            return result; // the staged folder goes with `staging`
        }
        // The category file and compat.lst are written only after every check has passed.
        writeCategoryFile(staging.filePath(QString::fromLatin1(kCategoryFileName)), source.categoryLines);
        if (source.compat) {
            writeFile(staging.filePath(QString::fromLatin1(kCompatFileName)), *source.compat);
        }
        // commit() puts the staged folder in the target's place and returns the files that stayed
        // in the backup.
        result.leftInBackup = staging.commit();
    } catch (const ImportError& e) {
        result.problems.append(e.problem());
    } catch (const std::exception& e) {
        // Any other standard exception is placed at the target folder with its message.
        result.problems.append({request.targetDir, QString::fromStdString(e.what())});
    }
    return result;
}
