#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Which cells of the comparison table are hidden and which are marked, decided from the
// table the program keeps: pure, without a view.
namespace comparisonlook {

struct Look {
    // Column indexes hidden in every row that has them.
    QList<int> hidden;
    // Cells marked as differing: (row of the table, header row 0; column).
    QList<QPair<int, int>> marked;
};

// `chosen` none: every column shown. Else each column whose header text is in no entry of
// `chosen` (whole, ignoring letter case) is hidden. With `differences` and two or more
// products, each shown column of the header row whose values are equal in every product is
// hidden too (a missing cell counts as a value of its own), and in the others every product
// cell that differs from the first product's is marked.
Look decide(const QStringList& headers, const QList<QStringList>& rows,
            const std::optional<QStringList>& chosen, bool differences);

} // namespace comparisonlook
