#pragma once

#include <QString>

// Writes a data set back as a catalogue source that imports to the same data: a CSV file
// per kind (UTF-8 with a byte-order mark, the parameters' display forms in the first row,
// the products in id order), 分类.txt with the category file's entries, and compat.lst
// as it is. A kind without a table gets no file. Throws ImportError.
struct ExportResult {
    int kinds = 0;
    qint64 products = 0;
};
ExportResult exportCatalogue(const QString& dataDir, const QString& outFolder);
