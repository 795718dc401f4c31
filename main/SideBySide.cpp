#include "main/SideBySide.h"

SideBySide sideBySide(const QSize& screen, int listExtra) {
    constexpr int kMainWidth = 700;
    const int kListWidth = 300 + listExtra;
    constexpr int kHeight = 600;
    const int mainLeft = (screen.width() - (kListWidth + kMainWidth)) / 2;
    const int top = (screen.height() - kHeight) / 2;
    return {QRect(mainLeft, top, kMainWidth, kHeight),
            QRect(mainLeft + kMainWidth, top, kListWidth, kHeight)};
}
