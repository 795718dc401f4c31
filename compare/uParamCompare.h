#pragma once

#include "platform/view/HtmlView.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The comparison table in the comparison view: a header row with the parameter names of
// a product kind, then one row per product added, one column per parameter. The program
// keeps the table (the header row, the products added, the column choice and the
// differences' state) and decides everything from that copy; the view's document shows it,
// changed only by scripts posted in order, never read back. So the table can always be
// built again, as when the view loses its document (its renderer process ended).
class TParamCompare {
public:
    // Keeps `view` (not owned), takes its remove links and empties it.
    explicit TParamCompare(HtmlView& view);

    // Drops the table: the view goes to an empty page.
    void Clear();
    // Loads a new comparison document with `headers` as its header row. Returns at once;
    // what follows is shown on the new document.
    void CreateTable(const QStringList& headers);
    // Whether a table was made and not cleared since (the view may still be loading it).
    bool HasTable() const;
    // Appends a product row with one cell per value, shown as text. Nothing without a table.
    void AddRow(const QStringList& values);
    // Shows every cell, then hides each column whose header text is not in `chosen`
    // (compared whole, ignoring letter case). Cells beyond the header row's length stay
    // shown; a row shorter than the header row is skipped where it has no cell. Nothing
    // without a table.
    void ShowFields(const QStringList& chosen);

    // AddRow followed by ShowFields.
    void AddRowAndShowFields(const QStringList& values, const QStringList& chosen);

    // Beyond the chosen columns, also hides the columns whose values are equal in every
    // product row, and marks the product cells that differ from the first product's value
    // of their column. Only with two or more products; off gives back the table of
    // ShowFields exactly. Nothing without a table.
    void ShowDifferences(bool on);

    // Builds the table again in the view from the program's copy: the header row, every
    // product added, the last column choice, the differences' state and the layout. For a
    // view that lost its document. Nothing without a table.
    void Rebuild();

    // The layout: off (as at start), a product a row under the header row of parameter
    // names; on, a parameter a row with its name first and a product a column. Both show
    // the same products, choice and differences. Kept through Clear.
    void SetTransposed(bool on);
    bool Transposed() const { return transposed_; }

    // Takes out the one product row whose remove link ("移除") names `id`; the others keep
    // their order. False when no row has that id.
    bool RemoveRow(int id);

private:
    // Posts which cells the document shows and marks, as the copy says.
    void showAsKept();
    // Loads the whole table as the copy says, in the current layout.
    void showWhole();
    // Follows a remove link of the view's document.
    void navigationRequested(const QString& address, bool& cancel);

    HtmlView& view_;
    // What the table holds, kept on the program's side.
    std::optional<QStringList> headers_;
    QList<QStringList> rows_;
    QList<int> ids_; // each product row's id, for its remove link
    int nextId_ = 1;
    std::optional<QStringList> chosen_;
    bool differences_ = false;
    bool transposed_ = false;
};
