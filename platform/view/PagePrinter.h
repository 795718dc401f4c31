#pragma once

#include "platform/view/HtmlView.h"

#include <QObject>
#include <QString>

#include <functional>

class QPageLayout;

namespace htmlview {

class ViewPage;

// The print command of an HtmlView and its PDF output (see HtmlView::print and
// HtmlView::printToPdf): the print dialog, the page header and footer laid over the
// engine's pages, and the bounded wait for the engine's PDF.
class PagePrinter : public QObject {
    Q_OBJECT
public:
    using PrintDialog = HtmlView::PrintDialog;
    using PrintDone = HtmlView::PrintDone;

    // Prints what `view` shows in `page`; the dialog belongs to `view`.
    PagePrinter(HtmlView& view, ViewPage& page);

    void print(PrintDone done);
    void printToPdf(const QString& filePath, const QPageLayout& layout,
                    std::function<void(const QString& error)> done);

    void setPrintDialog(PrintDialog dialog);
    void setPrintTimeout(int milliseconds);

private:
    HtmlView& view_;
    ViewPage& page_;
    PrintDialog printDialog_;
    int printTimeout_ = 600000;
};

} // namespace htmlview
