#pragma once

// Clicks the left mouse button at (x, y) of the X screen, as a user's mouse would (XTest),
// and leaves the pointer there. False when the X display cannot be opened.
bool xtestClick(int x, int y);
