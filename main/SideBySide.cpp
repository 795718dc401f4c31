#include "main/SideBySide.h"

#include <algorithm>

SideBySide sideBySide(const QSize& screen, int listExtra) {
    constexpr int kMainWidth = 700;
    constexpr int kHeight = 600;
    const int mainWidth = std::min(kMainWidth, screen.width());
    const int listWidth = std::min(300 + listExtra, screen.width());
    const int height = std::min(kHeight, screen.height());
    const int top = std::max(0, (screen.height() - kHeight) / 2);
    if (mainWidth + listWidth > screen.width()) {
        return {QRect(0, top, mainWidth, height),
                QRect(screen.width() - listWidth, top, listWidth, height)};
    }
    const int mainLeft = (screen.width() - (listWidth + mainWidth)) / 2;
    return {QRect(mainLeft, top, mainWidth, height),
            QRect(mainLeft + mainWidth, top, listWidth, height)};
}
