/*
 * Prints a view's document without blocking. print gathers the dialog's choices into a shared
 * PrintJob and posts a script for the document title. It then asks printToPdf for the engine's
 * PDF, and only in that last callback lays the header and footer over it and delivers it. Every
 * callback holds the job through a shared_ptr, so the job and its temporary directory live until
 * the last callback has run. printToPdf ends once, on the first of three events: the PDF answer
 * for its file, a renderer end, or its timer. A print ends in done(true, empty) or done(false,
 * text).
 */
#include "platform/view/PagePrinter.h"

#include "platform/print/CupsPrinting.h"
#include "platform/print/HeaderFooterLayer.h"
#include "platform/print/PageSetup.h"
#include "platform/print/PdfPages.h"
#include "platform/text/ErrorTexts.h"
#include "platform/view/ViewPage.h"

#include <QDate>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace htmlview {

namespace {

// The engine's pages keep 15 mm on every side; the header and footer stand in the top and
// bottom margins.
QPageLayout documentLayout(const QPrinter& printer) {
    // Size and orientation follow the dialog, but the margins are always 15 mm, whatever the user
    // chose.
    return QPageLayout(printer.pageLayout().pageSize(), printer.pageLayout().orientation(),
                       QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

void replaceFile(const QString& from, const QString& to) {
    // QFile::copy will not overwrite an existing target, so the old file is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) {
        throw std::runtime_error(errortext::pdfFailed(to).toStdString());
    }
}

cupsprinting::JobOptions jobOptions(const QPrinter& printer) {
    cupsprinting::JobOptions options;
    // Copies below 1 become 1.
    options.copies = std::max(1, printer.copyCount());
    // A range is passed only when it starts at page 1 or later; a reversed range such as 5 to 3
    // becomes 5 to 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        options.firstPage = printer.fromPage();
        options.lastPage = std::max(printer.fromPage(), printer.toPage());
    }
    return options;
}

// One print in progress, from the dialog to the printout.
struct PrintJob {
    QPrinter printer{QPrinter::HighResolution};
    pagesetup::HeaderFooter codes;
    pagesetup::PageFields fields;
    QTemporaryDir work;
    HtmlView::PrintDone done;
    // The view's renderer-end count when the job started; a different count later means the page
    // being printed is gone.
    int rendererEnds = 0;

    QString file(const char* name) const { return work.filePath(QString::fromLatin1(name)); }
};

// The engine's pages with the header and footer laid over them, to the file or printer the
// dialog chose.
void deliver(const PrintJob& job) {
    const QString document = job.file("document.pdf");
    const QString layer = job.file("header-footer.pdf");
    const QString printout = job.file("printout.pdf");
    try {
        // Runs inside the PDF callback. Failures of the layer or the overlay are rethrown as
        // HtmlError, while those of replaceFile and printFile pass through as they are; the caller
        // turns either into a failed done.
        writeHeaderFooterLayer(layer, pdfpages::pageSizes(document), job.codes, job.fields);
        pdfpages::overlay(document, layer, printout);
    } catch (const std::exception& error) {
        throw HtmlError(
            errortext::pageHeaderFooterFailed(QString::fromUtf8(error.what())).toStdString());
    }
    if (job.printer.outputFormat() == QPrinter::PdfFormat) {
        replaceFile(printout, job.printer.outputFileName());
    } else {
        cupsprinting::printFile(job.printer.printerName(), printout, job.fields.title,
                                jobOptions(job.printer));
    }
}

} // namespace

PagePrinter::PagePrinter(HtmlView& view, ViewPage& page) : view_(view), page_(page) {}

void PagePrinter::setPrintDialog(PrintDialog dialog) {
    printDialog_ = std::move(dialog);
}

// In milliseconds; it bounds each wait for the engine's PDF from the moment it is asked for.
void PagePrinter::setPrintTimeout(int milliseconds) {
    printTimeout_ = milliseconds;
}

void PagePrinter::print(PrintDone done) {
    // A readyState of 0 counts as no HTML document, and done reports it at once, before any dialog
    // appears.
    if (view_.readyState() == 0) {
        done(false, QStringLiteral("It's not html document"));
        return;
    }
    auto job = std::make_shared<PrintJob>();
    job->printer.setPageSize(QPageSize(QPageSize::A4));
    bool accepted = false;
    if (printDialog_) {
        accepted = printDialog_(job->printer);
    } else {
        QPrintDialog dialog(&job->printer, &view_);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) {
        // A declined dialog ends with false and an empty error text.
        done(false, QString());
        return;
    }
    // The page header and footer are read now, as the user's settings stand for this print.
    job->codes = pagesetup::read();
    job->fields.address = page_.page()->url().toString();
    job->fields.date = QDate::currentDate();
    // Taken before the first asynchronous step, so each later callback can tell whether a renderer
    // has ended since.
    job->rendererEnds = page_.rendererEnds();
    job->done = std::move(done);
    // A renderer that ends on the way takes the page to print with it: the print ends, with
    // nothing to tell (the view tells of the renderer itself).
    const auto fail = [this, job](const QString& error) {
        // If a renderer ended meanwhile, the error text is emptied; e.g. a PDF timeout after a
        // crash gives false with no text.
        job->done(false, page_.rendererEnds() != job->rendererEnds ? QString() : error);
    };
    view_.post(QStringLiteral("return document.title;"), {},
               [this, job, fail](const QVariant& title, const QString& error) {
                   // The count check also catches a title answer that arrives without an error
                   // after a renderer end.
                   if (!error.isEmpty() || page_.rendererEnds() != job->rendererEnds) {
                       fail(error);
                       return;
                   }
                   job->fields.title =
                       title.toString().isEmpty() ? job->fields.address : title.toString();
                   // The temporary directory is checked before the engine is asked to write into
                   // it.
                   if (!job->work.isValid()) {
                       fail(errortext::fileNotWritten(job->work.path(), job->work.errorString()));
                       return;
                   }
                   printToPdf(job->file("document.pdf"), documentLayout(job->printer),
                              [job, fail](const QString& pdfError) {
                                  if (!pdfError.isEmpty()) {
                                      fail(pdfError);
                                      return;
                                  }
                                  try {
                                      // deliver may throw from the overlay, the file copy or the
                                      // printer submission; each becomes a failed done rather than
                                      // escaping the callback.
                                      deliver(*job);
                                  } catch (const std::exception& e) {
                                      fail(QString::fromUtf8(e.what()));
                                      return;
                                  }
                                  job->done(true, QString());
                              });
               });
}

void PagePrinter::printToPdf(const QString& filePath, const QPageLayout& layout,
                             std::function<void(const QString& error)> done) {
    // State shared by the three handlers below; ended lets only the first of them finish the
    // watch.
    struct Watch {
        bool ended = false;
        QMetaObject::Connection finished;
        QMetaObject::Connection crashed;
        QTimer* timer = nullptr;
    };
    auto watch = std::make_shared<Watch>();
    const auto end = [watch, done](const QString& error) {
        // std::exchange sets ended and returns its old value, so a later event returns here, e.g.
        // a timeout that fires after the PDF answer.
        if (std::exchange(watch->ended, true))
            return;
        QObject::disconnect(watch->finished);
        QObject::disconnect(watch->crashed);
        // deleteLater rather than delete, because end may be running inside this timer's own
        // timeout signal.
        watch->timer->deleteLater();
        done(error);
    };
    // Parented to this PagePrinter, so the timer also goes when the printer does.
    watch->timer = new QTimer(this);
    watch->timer->setSingleShot(true);
    connect(watch->timer, &QTimer::timeout, this,
            [this, end, filePath] { end(errortext::pdfNotFinished(filePath, printTimeout_)); });
    // The page's word on the file; a page replaced when its renderer ended says nothing more.
    watch->finished = connect(&page_, &ViewPage::pdfPrintingFinished, this,
                              [end, filePath](const QString& path, bool success) {
                                  // Answers for other files are ignored, because the page reports
                                  // every PDF it writes.
                                  if (path == filePath)
                                      end(success ? QString() : errortext::pdfFailed(filePath));
                              });
    // The view tells of a renderer's end from the event loop, after the posts it answered.
    watch->crashed = connect(&view_, &HtmlView::rendererEnded, this,
                             [end] { end(errortext::rendererEnded(errortext::printing())); });
    // The timer starts before the engine is asked, so the bound covers the whole write.
    watch->timer->start(printTimeout_);
    // All three handlers are connected before this call, so no answer can come before they are
    // listening.
    page_.page()->printToPdf(filePath, layout);
}

} // namespace htmlview
