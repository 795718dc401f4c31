#pragma once

#include "listcore/ShopInfo.h"

// The shop's information in the user's settings (~/.config/parvex/2010Parvex.conf, group
// "Shop": name, address, telephone).
ShopInfo readShopInfo();
// Throws std::runtime_error naming the settings file when it cannot be written.
void writeShopInfo(const ShopInfo& shop);
