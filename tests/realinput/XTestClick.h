#pragma once

#include <QStringList>

// Clicks the left mouse button at (x, y) of the X screen, as a user's mouse would (XTest),
// and leaves the pointer there. False when the X display cannot be opened.
bool xtestClick(int x, int y);
// Presses and releases each key of `keys` in turn, as a user's keyboard would (XTest): X key
// symbol names ("3", "period", "Tab", "BackSpace"); "ctrl+a" holds Control for "a". False
// when the X display cannot be opened or a name is no key of its keyboard.
bool xtestKeys(const QStringList& keys);
