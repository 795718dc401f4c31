#pragma once

#include "browse/DisplayNames.h"
#include "fieldnames/FieldNameIntf.h"

#include <QString>

class HtmlView;
class ParamDb;
struct ProductRows;

// The filter page and the result page of a product kind in the main view.
class ParamBrowser {
public:
    // `names` converts between the columns as stored and their display names (null: the
    // names as stored); it never changes, so that it may be used on another thread.
    ParamBrowser(ParamDb& query, HtmlView& view, IFieldNamePtr names);

    // Builds the filter page of `table` and loads it into the view.
    void ShowFilterPage(const QString& table);
    // The drop-down "value1" of the distinct values of `column` in `table`. A query the
    // database rejects leaves only the option "所有".
    QString BuildFirstSelect(const QString& table, const QString& column);

    // Shows the products as one parameter table each, or the not-found text when there are
    // none. A large result is shown a part at a time (PagedResultPage.h).
    void ShowResultPage(const ProductRows& products);

    // The display name of a column.
    QString displayName(const QString& column) const;
    // The conversions between columns and captions, for the browsing core.
    DisplayNames displayNames() const;

private:
    ParamDb& query_;
    HtmlView& view_;
    const IFieldNamePtr names_;
};
