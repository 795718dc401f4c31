/*
 * Serves the pieces of a result page by index. When the result has model links, indexes from
 * extras.firstModelPart on go to the link lists; lower indexes go to the parameter tables that
 * ResultPageLayout::part chooses. Each call reads only the products of its own piece from
 * ResultProducts and renders them with the pages helpers. An index outside both ranges gives no
 * piece.
 */
#include "pages/ResultPageParts.h"

#include "pages/BrowsePages.h"

#include <algorithm>

ResultPageParts::ResultPageParts(QStringList displayNames, ResultProducts products,
                                 ResultPageLayout layout, pages::ResultPageExtras extras)
    : displayNames_(std::move(displayNames)), products_(std::move(products)), layout_(layout),
      extras_(extras) {}

std::optional<QString> ResultPageParts::part(int index) {
    // Model links come first, so an index at or past firstModelPart never reaches the tables, even
    // when the layout has that many parts.
    if (extras_.modelLinks > 0 && index >= extras_.firstModelPart) {
        return links(index - extras_.firstModelPart);
    }
    return tables(index);
}

std::optional<QString> ResultPageParts::tables(int index) const {
    const ResultPageLayout::Range range = layout_.part(index, products_.count());
    if (range.count == 0) {
        return std::nullopt;
    }
    // The index of the first product in the whole result goes to tableMarks together with the
    // extras.
    return pages::productTables(displayNames_, products_.values(range.first, range.count),
                                pages::tableMarks(extras_, range.first));
}

std::optional<QString> ResultPageParts::links(int index) const {
    // A modelsPerPart of 0 or less counts as 1, so each index still advances through the products.
    const int perPart = std::max(1, extras_.modelsPerPart);
    const int first = index * perPart;
    // With 250 model links and 100 per part, index 2 gives first 200 and count 50. Index 3 gives a
    // count of -50, so it returns no piece.
    const int count = std::min(perPart, extras_.modelLinks - first);
    if (index < 0 || count <= 0) {
        return std::nullopt;
    }
    QStringList models;
    for (const QStringList& values : products_.values(first, count)) {
        models << values.value(ResultProducts::kModelValue);
    }
    return pages::modelLinks(models, first);
}
