#pragma once

// The filter page's switches as the user left them, kept in the user's settings (group
// "Browse" of ~/.config/parvex/2010Parvex.conf): "只看兼容" and "显示数量", both off at
// first.
struct BrowseSwitches {
    bool fitOnly = false;
    bool counted = false;

    friend bool operator==(const BrowseSwitches&, const BrowseSwitches&) = default;
};

BrowseSwitches readBrowseSwitches();
// A settings file that cannot be written keeps the switches for this run only.
void writeBrowseSwitches(const BrowseSwitches& switches);
