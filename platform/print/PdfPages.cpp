/*
 * Wraps qpdf to read a PDF's page sizes and to lay one PDF's pages over another's, working on
 * files given by name.
 */
#include "platform/print/PdfPages.h"

// qpdf 11 without its deprecated PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFJob.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <QFile>

namespace pdfpages {

namespace {

// Gives the name in the local 8-bit file name encoding, which is what qpdf's file-name functions
// take.
std::string localPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

} // namespace

QList<QSizeF> pageSizes(const QString& file) {
    QPDF pdf;
    pdf.processFile(localPath(file).c_str());
    QList<QSizeF> sizes;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
        // Width and height are the MediaBox's own. For example, llx 0 and urx 595 give a width of
        // 595 points.
        const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
        sizes.append(QSizeF(box.urx - box.llx, box.ury - box.lly));
    }
    return sizes;
}

void overlay(const QString& base, const QString& layer, const QString& output) {
    QPDFJob job;
    job.setMessagePrefix("parvex");
    job.config()
        ->inputFile(localPath(base))
        ->outputFile(localPath(output))
        ->overlay()
        ->file(localPath(layer))
        ->endUnderlayOverlay()
        ->checkConfiguration();
    // checkConfiguration has already thrown if the setup was incomplete; run reads both inputs and
    // writes the output.
    job.run();
}

} // namespace pdfpages
