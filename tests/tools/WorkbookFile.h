#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes a small XLSX workbook as a spreadsheet program saves one, for the tests of its
// reading: the zip container with the workbook, its relations (the first sheet's target
// relative, the others' absolute), the shared strings and one part per sheet holding
// `rows` (the XML inside <sheetData>) after a dimension element when one is given.
struct SheetXml {
    QString name;
    QByteArray rows;
    QByteArray dimension = {};
};
void writeWorkbook(const QString& path, const QList<SheetXml>& sheets,
                   const QByteArray& sharedStrings = {});
