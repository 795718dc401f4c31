#include "compare/ComparisonLook.h"

#include <algorithm>

namespace comparisonlook {
namespace {

bool isChosen(const QStringList& chosen, const QString& header) {
    return std::any_of(chosen.begin(), chosen.end(), [&](const QString& name) {
        return QString::compare(name, header, Qt::CaseInsensitive) == 0;
    });
}

// The value of `column` in `row`, none where the row is too short.
std::optional<QString> cell(const QStringList& row, int column) {
    if (column < row.size()) {
        return row[column];
    }
    return std::nullopt;
}

} // namespace

Look decide(const QStringList& headers, const QList<QStringList>& rows,
            const std::optional<QStringList>& chosen, bool differences) {
    Look look;
    for (int k = 0; k < headers.size(); ++k) {
        if (chosen && !isChosen(*chosen, headers[k])) {
            look.hidden << k;
        }
    }
    if (!differences || rows.size() < 2) {
        return look;
    }
    for (int k = 0; k < headers.size(); ++k) {
        if (look.hidden.contains(k)) {
            continue;
        }
        const std::optional<QString> first = cell(rows.first(), k);
        QList<int> differ;
        for (int r = 1; r < rows.size(); ++r) {
            if (cell(rows[r], k) != first) {
                differ << r;
            }
        }
        if (differ.isEmpty()) {
            look.hidden << k;
        }
        for (int r : differ) {
            look.marked.append({r + 1, k}); // table row r + 1: the header row comes first
        }
    }
    return look;
}

} // namespace comparisonlook
