/*
 * Turns a data folder back into editable files. It reads the GBK category file and, for each leaf
 * kind that has a table in the database, writes a UTF-8 CSV with a BOM. Each CSV has display-name
 * headers and its rows in id order, without the id column. Then it writes the category lines as
 * the group file and copies the compat file byte for byte when it exists. The result counts the
 * kinds written and their products.
 */
#include "tools/CatalogueExport.h"

#include "fieldnames/FieldNameImpl.h"
#include "platform/db/ParamDb.h"
#include "platform/text/CsvLine.h"
#include "platform/text/GbkCodec.h"
#include "tools/CsvKindSource.h"
#include "tools/DataFileNames.h"
#include "tools/GroupFile.h"
#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// These are the UTF-8 byte-order-mark bytes, put before every text file written here.
const QByteArray kBom = "\xEF\xBB\xBF";

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ImportError({path, importtext::cannotRead(f.errorString())});
    }
    return f.readAll();
}

// Writes a file that is complete or absent: a failure leaves nothing behind.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush()) {
        // The reason is captured before remove, since removing the file replaces the error string.
        const QString reason = f.errorString();
        f.remove();
        throw ImportError({QString(), importtext::cannotWrite(path, reason)});
    }
}

// The leaves of the category file (entries the next line does not indent further).
QStringList leavesOf(const QStringList& lines) {
    // Tabs and spaces count alike, one level each, so "\t 显卡" is at level 2.
    const auto levelOf = [](const QString& line) {
        int level = 0;
        while (level < line.size() && (line[level] == QLatin1Char('\t') || line[level] == QLatin1Char(' '))) {
            ++level;
        }
        return level;
    };
    QStringList leaves;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int level = levelOf(lines[i]);
        // Worked example: for "产品", "\t显卡", "\t内存", 产品 is followed by a deeper line and is
        // skipped; 显卡 and 内存 are leaves. The last line is always a leaf, and each leaf is returned
        // without its indent.
        if (i + 1 == lines.size() || levelOf(lines[i + 1]) <= level) {
            leaves << lines[i].mid(level);
        }
    }
    return leaves;
}

// The CSV text of one kind; the number of its products in `products`.
QString kindCsv(ParamDb& db, const QString& kind, qint64& products) {
    QStringList columns;
    db.GetColumnNames(kind, columns);
    const TFieldNameImpl names;
    QStringList header;
    // The first column is dropped from the header, matching the row loop starting at column 1, so
    // the id never reaches the CSV.
    for (const QString& c : columns.mid(1)) {
        header << names.ToDisplayName(c);
    }
    QString out;
    out += csvLine(header);
    db.RunQuery(QStringLiteral("SELECT * FROM %1 ORDER BY \"id\"").arg(ParamDb::quoteIdentifier(kind)));
    QStringList row;
    for (; !db.Eof(); db.Next()) {
        row.clear();
        for (int c = 1; c < columns.size(); ++c) {
            const QByteArrayView bytes = db.FieldBytes(c);
            // Cells are stored as GBK bytes and decoded to text before CSV quoting.
            row << gbk::decode(bytes.data(), bytes.size());
        }
        out += csvLine(row);
        // products is taken by reference and adds up across all kinds into the result.
        ++products;
    }
    return out;
}

} // namespace

ExportResult exportCatalogue(const QString& dataDir, const QString& outFolder) {
    const QDir data(dataDir);
    const QStringList lines =
        splitLines(gbk::decode(readFile(data.filePath(QString::fromLatin1(kCategoryFileName)))));
    const QString database = data.filePath(QString::fromLatin1(kDatabaseFileName));
    if (!QFileInfo(database).isFile()) {
        // Both inputs are checked before the output folder is made, so a missing category file or
        // database leaves nothing created.
        throw ImportError({database, importtext::cannotRead(QStringLiteral("没有这个文件"))});
    }
    const QDir out(outFolder);
    if (!out.mkpath(QStringLiteral("."))) {
        throw ImportError({QString(), importtext::cannotWrite(outFolder, QStringLiteral("无法建立文件夹"))});
    }
    ExportResult result;
    ParamDb db;
    db.setDatabasePath(database);
    for (const QString& kind : leavesOf(lines)) {
        QStringList columns;
        db.GetColumnNames(kind, columns);
        // A leaf with no table (no columns) is skipped and not counted.
        if (columns.isEmpty()) {
            continue;
        }
        const QString csv = kindCsv(db, kind, result.products);
        writeFile(out.filePath(csvFileNameOfKind(kind)), kBom + csv.toUtf8());
        ++result.kinds;
    }
    // The category lines are rejoined with CRLF and a trailing CRLF whatever endings the source
    // had, then written as UTF-8 with a BOM.
    writeFile(out.filePath(kGroupFileName), kBom + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    const QString compat = data.filePath(QString::fromLatin1(kCompatFileName));
    if (QFileInfo(compat).isFile()) {
        writeFile(out.filePath(QString::fromLatin1(kCompatFileName)), readFile(compat));
    }
    return result;
}
