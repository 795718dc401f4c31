// A window kept wholly on its screen: moved first, made smaller only when it is larger than
// the screen; shown on the test's screen of 1366 × 768.
#include "widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ScreenPlacement, KeptWithinMovesThenShrinks) {
    const QRect screen(0, 0, 1366, 768);
    const QRect second(1366, 0, 1024, 768);
    const struct {
        QRect outer, area, kept;
    } cases[] = {
        {{183, 84, 700, 600}, screen, {183, 84, 700, 600}},
        // The quote's widening: off the right edge, moved left.
        {{883, 84, 600, 600}, screen, {766, 84, 600, 600}},
        {{-100, -20, 700, 600}, screen, {0, 0, 700, 600}},
        {{900, 500, 300, 600}, screen, {900, 168, 300, 600}},
        // Larger than the screen: at its edge, as large as it.
        {{300, 0, 1500, 900}, screen, {0, 0, 1366, 768}},
        {{2000, 84, 600, 600}, second, {1790, 84, 600, 600}},
        {{100, 84, 600, 600}, second, {1366, 84, 600, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keptWithin(c.outer, c.area), c.kept)
            << c.outer.x() << "," << c.outer.y() << " " << c.outer.width() << "x"
            << c.outer.height();
    }
}

TEST(ScreenPlacement, AWindowOffItsScreenIsMovedOntoIt) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    QWidget window;
    window.setFixedSize(600, 400);
    window.move(1000, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    keepOnScreen(&window);
    EXPECT_EQ(window.frameGeometry(), QRect(766, 368, 600, 400));
    // Wider than the screen: narrowed to it, and still of fixed size.
    window.setFixedSize(1500, 400);
    keepOnScreen(&window);
    EXPECT_EQ(window.frameGeometry(), QRect(0, 368, 1366, 400));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

} // namespace
