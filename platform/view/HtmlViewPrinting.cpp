/*
 * Prints the view's document synchronously. HtmlView::print runs a print dialog on an A4 QPrinter
 * and has the engine write the page to a PDF in a temporary directory. It then lays a
 * header-and-footer PDF over those pages, and copies the result to the chosen file or sends it to
 * the named printer through cupsprinting. printToPdf is the blocking step: it listens for the
 * engine's pdfPrintingFinished, starts the engine's printToPdf, and waits until the answer for its
 * own file arrives or the renderer's crash count changes. Failures travel as exceptions; a false
 * return means only that the dialog was declined.
 */
#include "platform/view/HtmlViewImpl.h"

#include "platform/print/CupsPrinting.h"
#include "platform/text/ErrorTexts.h"
#include "platform/print/HeaderFooterLayer.h"
#include "platform/print/PageSetup.h"
#include "platform/print/PdfPages.h"

#include <QDate>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEngineView>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The engine's pages keep 15 mm on every side; the header and footer stand in the top and
// bottom margins.
QPageLayout documentLayout(const QPrinter& printer) {
    // Only the size and orientation come from the dialog. Any margins the user set are replaced,
    // so the engine's pages always leave the 15 mm bands that the header and footer are drawn
    // into.
    return QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

void replaceFile(const QString& from, const QString& to) {
    // The target is removed first because QFile::copy does not overwrite an existing file; a
    // failed remove is not checked and shows up as the copy's failure.
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        throw std::runtime_error(errortext::pdfFailed(to).toStdString());
    }
}

cupsprinting::JobOptions jobOptions(const QPrinter& printer) {
    cupsprinting::JobOptions options;
    // A copy count below 1 becomes 1.
    options.copies = std::max(1, printer.copyCount());
    // Page limits are set only for an explicit range starting at page 1 or later; otherwise the
    // JobOptions defaults stay. A toPage below fromPage is raised to it, e.g. from 5 to 3 prints
    // pages 5 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        options.firstPage = printer.fromPage();
        options.lastPage = std::max(printer.fromPage(), printer.toPage());
    }
    return options;
}

} // namespace

bool HtmlView::print() {
    requireHtmlDocument();
    // A4 is set before the dialog, so the dialog opens with it unless the user picks another size.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    bool accepted = false;
    // A dialog set through setPrintDialog takes the place of QPrintDialog; it fills in the printer
    // and returns whether to go on.
    if (d->printDialog) {
        accepted = d->printDialog(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;

    // The page header and footer are read now, as the user's settings stand for this print.
    const pagesetup::HeaderFooter codes = pagesetup::read();
    pagesetup::PageFields fields;
    fields.address = d->page->url().toString();
    const QString title = evaluate(QStringLiteral("return document.title;")).toString();
    // A document without a title is named by its address, both in the header fields and as the
    // printer job's name.
    fields.title = title.isEmpty() ? fields.address : title;
    fields.date = QDate::currentDate();

    // The three PDFs below live here and are deleted with the directory when print returns,
    // whether normally or by exception.
    QTemporaryDir work;
    if (!work.isValid()) {
        throw std::runtime_error(errortext::fileNotWritten(work.path(), work.errorString())
                                     .toStdString());
    }
    const QString document = work.filePath(QStringLiteral("document.pdf"));
    const QString layer = work.filePath(QStringLiteral("header-footer.pdf"));
    const QString printout = work.filePath(QStringLiteral("printout.pdf"));
    // Blocks until the engine's PDF is written, and throws if it is not.
    printToPdf(document, documentLayout(printer));
    try {
        // The layer is built from the rendered PDF's page sizes, so it has one matching page per
        // document page. Any std::exception from either step is rethrown as an HtmlError naming
        // the header and footer.
        writeHeaderFooterLayer(layer, pdfpages::pageSizes(document), codes, fields);
        pdfpages::overlay(document, layer, printout);
    } catch (const std::exception& error) {
        throw HtmlError(
            errortext::pageHeaderFooterFailed(QString::fromUtf8(error.what())).toStdString());
    }

    // Printing to a file copies the finished PDF to the chosen name; otherwise it goes to the
    // printer by name, with the title as the job name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        replaceFile(printout, printer.outputFileName());
    } else {
        cupsprinting::printFile(printer.printerName(), printout, fields.title,
                                jobOptions(printer));
    }
    return true;
}

void HtmlView::setPrintDialog(PrintDialog dialog) {
    d->printDialog = std::move(dialog);
}

void HtmlView::printToPdf(const QString& filePath) {
    // Without a dialog the page is A4 portrait, with the same 15 mm margins as a print.
    printToPdf(filePath, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

void HtmlView::printToPdf(const QString& filePath, const QPageLayout& layout) {
    requireHtmlDocument();
    // Shared because the slot holds a copy that can outlive this call. While empty there is no
    // answer yet; otherwise it holds the engine's success flag.
    auto finished = std::make_shared<std::optional<bool>>();
    const QMetaObject::Connection connection =
        connect(d->page, &QWebEnginePage::pdfPrintingFinished, this,
                [this, finished, filePath](const QString& path, bool success) {
                    // The signal comes for every PDF the page writes; only the one for this file
                    // counts.
                    if (path != filePath)
                        return;
                    *finished = success;
                    d->wakeAll();
                });
    // The crash count is read before starting, so a renderer that ends during the wait shows as a
    // change and ends the wait early.
    const int crashes = d->crashCount;
    d->page->printToPdf(filePath, layout);
    // The wait ends on an answer for this file, on a renderer crash, or after d->printTimeout;
    // which of them happened is sorted out below.
    d->waitUntil([&] { return finished->has_value() || d->crashCount != crashes; },
                 d->printTimeout);
    // A crash is checked first, so its error is reported rather than a missing answer.
    d->throwIfRendererEnded(crashes, errortext::printing());
    if (!finished->has_value()) {
        throw HtmlError(errortext::pdfNotFinished(filePath, d->printTimeout).toStdString());
    }
    disconnect(connection);
    // The engine answered for this file but reported a failure.
    if (!**finished) {
        throw HtmlError(errortext::pdfFailed(filePath).toStdString());
    }
}
