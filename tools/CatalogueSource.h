#pragma once

#include "tools/ImportProblem.h"
#include "tools/KindSource.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// What a catalogue is made from: its product kinds in the category file's order, the
// category file's lines, and the compatibility rules to copy through.
struct CatalogueSource {
    std::vector<std::unique_ptr<KindSource>> kinds;
    QStringList categoryLines;
    // The bytes of compat.lst (GBK), when the source has one.
    std::optional<QByteArray> compat;
    // Faults found while gathering (a kind in 分类.txt without its file...), and notes.
    QList<ImportProblem> problems;
    QList<ImportProblem> warnings;
};

// Gathers a source: a folder of CSV files (one per kind, with 分类.txt and compat.lst
// when it has them) or an XLSX workbook (one sheet per kind; compat.lst beside it).
// Throws ImportError for a source that is neither or cannot be read.
CatalogueSource openCatalogueSource(const QString& path);
