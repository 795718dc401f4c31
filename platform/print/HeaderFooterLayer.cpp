/*
 * Draws a transparent PDF layer holding each page's expanded header and footer, one layer page per
 * given size. Before each page is drawn, the page number and the page count go into the copied
 * fields, and pagesetup::expand turns the codes into left, centre and right text. That text is
 * painted into bands placed in device dots, converted from the millimetre constants. The writer's
 * layout is set before each new page, so every layer page has the size of its document page.
 */
#include "platform/print/HeaderFooterLayer.h"

#include "platform/text/ErrorTexts.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <stdexcept>

namespace {

// The header and the footer stand in the page's top and bottom margins: 15 mm from the
// side edges, in a band 5 to 13 mm from the top or the bottom edge.
constexpr double kSideMm = 15.0;
constexpr double kEdgeMm = 5.0;
constexpr double kBandMm = 8.0;
constexpr double kFontPoints = 9.0;

// All three parts go into the same band with different alignments, and each is held to a single
// line.
void drawLine(QPainter& painter, const QRectF& band, const pagesetup::Line& line) {
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.left);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                     line.centre);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, line.right);
}

// Zero margins put the painter's origin at the paper corner, so the millimetre offsets are
// measured from the page edge.
QPageLayout layoutOf(const QSizeF& points) {
    return QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF());
}

} // namespace

void writeHeaderFooterLayer(const QString& file, const QList<QSizeF>& pageSizes,
                            const pagesetup::HeaderFooter& codes, pagesetup::PageFields fields) {
    // With no sizes there is no first page to take the writer's layout from.
    if (pageSizes.isEmpty()) {
        throw std::runtime_error(errortext::pageHeaderFooterFailed(file).toStdString());
    }
    QPdfWriter writer(file);
    writer.setCreator(QStringLiteral("2010Parvex"));
    writer.setPageLayout(layoutOf(pageSizes.first()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw std::runtime_error(
            errortext::fileNotWritten(file, QStringLiteral("QPdfWriter")).toStdString());
    }
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(kFontPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Painter coordinates are device dots at the writer's resolution: at 1200 dpi, 1 mm is about
    // 47.24 dots.
    const double dotsPerMm = writer.resolution() / 25.4;
    fields.pages = int(pageSizes.size());
    for (int i = 0; i < pageSizes.size(); ++i) {
        // The first page exists once the painter has begun, so only later pages need newPage.
        // Their layout is set before newPage so that the new page takes that size.
        if (i > 0) {
            writer.setPageLayout(layoutOf(pageSizes[i]));
            writer.newPage();
        }
        fields.page = i + 1;
        // Converts points to millimetres: an A4 width of 595 pt gives 595 / 72 × 25.4 ≈ 209.9 mm.
        const double width = pageSizes[i].width() / 72.0 * 25.4;
        const double height = pageSizes[i].height() / 72.0 * 25.4;
        const auto band = [&](double topMm) {
            return QRectF(kSideMm * dotsPerMm, topMm * dotsPerMm,
                          (width - 2 * kSideMm) * dotsPerMm, kBandMm * dotsPerMm);
        };
        drawLine(painter, band(kEdgeMm), pagesetup::expand(codes.header, fields));
        // Top of the footer band: an A4 height of 842 pt ≈ 297.0 mm gives 297.0 − 5 − 8 = 284.0
        // mm.
        drawLine(painter, band(height - kEdgeMm - kBandMm),
                 pagesetup::expand(codes.footer, fields));
    }
    // end reports whether the PDF was finished; a failure here means the file is incomplete.
    if (!painter.end()) {
        throw std::runtime_error(
            errortext::fileNotWritten(file, QStringLiteral("QPdfWriter")).toStdString());
    }
}
