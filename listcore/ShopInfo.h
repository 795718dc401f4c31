#pragma once

#include <QString>

// The shop that makes the quote: its name, address and telephone, at the head of the quote
// and in its printout's footer. None of them set: the quote names the program instead.
struct ShopInfo {
    QString name;
    QString address;
    QString telephone;

    bool isEmpty() const { return name.isEmpty() && address.isEmpty() && telephone.isEmpty(); }
    friend bool operator==(const ShopInfo&, const ShopInfo&) = default;
};
