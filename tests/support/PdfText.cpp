/*
 * Runs pdftotext on the file and splits its standard output into pages at form feeds.
 */
#include "tests/support/PdfText.h"

#include <QProcess>

QStringList pdfPageTexts(const QString& file) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                   QStringLiteral("UTF-8"), file,
                                                   QStringLiteral("-")});
    // A process that cannot start, runs longer than 60 s or exits non-zero gives an empty list.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed: the last piece is empty.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}
