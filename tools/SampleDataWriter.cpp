/*
 * Writes the three sample files into a folder. The database gets one table per kind, filled row by
 * row by generateProducts, and the category and compatibility lines go through writeCategoryFile.
 * All three are first written under names ending ".part". If any write throws, every ".part" file
 * is removed and the error is passed on; only after all three succeeded are they renamed into
 * place.
 */
#include "tools/SampleDataWriter.h"

#include "tools/ProductGenerator.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QFile>

namespace {

void putInPlace(const QString& temporary, const QString& target) {
    // QFile::rename does not replace an existing file, so the old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        throw VdbWriteError("cannot write " + target.toStdString());
    }
}

void writeDatabase(const SampleCatalogue& catalogue, const QString& path) {
    VdbWriter writer(path);
    for (const KindPlan& kind : catalogue.kinds()) {
        // Each table is created before generateProducts sends its rows, and finish runs once after
        // all kinds.
        writer.createTable(kind.table, kind.columns(),
                           kind.untypedColumns ? VdbWriter::Columns::Untyped
                                               : VdbWriter::Columns::Text);
        generateProducts(kind, [&](qint64 id, const QStringList& values) {
            writer.insertRow(kind.table, id, values);
        });
    }
    writer.finish();
}

} // namespace

void writeSampleData(const SampleCatalogue& catalogue, const QString& folder) {
    const QDir dir(folder);
    // mkpath makes the folder together with any missing parent folders; a folder that already
    // exists counts as success.
    if (!dir.mkpath(QStringLiteral("."))) {
        throw VdbWriteError("cannot make the folder " + folder.toStdString());
    }
    const QString database = dir.filePath(QString::fromLatin1(kDatabaseFileName));
    const QString categories = dir.filePath(QString::fromLatin1(kCategoryFileName));
    const QString compat = dir.filePath(QString::fromLatin1(kCompatFileName));
    const QString suffix = QStringLiteral(".part");

    try {
        writeDatabase(catalogue, database + suffix);
        writeCategoryFile(categories + suffix, catalogue.categoryLines());
        writeCategoryFile(compat + suffix, catalogue.compatLines());
    } catch (...) {
        QFile::remove(database + suffix);
        QFile::remove(categories + suffix);
        QFile::remove(compat + suffix);
        throw;
    }
    // The database is renamed first, then the category file, then the compatibility rules; a
    // failed rename throws and leaves the later ones under their ".part" names.
    putInPlace(database + suffix, database);
    putInPlace(categories + suffix, categories);
    putInPlace(compat + suffix, compat);
}
