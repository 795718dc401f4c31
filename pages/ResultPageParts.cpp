#include "pages/ResultPageParts.h"

#include "pages/BrowsePages.h"

ResultPageParts::ResultPageParts(QStringList displayNames,
                                 std::shared_ptr<const RawResultRows> rows, ResultPageLayout layout)
    : displayNames_(std::move(displayNames)), rows_(std::move(rows)), layout_(layout) {}

std::optional<QString> ResultPageParts::part(int index) {
    const ResultPageLayout::Range range = layout_.part(index, rows_->rowCount());
    if (range.count == 0) {
        return std::nullopt;
    }
    QList<QStringList> products;
    products.reserve(range.count);
    for (int row = range.first; row < range.first + range.count; ++row) {
        products << rows_->decodedRow(row);
    }
    return pages::productTables(displayNames_, products);
}
