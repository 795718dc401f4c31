#include "main/ParamBrowser.h"

#include "browse/FirstChoices.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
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
    QStringList displayNames;
    for (const QString& column : columns.mid(1)) {
        displayNames << displayName(column);
    }
    QString select;
    if (columns.size() > 1) {
        const GroupedValues first = firstChoices(query_, table, columns[1], fit, counted);
        switches.nothingFits = !fit.sql.isEmpty() && first.values.isEmpty();
        select = pages::firstSelectOf(pages::OptionList{first, std::nullopt});
    }
    view_.loadHtml(pages::filterPage(displayNames, select, pages::switches(switches)));
}

QString ParamBrowser::BuildFirstSelect(const QString& table, const QString& column) {
    return pages::firstSelect(firstChoices(query_, table, column));
}

void ParamBrowser::ShowResultPage(const ProductRows& products) {
    if (products.count() == 0) {
        view_.loadHtml(pages::notFoundPage());
        return;
    }
    QStringList displayNames;
    for (const QString& column : products.columns) {
        displayNames << displayName(column);
    }
    // The rows stay GBK bytes until a page shows them; a result too large for one page
    // gets the first products now and the rest in parts as the user scrolls.
    const ResultPageLayout layout = ResultPageLayout::forParameters(int(products.columns.size()));
    const bool whole = layout.isWhole(products.count());
    const int shown = whole ? products.count() : layout.firstProducts;
    QList<QStringList> first;
    for (int row = 0; row < shown; ++row) {
        first << products.rows->decodedRow(row);
    }
    if (whole) {
        view_.loadHtml(pages::resultPage(displayNames, first));
        return;
    }
    view_.loadHtml(pages::pagedResultPage(displayNames, first, products.count(), layout),
                   std::make_shared<ResultPageParts>(displayNames, products.rows, layout));
}
