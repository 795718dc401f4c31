// The icons the package ships: the PNG files and the SVG file are the same drawing.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString iconDir() {
    return qEnvironmentVariable("PARVEX_PACKAGE_ROOT") +
           QStringLiteral("/usr/share/icons/hicolor/");
}

QImage renderSvg(int side) {
    QSvgRenderer svg(iconDir() + QStringLiteral("scalable/apps/parvex.svg"));
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (svg.isValid()) {
        QPainter p(&image);
        svg.render(&p);
    }
    return image;
}

// The mean difference of two images of one size, over all channels, from 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

TEST(ShippedIcon, PngAndSvgAreTheOneDrawing) {
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(side);
        const QImage png =
            QImage(iconDir() + QStringLiteral("%1x%1/apps/parvex.png").arg(side))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(png.size(), QSize(side, side));
        // The screen fills the middle; the corners stay clear.
        EXPECT_EQ(qAlpha(png.pixel(side / 2, side / 2)), 255);
        EXPECT_GT(qBlue(png.pixel(side / 2, side / 2)), qRed(png.pixel(side / 2, side / 2)));
        EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(png.pixel(side - 1, side - 1)), 0);
        EXPECT_LT(meanDifference(png, renderSvg(side)), 4.0);
    }
}

} // namespace
