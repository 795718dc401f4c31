#pragma once

#include <QList>
#include <QString>

#include <optional>

// The option of a drop-down that stands for no choice: "所有".
QString allOption();

// What the filter page holds for the page commands: the caption of every row, the selected
// value of every drop-down and, for the search, the page's markup. A plain value: reading
// it from a view is the window's business.
struct FilterChoices {
    // [n-1]: text of "Field<n>", none when the page has no such element.
    QList<std::optional<QString>> captions;
    // [n-1]: selected value of the drop-down "value<n>", none when the row has no drop-down.
    QList<std::optional<QString>> values;
    // The page's markup (read for the search command only).
    QString markup;

    // Text of the caption "Field<n>"; throws std::runtime_error when the page has none.
    QString caption(int n) const;
    // Selected value of "value<n>" as it stands; none when there is no drop-down.
    std::optional<QString> selectedValue(int n) const;
    // Selected value of "value<n>" with every "所有" removed; empty when the row has no
    // drop-down (it is empty, or holds a plain value).
    QString filterValue(int n) const;
};
