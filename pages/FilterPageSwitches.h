#pragma once

#include <QString>

// The filter page's switches below "显示全部产品": "只看兼容" (only the products that fit the
// configuration list; shown when a compatibility rule ties the page's kind to a listed
// product), "显示数量" (each option with its count of products), and the line naming what
// the page is held to. Ticking a box issues "fitonly://1" or "fitonly://0",
// "showcounts://1" or "showcounts://0".
namespace pages {

struct SwitchesState {
    // The kind is tied to a listed product: "只看兼容" is offered.
    bool fitOffered = false;
    bool fitOnly = false;
    bool counted = false;
    // What the page is held to (ProductFit::description), shown while "只看兼容" is on.
    QString heldTo;
    // No product fits: the line says so.
    bool nothingFits = false;
};

// The id of the switches' block.
QString switchesId();
// The block, and what it holds (for putting new switches into it).
QString switches(const SwitchesState& state);
QString switchesInner(const SwitchesState& state);

} // namespace pages
