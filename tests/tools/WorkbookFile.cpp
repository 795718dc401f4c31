/*
 * Builds a minimal XLSX zip for the import tests. Each sheet becomes its own worksheet part and is
 * listed in workbook.xml, with a relationship mapping its rId to that part. Sheet i is numbered
 * i+1 throughout. The workbook and relations texts are built up during the sheet loop and written
 * after it. A sharedStrings part is written only when shared strings are given.
 */
#include "tests/tools/WorkbookFile.h"

#include <quazip.h>
#include <quazipfile.h>

#include <stdexcept>

namespace {

const QByteArray kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const QByteArray kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

void add(QuaZip& zip, const QString& name, const QByteArray& bytes) {
    QuaZipFile file(&zip);
    // A failed open or a short write throws and names the part, so a bad fixture stops the test
    // early.
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write the workbook part " + name.toStdString());
    }
    file.close();
}

QByteArray escaped(const QString& text) {
    // The escaping covers the quote character too, so a sheet name can sit inside a double-quoted
    // attribute.
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

void writeWorkbook(const QString& path, const QList<SheetXml>& sheets, const QByteArray& sharedStrings) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate)) {
        throw std::runtime_error("cannot make " + path.toStdString());
    }
    QByteArray workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + kMain +
                          "\" xmlns:r=\"" + kRelations + "\"><sheets>";
    QByteArray relations = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\""
                           "http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // For the first sheet (i = 0), n is "1": it gets sheetId 1, rId1 and sheet1.xml.
        const QByteArray n = QByteArray::number(i + 1);
        workbook += "<sheet name=\"" + escaped(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        relations += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRelations + "/worksheet\" Target=\"" +
                     (i == 0 ? QByteArray() : QByteArray("/xl/")) + "worksheets/sheet" + n + ".xml\"/>";
        QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + kMain + "\">";
        if (!sheets[i].dimension.isEmpty()) {
            sheet += "<dimension ref=\"" + sheets[i].dimension + "\"/>";
        }
        // The rows are inserted unchanged, so the caller must supply well-formed cell XML.
        sheet += "<sheetData>" + sheets[i].rows + "</sheetData></worksheet>";
        add(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), sheet);
    }
    add(zip, QStringLiteral("xl/workbook.xml"), workbook + "</sheets></workbook>");
    add(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), relations + "</Relationships>");
    // Shared string items are wrapped in sst without count attributes; with none given, no
    // sharedStrings part exists at all.
    if (!sharedStrings.isEmpty()) {
        add(zip, QStringLiteral("xl/sharedStrings.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + kMain + "\">" + sharedStrings + "</sst>");
    }
    zip.close();
}
