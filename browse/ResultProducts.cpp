/*
 * Serves a result page's products from one of two sources: rows already read whole, or product
 * places whose values are read from the database a few at a time. count(), values() and product()
 * each check places_ first. Only placed products can be fetched singly by their index.
 */
#include "browse/ResultProducts.h"

#include <algorithm>

ResultProducts::ResultProducts(ProductRows rows)
    : columns_(std::move(rows.columns)), rows_(std::move(rows.rows)) {}

ResultProducts::ResultProducts(ProductPlaces places, ParamDb& db)
    : columns_(places.columns().mid(1)),
      places_(std::make_shared<const ProductPlaces>(std::move(places))), db_(&db) {}

int ResultProducts::count() const {
    if (places_) {
        return places_->count();
    }
    return rows_ ? rows_->rowCount() : 0;
}

QList<QStringList> ResultProducts::values(int first, int count) const {
    QList<QStringList> out;
    if (places_) {
        out = places_->read(*db_, first, count);
        for (QStringList& product : out) {
            if (!product.isEmpty()) {
                product.removeFirst();
            }
        }
        return out;
    }
    const int to = std::min(this->count(), first + count);
    for (int row = std::max(0, first); row < to; ++row) {
        out << rows_->decodedRow(row);
    }
    return out;
}

std::optional<QStringList> ResultProducts::product(int index) const {
    if (!places_ || index < 0 || index >= count()) {
        return std::nullopt;
    }
    const QStringList product = places_->read(*db_, index, 1).value(0);
    if (product.isEmpty()) {
        return std::nullopt;
    }
    return product;
}
