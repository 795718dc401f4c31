#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One item of the configuration list: a product kind (the item's key) and its model, the
// product it was taken from, and what the quote says of it.
struct ListItem {
    QString kind;
    QString model;
    // The product's id in its kind's table; none when it is not known.
    std::optional<qint64> productId;
    // How many of the product: 1 to 999. Two modules of one kind are one item of quantity 2.
    int quantity = 1;
    // The unit price as the user (or the data) wrote it, in yuan; empty or not a price:
    // the item is unpriced.
    QString price;
    // The product is not in the data (a list opened from a file made with other data).
    bool missing = false;
    // Nor is its kind (then `missing` too).
    bool kindMissing = false;
    // The day the price was set as the shop's own price for the product, when the price is
    // that one (kept from this line, or where the item started); null otherwise.
    QDate priceKeptOn;
    // The product's parameters as stored (column name to value), for the compatibility
    // rules; empty when the product is not known.
    QHash<QString, QString> values;

    friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The item that takes the place of `listed` when the user replaces its product by `chosen`
// (of the same kind): the chosen product with its own price, id and parameters, and the
// listed quantity. The quantity is kept because it counts the places in the build (four
// memory slots stay four modules whichever model fills them); the price goes with the
// product.
inline ListItem replacement(const ListItem& listed, const ListItem& chosen) {
    ListItem item = chosen;
    item.quantity = listed.quantity;
    return item;
}

// A line of the quote that is no item of the list: labour, delivery, a discount (a negative
// price), or a second product of a kind the list holds, taken beside it ("另加", with its
// kind). Counted in the total like an item.
struct OtherLine {
    // The kind of a product taken beside the listed one; empty for the shop's own lines.
    QString kind;
    QString text;
    int quantity = 1;
    QString price;

    friend bool operator==(const OtherLine&, const OtherLine&) = default;
};

// The whole list: its date line, the quote's customer and note lines, the items in order,
// and the quote's other lines after them.
struct ListContents {
    QString date;
    QString customer;
    QString note;
    QList<ListItem> items;
    QList<OtherLine> others;

    friend bool operator==(const ListContents&, const ListContents&) = default;
};
