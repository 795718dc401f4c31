/*
 * Draws the comparison panel's small pictures at run time. Each function opens a Canvas, a
 * transparent square pixmap with an antialiased painter, and draws outlines in the shared ink with
 * coloured fills or green marks. It then calls done() to end the painter before the pixmap is
 * returned or wrapped in an icon.
 */
#include "widgets/PanelPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace panelpictures {
namespace {

// The outline colour shared by every picture.
const QColor kInk(40, 60, 120);

// A transparent square and a painter over it with smooth edges.
struct Canvas {
    explicit Canvas(int size) : pixmap(size, size) {
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    // The painter is ended first so that all drawing is finished on the pixmap before it leaves
    // the canvas.
    QPixmap done() {
        painter.end();
        return pixmap;
    }
    QPixmap pixmap;
    QPainter painter;
};

} // namespace

QIcon clearIcon() {
    Canvas c(16);
    QPainterPath eraser;
    eraser.moveTo(2, 10);
    eraser.lineTo(8, 3);
    eraser.lineTo(14, 8);
    eraser.lineTo(9, 14);
    eraser.lineTo(5, 14);
    eraser.closeSubpath();
    c.painter.fillPath(eraser, QColor(236, 120, 120));
    c.painter.setPen(QPen(kInk, 1));
    c.painter.drawPath(eraser);
    c.painter.drawLine(QPointF(5, 7), QPointF(11, 12));
    return QIcon(c.done());
}

QIcon fieldsIcon() {
    Canvas c(16);
    c.painter.setPen(QPen(kInk, 1));
    for (int row = 0; row < 3; ++row) {
        const int y = 2 + row * 5;
        // The half-pixel offsets put the 1-pixel lines on pixel centres, so antialiasing keeps
        // them sharp; the rows sit at y = 2, 7 and 12.
        c.painter.drawRect(QRectF(1.5, y + 0.5, 3, 3));
        c.painter.drawLine(QPointF(7, y + 2), QPointF(15, y + 2));
    }
    c.painter.setPen(QPen(QColor(30, 140, 60), 1.5));
    // The ticks go over the first and third boxes only, so the middle row stays unchecked.
    c.painter.drawPolyline(QPolygonF({{1.5, 3.5}, {3, 5}, {5.5, 1.5}}));
    c.painter.drawPolyline(QPolygonF({{1.5, 13.5}, {3, 15}, {5.5, 11.5}}));
    return QIcon(c.done());
}

QIcon differencesIcon() {
    Canvas c(16);
    c.painter.setPen(QPen(kInk, 1));
    c.painter.drawRect(QRectF(1.5, 1.5, 6, 13));
    c.painter.drawRect(QRectF(8.5, 1.5, 6, 13));
    // The yellow fill lies inside the right column only, which marks that column.
    c.painter.fillRect(QRectF(9, 6, 5, 4), QColor(255, 200, 60));
    return QIcon(c.done());
}

QIcon transposeIcon() {
    Canvas c(16);
    c.painter.setPen(QPen(kInk, 1));
    c.painter.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Both bands use the same fill and overlap in the top-left corner, inside the 1-pixel frame.
    c.painter.fillRect(QRectF(2, 2, 12, 3), QColor(170, 189, 247));
    c.painter.fillRect(QRectF(2, 2, 3, 12), QColor(170, 189, 247));
    c.painter.setPen(QPen(QColor(30, 140, 60), 1.5));
    // The green shaft runs from the centre to the bottom-right corner, and the polyline below
    // draws its arrowhead there.
    c.painter.drawPolyline(QPolygonF({{7.5, 7.5}, {12, 12}}));
    c.painter.drawPolyline(QPolygonF({{12, 8.5}, {12, 12}, {8.5, 12}}));
    return QIcon(c.done());
}

QPixmap closeMark() {
    // The close mark is 18 pixels rather than 16, and its cross uses a 2-pixel pen inset from the
    // frame.
    Canvas c(18);
    c.painter.setPen(QPen(kInk, 1));
    c.painter.drawRect(QRectF(1.5, 1.5, 15, 15));
    c.painter.setPen(QPen(kInk, 2));
    c.painter.drawLine(QPointF(5.5, 5.5), QPointF(12.5, 12.5));
    c.painter.drawLine(QPointF(12.5, 5.5), QPointF(5.5, 12.5));
    return c.done();
}

} // namespace panelpictures
