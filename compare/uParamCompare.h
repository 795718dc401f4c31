#pragma once

#include "HtmlView.h"

#include <QString>
#include <QStringList>

// The comparison table in the comparison view: a header row with the parameter names of
// a product kind, then one row per product added, one column per parameter. The view's
// document is the only store of it; every operation reads it back from the view.
class TParamCompare {
public:
    // Keeps `view` (not owned) and empties it.
    explicit TParamCompare(HtmlView& view);

    // Drops the table: the view goes to an empty page.
    void Clear();
    // Loads a new comparison document with `headers` as its header row, and waits (within
    // the view's bound) until it can be used.
    void CreateTable(const QStringList& headers);
    // The table of the current document, or none. Never throws.
    HtmlElement GetTable();
    bool HasTable();
    // Appends a product row with one cell per value, shown as text. Nothing without a table.
    void AddRow(const QStringList& values);
    // Shows every cell (its display style emptied), then hides each column whose header text is not in `chosen`
    // (compared whole, ignoring letter case). Cells beyond the header row's length stay
    // shown; a row shorter than the header row is skipped where it has no cell. Nothing
    // without a table.
    void ShowFields(const QStringList& chosen);

    // AddRow followed by ShowFields, in two round trips to the page instead of three.
    void AddRowAndShowFields(const QStringList& values, const QStringList& chosen);

    // Beyond the chosen columns, also hides the columns whose values are equal in every
    // product row, and marks the product cells that differ from the first product's value
    // of their column. Only with two or more products; off gives back the table of
    // ShowFields exactly. Call ShowFields first: this works on what it left shown.
    void ShowDifferences(bool on);

private:
    // The page's answer when it has no table (or no document): nothing to do.
    static bool noTable(const QVariant& answer);
    void showColumns(const QStringList& headers, const QStringList& chosen);

    HtmlView& view_;
};
