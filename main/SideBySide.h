#pragma once

#include <QRect>
#include <QSize>

// The main window (700 × 600) with the configuration list window (300 × 600) to its right,
// the pair centred on a screen of `screen` size (each halving drops its remainder toward
// zero). On a screen narrower than the pair both stay wholly on it: the main window at its
// left edge, the list window at its right edge, over part of the main window; on a screen
// lower than 600 both are as high as the screen. Outer window measures.
struct SideBySide {
    QRect main;
    QRect list;
};

// `listExtra` widens the list window (for its quote).
SideBySide sideBySide(const QSize& screen, int listExtra = 0);
