#pragma once

#include "listcore/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// The shop's own prices: the unit price it asks for a product, kept from its quotes or
// brought in from a price list, with the day it was set. A small SQLite file in the user's
// data folder; each product is found by its kind and model (the data's id is kept beside
// them as a hint of which product it was, and never decides). The file is made only when
// the first price is kept; without it no product has a price of the shop's. Every change
// is one transaction: all its prices are kept, or none.
class ShopPrices {
public:
    // The file in `folder`, made with the folder when a price is first kept.
    explicit ShopPrices(QString folder);
    ~ShopPrices();
    ShopPrices(const ShopPrices&) = delete;
    ShopPrices& operator=(const ShopPrices&) = delete;

    // $XDG_DATA_HOME/parvex (~/.local/share/parvex when unset).
    static QString userFolder();
    // The file's path.
    QString file() const;

    struct Price {
        QString kind;
        QString model;
        Fen fen = 0;
        std::optional<qint64> productId;
        // The day the price was set.
        QDate since;

        friend bool operator==(const Price&, const Price&) = default;
    };

    // The price kept for `kind` and `model` (compared exactly, as the list compares kinds),
    // or none.
    std::optional<Price> find(const QString& kind, const QString& model) const;
    // Keeps every price of `prices` (each replaces what was kept for its kind and model),
    // in one transaction.
    void keep(const QList<Price>& prices);
    // Every kept price, by kind and model.
    QList<Price> all() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A price file that cannot be read or written; what() is meant for the user.
class ShopPricesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
