/*
 * Sends a finished PDF file to a CUPS printer as one job, with the copy count, an optional page
 * range and the document format passed as job options.
 */
#include "platform/print/CupsPrinting.h"

#include "platform/text/ErrorTexts.h"

#include <cups/cups.h>

#include <QFile>

#include <stdexcept>

namespace cupsprinting {

int printFile(const QString& printer, const QString& pdfFile, const QString& title,
              const JobOptions& options) {
    cups_option_t* cupsOptions = nullptr;
    int count = 0;
    count = cupsAddOption("copies", QByteArray::number(options.copies).constData(), count,
                          &cupsOptions);
    // A page range is sent only when firstPage is positive; pages 3 to 5 become "3-5".
    if (options.firstPage > 0) {
        const QByteArray range = QByteArray::number(options.firstPage) + '-' +
                                 QByteArray::number(options.lastPage);
        count = cupsAddOption("page-ranges", range.constData(), count, &cupsOptions);
    }
    count = cupsAddOption("document-format", "application/pdf", count, &cupsOptions);
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(),
                                   QFile::encodeName(pdfFile).constData(),
                                   title.toUtf8().constData(), count, cupsOptions);
    // The options are freed before the job number is checked, so the failure path does not leak
    // them.
    cupsFreeOptions(count, cupsOptions);
    if (job == 0) {
        throw std::runtime_error(
            errortext::printerRefused(printer, QString::fromUtf8(cupsLastErrorString()))
                .toStdString());
    }
    return job;
}

} // namespace cupsprinting
