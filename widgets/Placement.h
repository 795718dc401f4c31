#pragma once

class QVBoxLayout;
class QWidget;

// A column for a layout: `widget` `top` pixels below the top of the space the column gets,
// at its own size, with nothing below it.
QVBoxLayout* downBy(int top, QWidget* widget);
