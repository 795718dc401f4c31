/*
 * Prints the document of an HtmlView to a printer or to an A4 PDF, and turns the engine's
 * asynchronous finish signals into blocking calls. Each method first connects to the finish signal
 * and then starts the job. It waits in d->waitUntil until the handler stores a result, the
 * renderer's crash count changes, or d->printTimeout runs out. A renderer crash, a timeout or a
 * failed job is thrown as HtmlError.
 */
#include "HtmlViewImpl.h"

#include "ErrorTexts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEngineView>

#include <memory>
#include <optional>

bool HtmlView::print() {
    requireHtmlDocument();
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    bool accepted = false;
    if (d->printDialog) {
        // A dialog set with setPrintDialog is asked in place of a QPrintDialog. A false answer
        // returns before any job starts.
        accepted = d->printDialog(*printer);
    } else {
        QPrintDialog dialog(printer.get(), this);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted)
        return false;

    // Shared with the handler so it survives this call. While empty, the job has not finished;
    // once it holds a value, that value is the job's success flag.
    auto finished = std::make_shared<std::optional<bool>>();
    // The printer lives until the engine is done with it, even after a wait ran out.
    QMetaObject::Connection connection = connect(d->view, &QWebEngineView::printFinished, this,
                                                 [this, finished, printer](bool success) {
                                                     *finished = success;
                                                     d->wakeAll();
                                                 });
    // The crash count is taken before the job starts, so a renderer crash during printing ends the
    // wait at once instead of after the timeout.
    const int crashes = d->crashCount;
    d->view->print(printer.get());
    d->waitUntil([&] { return finished->has_value() || d->crashCount != crashes; },
                 d->printTimeout);
    d->throwIfRendererEnded(crashes, errortext::printing());
    // On a timeout the connection is left in place, so a late printFinished still writes into the
    // shared flag and wakes the view.
    if (!finished->has_value()) {
        throw HtmlError(errortext::printingNotFinished(d->printTimeout).toStdString());
    }
    disconnect(connection);
    // The first dereference goes through the shared pointer and the second reads the optional's
    // success flag.
    if (!**finished)
        throw HtmlError(errortext::printingFailed().toStdString());
    return true;
}

void HtmlView::setPrintDialog(PrintDialog dialog) {
    d->printDialog = std::move(dialog);
}

void HtmlView::printToPdf(const QString& filePath) {
    requireHtmlDocument();
    auto finished = std::make_shared<std::optional<bool>>();
    const QMetaObject::Connection connection =
        connect(d->page, &QWebEnginePage::pdfPrintingFinished, this,
                [this, finished, filePath](const QString& path, bool success) {
                    // A finish reported for another file path belongs to a different printToPdf
                    // call and is ignored.
                    if (path != filePath)
                        return;
                    *finished = success;
                    d->wakeAll();
                });
    // The PDF is always A4 portrait with 15 mm margins on every side.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                             QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const int crashes = d->crashCount;
    d->page->printToPdf(filePath, layout);
    d->waitUntil([&] { return finished->has_value() || d->crashCount != crashes; },
                 d->printTimeout);
    d->throwIfRendererEnded(crashes, errortext::printing());
    if (!finished->has_value()) {
        throw HtmlError(errortext::pdfNotFinished(filePath, d->printTimeout).toStdString());
    }
    disconnect(connection);
    if (!**finished) {
        throw HtmlError(errortext::pdfFailed(filePath).toStdString());
    }
}
