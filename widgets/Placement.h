#pragma once

#include <Qt>

class QVBoxLayout;
class QWidget;

// A column for a layout: `widget` `top` pixels below the top of the space the column gets,
// at its own size, with nothing below it.
QVBoxLayout* downBy(int top, QWidget* widget);

// Lays out a strip with `first` `left` pixels in from its left edge and `top` pixels down,
// and `last` at its right end, `right` pixels from the edge, placed in the strip's height
// by `lastAlignment`; both keep their own sizes.
void placeAtBothEnds(QWidget* strip, QWidget* first, int left, int top, QWidget* last, int right,
                     Qt::Alignment lastAlignment);
