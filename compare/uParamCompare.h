#pragma once

#include "platform/view/HtmlView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The comparison table in the comparison view: a header row with the parameter names of
// a product kind, then one row per product added, one column per parameter. The view's
// document shows it and every operation works on it there; the program also keeps the
// header row, the products added and the column choice, so that the table can be built
// again when the view loses its document (its renderer process ended).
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
    // Whether a table was made and not cleared since (the view's document may be
    // reloading it). Never throws.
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

    // Builds the table again in the view from what the program keeps: the header row,
    // every product added, the last column choice and the differences' state. For a view
    // that lost its document. Nothing without a table.
    void Rebuild();

private:
    // The page's answer when it has no table (or no document): nothing to do.
    static bool noTable(const QVariant& answer);
    // Keeps `values` as a product row when there is a table to add it to.
    bool keepRow(const QStringList& values);
    void showColumns(const QStringList& headers, const QStringList& chosen);

    HtmlView& view_;
    // What the table holds, kept on the program's side.
    std::optional<QStringList> headers_;
    QList<QStringList> rows_;
    std::optional<QStringList> chosen_;
    bool differences_ = false;
};
