// Writes the program's icon, the header's screen emblem, as PNG files of the given sizes
// and as one SVG file:
//   OUT/hicolor/<n>x<n>/apps/parvex.png and OUT/hicolor/scalable/apps/parvex.svg
// Usage: make_icons OUT SIZE...
#include "widgets/HeaderPictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Maps the emblem's drawing, centred, onto a square of `side` with a small margin.
void paintIcon(QPainter& p, qreal side) {
    const QRectF drawing = headerpictures::screenEmblemDrawing();
    // The square is the drawing's longer side plus 6%. A drawing 100 wide and 80 high gets a
    // 106-unit box, 3 units of margin on each side of its wider axis.
    const qreal box = std::max(drawing.width(), drawing.height()) * 1.06;
    const qreal scale = side / box;
    p.scale(scale, scale);
    // This runs after the scale, so it is in drawing units: the drawing's centre moves to the
    // box's centre.
    p.translate(box / 2 - drawing.center().x(), box / 2 - drawing.center().y());
    headerpictures::paintScreenEmblem(p);
}

bool writePng(const QString& root, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps the area outside the emblem clear in the PNG.
    image.fill(Qt::transparent);
    {
        // The painter ends with this block, so the image is finished before it is saved.
        QPainter p(&image);
        paintIcon(p, side);
    }
    // %2 is used twice. Root "out" and side 48 give "out/hicolor/48x48/apps".
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root, QString::number(side));
    return QDir().mkpath(dir) && image.save(dir + QStringLiteral("/parvex.png"), "PNG");
}

bool writeSvg(const QString& root) {
    const QString dir = root + QStringLiteral("/hicolor/scalable/apps");
    if (!QDir().mkpath(dir)) {
        return false;
    }
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/parvex.svg"));
    svg.setTitle(QStringLiteral("2010Parvex"));
    // The size and view box match the 256 passed to paintIcon, so the drawing fills the view box.
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRectF(0, 0, 256, 256));
    QPainter p;
    if (!p.begin(&svg)) {
        return false;
    }
    paintIcon(p, 256);
    return p.end();
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set before QGuiApplication exists, so the tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fputs("usage: make_icons OUT SIZE...\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        // atoi gives 0 for text that is not a number, which the side <= 0 test rejects. The first
        // bad size stops the run with exit code 1, leaving the files already written.
        const int side = std::atoi(argv[i]);
        if (side <= 0 || !writePng(root, side)) {
            std::fprintf(stderr, "make_icons: cannot write the icon of size %s\n", argv[i]);
            return 1;
        }
    }
    if (!writeSvg(root)) {
        std::fputs("make_icons: cannot write the SVG icon\n", stderr);
        return 1;
    }
    return 0;
}
