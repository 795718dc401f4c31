/*
 * Turns the first table of a CSV or XLSX file into one compact JSON line per row, handing each
 * line to the caller's callback as soon as it is made. Rows come out in file order, each with its
 * place text, its cell texts and one place text per cell, all built by the importtext helpers.
 */
#include "tools/TableDump.h"

#include "platform/xlsx/XlsxWorkbook.h"
#include "tools/CsvReader.h"
#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"
#include "tools/SourceText.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using LineOut = std::function<void(const QByteArray& line)>;

void writeRow(const LineOut& out, const QString& place, const QStringList& cells,
              const QStringList& places) {
    QJsonObject row;
    row.insert(QStringLiteral("row"), place);
    row.insert(QStringLiteral("cells"), QJsonArray::fromStringList(cells));
    row.insert(QStringLiteral("places"), QJsonArray::fromStringList(places));
    out(QJsonDocument(row).toJson(QJsonDocument::Compact));
}

void dumpWorkbook(const QString& path, const QString& name, const LineOut& out) {
    QString sheet;
    try {
        const XlsxWorkbook book(path);
        if (book.sheetNames().isEmpty()) {
            throw ImportError({name, importtext::noSheet()});
        }
        // Set before reading, so a workbook error from here on names the sheet and not just the
        // file.
        sheet = book.sheetNames().first();
        book.readSheet(0, [&](int row, const QStringList& cells) {
            QStringList places;
            for (int column = 0; column < cells.size(); ++column) {
                places << importtext::sheetCellPlace(
                    name, sheet, XlsxWorkbook::columnLetters(column) + QString::number(row));
            }
            writeRow(out, importtext::sheetRowPlace(name, sheet, row), cells, places);
        });
    } catch (const XlsxError& e) {
        throw ImportError({sheet.isEmpty() ? name : importtext::sheetPlace(name, sheet),
                           QString::fromStdString(e.what())});
    }
}

void dumpCsv(const QString& path, const QString& name, const LineOut& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ImportError({name, importtext::cannotRead(file.errorString())});
    }
    // Converted to UTF-8 first whatever the source encoding, so the reader and QString::fromUtf8
    // below see only one encoding.
    const QByteArray utf8 = sourceTextAsUtf8(file.readAll(), name);
    CsvReader reader(utf8, name);
    while (reader.next()) {
        QStringList cells;
        QStringList places;
        for (const QByteArrayView field : reader.fields()) {
            // The place is made before the cell is appended, so cells.size() is this field's
            // zero-based column.
            places << importtext::lineCellPlace(name, reader.line(), int(cells.size()));
            cells << QString::fromUtf8(field);
        }
        writeRow(out, importtext::linePlace(name, reader.line()), cells, places);
    }
}

} // namespace

void dumpFirstTable(const QString& path, const LineOut& out) {
    const QFileInfo info(path);
    // Only the suffix decides: anything not ending in xlsx, in any letter case, is read as CSV.
    if (info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
        dumpWorkbook(path, info.fileName(), out);
    } else {
        dumpCsv(path, info.fileName(), out);
    }
}
