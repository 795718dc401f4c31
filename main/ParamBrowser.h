#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterQuery.h"
#include "fieldnames/FieldNameIntf.h"
#include "pages/FilterPageSwitches.h"

#include <QString>

class HtmlView;
class ParamDb;
class ResultProducts;

// The filter page and the result page of a product kind in the main view.
class ParamBrowser {
public:
    // `names` converts between the columns as stored and their display names (null: the
    // names as stored); it never changes, so that it may be used on another thread.
    ParamBrowser(ParamDb& query, HtmlView& view, IFieldNamePtr names);

    // Builds the filter page of `table` and loads it into the view: its drop-downs offer the
    // values of the products meeting `fit` (ProductFit::condition; empty: every product),
    // counted when `counted`, and the page ends with the switches `switches` (told here
    // whether any product fits).
    void ShowFilterPage(const QString& table, const BoundQuery& fit, bool counted,
                        pages::SwitchesState switches);
    // The drop-down "value1" of the distinct values of `column` in `table`. A query the
    // database rejects leaves only the option "所有".
    QString BuildFirstSelect(const QString& table, const QString& column);

    // Shows the products as one parameter table each, or the not-found text when there are
    // none. A large result is shown a part at a time (PagedResultPage.h). The result of the
    // filter page's search (`ofSearch`) has its links back and, for several products, each
    // product's own commands (when the products are placed) and for many their models as
    // links (ResultPageExtras.h).
    void ShowResultPage(const ResultProducts& products, bool ofSearch = false);

    // The display name of a column.
    QString displayName(const QString& column) const;
    // The conversions between columns and captions, for the browsing core.
    DisplayNames displayNames() const;

private:
    ParamDb& query_;
    HtmlView& view_;
    const IFieldNamePtr names_;
};
