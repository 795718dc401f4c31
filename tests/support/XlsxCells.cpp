/*
 * Reads an XLSX file by running a Python script that uses openpyxl in a child process, and returns
 * the lines it prints. The workbook is loaded twice, once with its formulas and once with the
 * values saved in it, so each cell line can carry both.
 */
#include "tests/support/XlsxCells.h"

#include <QProcess>

namespace {

// Cells whose formula-side value is None or an empty string are skipped. Only columns with a width
// set are listed, sorted by their key. The merged line appears only when the sheet has merged
// ranges.
const char kReader[] = R"(
import sys, openpyxl
formulas = openpyxl.load_workbook(sys.argv[1])
values = openpyxl.load_workbook(sys.argv[1], data_only=True)
def text(v):
    return '' if v is None else str(v)
for sheet in formulas:
    saved = values[sheet.title]
    for row in sheet.iter_rows():
        for c in row:
            if c.value is None or c.value == '':
                continue
            print('%s!%s\t%s\t%s\t%s' % (sheet.title, c.coordinate, text(c.value),
                                         c.number_format, text(saved[c.coordinate].value)))
    widths = ['%s=%g' % (k, d.width) for k, d in sorted(sheet.column_dimensions.items())
              if d.width]
    print('%s widths\t%s' % (sheet.title, ' '.join(widths)))
    merged = [str(r) for r in sheet.merged_cells.ranges]
    if merged:
        print('%s merged\t%s' % (sheet.title, ' '.join(merged)))
)";

} // namespace

QStringList xlsxCells(const QString& path, QString* error) {
    QProcess python;
    // Debian's own Python, which has Debian's openpyxl.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kReader), path});
    // A run longer than 60 seconds and a nonzero exit both give an empty list. The error joins the
    // script's stderr with QProcess's own error text.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        if (error != nullptr) {
            *error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
        }
        return {};
    }
    // SkipEmptyParts drops empty lines, including the one after the final newline.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
