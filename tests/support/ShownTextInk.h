#pragma once

#include <QString>

#include <optional>

class HtmlView;

// How wide the ink of the text a form control shows is, as the view draws it, against the
// same text set apart in the controls' face (a yellow span fixed near the page's bottom).
// A control that clips its text (a first column of a glyph cut at the start of its box, a
// last one cut at its end) shows less ink than the text apart.
struct ShownTextInk {
    int shown = 0;
    int apart = 0;
};

// The control is the page's first element matching `selector`: a drop-down shows its
// chosen option's text (the 14 pixels of its arrow left out), a text field its value. The text
// apart stands `apartLeft` pixels from the view's left, a place of its own for each look,
// so that a picture showing it there is one drawn after the control's layout. None when
// no picture with both inks came within the wait.
std::optional<ShownTextInk> shownTextInk(HtmlView& view, const QString& selector, int apartLeft);
