#pragma once

#include <QString>

#include <optional>

// The address of a list item's delete link: "DEL://" + the item's kind + "/". The kind is
// percent-encoded (UTF-8), so that a kind holding "/", "?", "#", quotes, blanks or Chinese
// travels whole and reads back exactly.
QString deleteAddress(const QString& kind);

// The kind named by a delete address, or none when the address is not one. The scheme is
// compared without regard to case; the kind is the text between "://" and the next "/",
// percent-decoded (a kind written plainly, as in "DEL://显卡/", comes back as it stands),
// and may be empty.
std::optional<QString> deleteAddressKind(const QString& address);
