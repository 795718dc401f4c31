#include "main/ParamBrowser.h"

#include "browse/FirstChoices.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
#include "browse/ResultProducts.h"
#include "pages/BrowsePages.h"
#include "pages/FilterPage.h"
#include "pages/PagedResultPage.h"
#include "pages/ResultPageParts.h"
#include "platform/view/HtmlView.h"

ParamBrowser::ParamBrowser(ParamDb& query, HtmlView& view, IFieldNamePtr names)
    : query_(query), view_(view), names_(std::move(names)) {}

QString ParamBrowser::displayName(const QString& column) const {
    return displayNames().display(column);
}

DisplayNames ParamBrowser::displayNames() const {
    const IFieldNamePtr map = names_;
    if (!map) {
        return {};
    }
    // The map is shared and never changes: the names may be used on another thread.
    return {[map](const QString& column) { return map->ToDisplayName(column); },
            [map](const QString& caption) { return map->ToColumnName(caption); }};
}

void ParamBrowser::ShowFilterPage(const QString& table, const BoundQuery& fit, bool counted,
                                  pages::SwitchesState switches) {
    const QStringList columns = kindColumns(query_, table);
    // The page shows the display names of the columns after "id".
    const QStringList captions = displayNames().displayAll(columns.mid(1));
    QString select;
    if (columns.size() > 1) {
        const GroupedValues first = firstChoices(query_, table, columns[1], fit, counted);
        switches.nothingFits = !fit.sql.isEmpty() && first.values.isEmpty();
        select = pages::firstSelectOf(pages::OptionList{first, std::nullopt});
    }
    view_.loadHtml(pages::filterPage(captions, select, pages::switches(switches)));
}

QString ParamBrowser::BuildFirstSelect(const QString& table, const QString& column) {
    return pages::firstSelect(firstChoices(query_, table, column));
}

namespace {

pages::ResultPageExtras extrasOf(const ResultProducts& products, bool ofSearch,
                                 const ResultPageLayout& layout) {
    pages::ResultPageExtras extras;
    if (!ofSearch) {
        return extras;
    }
    const int count = products.count();
    extras.backLinks = true;
    extras.productCommands = products.placed() && count > 1;
    if (count > ResultPageLayout::kModelLinksAbove) {
        extras.modelLinks = count;
        extras.firstModelPart = layout.partCount(count) + 1;
        extras.modelsPerPart = ResultPageLayout::kModelsPerPart;
    }
    return extras;
}

} // namespace

void ParamBrowser::ShowResultPage(const ResultProducts& products, bool ofSearch) {
    if (products.count() == 0) {
        view_.loadHtml(pages::notFoundPage());
        return;
    }
    const QStringList captions = displayNames().displayAll(products.columns());
    // A result too large for one page gets the first products now and the rest in parts
    // as the user scrolls; products are read only for the part that shows them.
    const ResultPageLayout layout =
        ResultPageLayout::forParameters(int(products.columns().size()));
    const pages::ResultPageExtras extras = extrasOf(products, ofSearch, layout);
    const bool whole = layout.isWhole(products.count());
    const QList<QStringList> first =
        products.values(0, whole ? products.count() : layout.firstProducts);
    const auto parts = std::make_shared<ResultPageParts>(captions, products, layout, extras);
    if (whole) {
        // The parts of a whole page are its model links, if any.
        view_.loadHtml(pages::resultPage(captions, first, extras), parts);
        return;
    }
    view_.loadHtml(pages::pagedResultPage(captions, first, products.count(), layout, extras),
                   parts);
}
