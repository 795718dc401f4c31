#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Gives `window` the outer size `outer`: the frame's own margins (none before the window
// manager has framed it) are taken off the inner size. A window the user cannot size keeps a
// fixed size: the new one.
void setOuterSize(QWidget* window, const QSize& outer);
// Places `window` so that its outer frame covers `outer`.
void setOuterGeometry(QWidget* window, const QRect& outer);

// The screen that holds `window` (the primary screen before it has one).
QScreen* screenOf(const QWidget* window);

// `outer` moved, then narrowed or lowered if it is larger, so that it lies wholly within
// `area`.
QRect keptWithin(const QRect& outer, const QRect& area);

// Keeps a shown window wholly on the screen that holds it (its available part), by
// keptWithin. Where the platform places windows itself (Wayland), the window is only made
// smaller when it is larger than the screen.
void keepOnScreen(QWidget* window);
