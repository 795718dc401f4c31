#pragma once

#include "browse/MatchingProducts.h"
#include "browse/ProductPlaces.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class ParamDb;

// The products a result page shows: their columns (without "id"), their number, and their
// values a few products at a time. Either read whole already (a search hit, or a kind whose
// rows have no places) or found by their places and read as the page shows them; only
// those can be named by their position in the result (a product's own commands).
class ResultProducts {
public:
    // The position among a product's values of its model: the second column after "id",
    // the one the filter page's second row chooses.
    static constexpr int kModelValue = 1;

    explicit ResultProducts(ProductRows rows);
    // `db` is the database the places were found in; it outlives the products.
    ResultProducts(ProductPlaces places, ParamDb& db);

    const QStringList& columns() const { return columns_; }
    int count() const;
    bool placed() const { return places_ != nullptr; }

    // The values of products first .. first + count - 1 that the result has, one list per
    // product in the order of columns(). A failing read throws DbError.
    QList<QStringList> values(int first, int count) const;
    // The product at `index` as stored, "id" first, then the values of columns(); nothing
    // when the products are not placed, the result has no such product, or the table no
    // longer holds it. A failing read throws DbError.
    std::optional<QStringList> product(int index) const;

private:
    QStringList columns_;
    std::shared_ptr<const RawResultRows> rows_;
    std::shared_ptr<const ProductPlaces> places_;
    ParamDb* db_ = nullptr;
};
