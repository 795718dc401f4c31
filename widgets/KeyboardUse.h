#pragma once

#include <functional>

class QAbstractItemView;
class QToolBox;

// Makes Enter, keypad Enter and Space on `view` do what a click on its current item does:
// `activate` runs (it reads the view's current or selected item itself). The keys are
// taken, so one key press never activates twice.
void activateOnKeys(QAbstractItemView* view, std::function<void()> activate);

// Lets Tab reach the headers of `box`'s groups (Qt leaves them out of the focus chain): a
// focused header opens its group with Space, and its "&" mnemonic with Alt.
void letTabReachHeaders(QToolBox* box);
