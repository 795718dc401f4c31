#pragma once

#include <QRect>
#include <QSize>

// The main window (700 × 600) with the configuration list window (300 × 600) to its right,
// the pair centred on a screen of `screen` size. Outer window measures; each halving drops
// its remainder toward zero, so a screen narrower than the pair puts the main window partly
// off its left edge.
struct SideBySide {
    QRect main;
    QRect list;
};

// `listExtra` widens the list window (for its quote).
SideBySide sideBySide(const QSize& screen, int listExtra = 0);
