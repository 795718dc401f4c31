/*
 * Draws the header's pictures with QPainter instead of loading images: a title band of outlined
 * gradient text, and a monitor emblem that can be painted into any painter or returned as a
 * pixmap.
 */
#include "widgets/HeaderPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace headerpictures {

QPixmap titleBand() {
    QPixmap pixmap(267, 26);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPixelSize(19);
    latin.setBold(true);
    latin.setItalic(true);
    QPainterPath path;
    // The text becomes a path so it can be outlined and then filled; the baseline sits at y 20 of
    // the 26-pixel band.
    path.addText(2, 20, latin, QStringLiteral("2010Parvex"));
    QFont han(QStringLiteral("宋体"));
    han.setPixelSize(17);
    han.setBold(true);
    path.addText(132, 20, han, QStringLiteral("IT产品参数大全"));

    QLinearGradient fill(0, 0, 0, 26);
    fill.setColorAt(0, QColor(24, 64, 160));
    fill.setColorAt(1, QColor(10, 30, 96));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.5));
    p.drawPath(path);
    // Filling after the stroke covers the pen's inner half, leaving a white rim around each
    // letter.
    p.fillPath(path, fill);
    return pixmap;
}

QPixmap screenEmblem() {
    QPixmap pixmap(101, 87);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paintScreenEmblem(p);
    return pixmap;
}

QRectF screenEmblemDrawing() {
    // Matches the drawing: the bezel starts at (8, 12) and is 85 wide, and the foot ends at y 79,
    // which is 67 below.
    return QRectF(8, 12, 85, 67);
}

void paintScreenEmblem(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);

    // Stand and foot.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 120, 140));
    p.drawRect(QRectF(44, 62, 13, 12));
    p.drawRoundedRect(QRectF(28, 73, 45, 6), 3, 3);

    // Bezel.
    QLinearGradient bezel(0, 12, 0, 64);
    bezel.setColorAt(0, QColor(70, 80, 100));
    bezel.setColorAt(1, QColor(30, 36, 48));
    p.setBrush(bezel);
    p.drawRoundedRect(QRectF(8, 12, 85, 52), 5, 5);

    // Screen with a little bar chart of parameters.
    QLinearGradient screen(0, 16, 0, 58);
    screen.setColorAt(0, QColor(150, 200, 255));
    screen.setColorAt(1, QColor(40, 100, 200));
    p.setBrush(screen);
    p.drawRect(QRectF(13, 17, 75, 41));
    p.setBrush(QColor(255, 255, 255, 210));
    const int heights[] = {12, 22, 17, 30, 25};
    for (int i = 0; i < 5; ++i) {
        // Bars stand on y 54, inside the screen that ends at 58, and are spaced 13 apart from x
        // 20.
        p.drawRect(QRectF(20 + i * 13, 54 - heights[i], 8, heights[i]));
    }
}

} // namespace headerpictures
