/*
 * Sizes and places windows by their outer frame and keeps shown windows within the available area
 * of their screen. keepOnScreen fits the frame with keptWithin, then applies the result through
 * the outer-size setters; where the platform places windows itself, it only resizes.
 */
#include "widgets/ScreenPlacement.h"

#include "widgets/WindowRestore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void setOuterSize(QWidget* window, const QSize& outer) {
    const QSize margins = window->frameGeometry().size() - window->geometry().size();
    const QSize inner = outer - margins;
    // Equal minimum and maximum sizes mark a fixed-size window, and resize() would stay held to
    // those old limits.
    if (window->minimumSize() == window->maximumSize()) {
        window->setFixedSize(inner);
    } else {
        window->resize(inner);
    }
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    setOuterSize(window, outer.size());
    window->move(outer.topLeft());
}

QScreen* screenOf(const QWidget* window) {
    return window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
}

QRect keptWithin(const QRect& outer, const QRect& area) {
    const int width = std::min(outer.width(), area.width());
    const int height = std::min(outer.height(), area.height());
    // For example, with an area at left 0 and width 1920, a window at left 1800 with width 400 is
    // clamped to 1920 - 400 = 1520.
    const int left = std::clamp(outer.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(outer.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

void keepOnScreen(QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (screen == nullptr || !window->isVisible()) {
        return;
    }
    const QRect outer = window->frameGeometry();
    const QRect kept = keptWithin(outer, screen->availableGeometry());
    if (kept == outer) {
        return;
    }
    if (platformPlacesWindows()) {
        setOuterSize(window, kept.size());
    } else {
        setOuterGeometry(window, kept);
    }
}
