#pragma once

#include "browse/DisplayNames.h"
#include "main/BrowseState.h"

#include <QString>

class HtmlView;
class ParamDb;
struct ProductRows;

// The filter page and the result page of a product kind in the main view.
class ParamBrowser {
public:
    ParamBrowser(ParamDb& query, HtmlView& view, BrowseState& state);

    // Fills FieldList with the column names of `table`; with `convert`, with their
    // display names. A table that does not exist gives an empty list.
    void LoadFieldList(const QString& table, bool convert);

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
    BrowseState& state_;
};
