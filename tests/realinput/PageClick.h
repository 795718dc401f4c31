#pragma once

#include <QString>

class HtmlView;

// Clicks the middle of the first element that `selector` finds in `view`'s page with the
// mouse (XTest); a test failure when there is none or the click cannot be made.
void clickPageElement(HtmlView& view, const QString& selector);
