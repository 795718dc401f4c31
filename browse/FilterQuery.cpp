/*
 * Builds the parameterised SELECT for the filter page by growing a WHERE clause of conditions,
 * each followed by " AND ", then trimming the trailing joiner, and the bare " WHERE " when nothing
 * was added. selecting() swaps the leading star of such a statement for the chosen columns.
 */
#include "browse/FilterQuery.h"

#include "platform/db/ParamDb.h"

QString TrimTrailing(const QString& text, const QString& suffix) {
    if (text.size() >= suffix.size() && text.endsWith(suffix, Qt::CaseSensitive)) {
        return text.left(text.size() - suffix.size());
    }
    return text;
}

namespace {
const QString kSelectAll = QStringLiteral("SELECT * FROM ");
} // namespace

BoundQuery selecting(const BoundQuery& query, const QString& what) {
    BoundQuery out = query;
    // Only a statement starting with exactly "SELECT * FROM " is rewritten; any other comes back
    // unchanged.
    if (out.sql.startsWith(kSelectAll)) {
        out.sql.replace(0, kSelectAll.size(), QStringLiteral("SELECT %1 FROM ").arg(what));
    }
    return out;
}

BoundQuery filterQuery(const QString& kind, const QStringList& columns, const FilterChoices& page,
                       int lastRow, const DisplayNames& names, const BoundQuery& also) {
    BoundQuery q{kSelectAll + ParamDb::quoteIdentifier(kind) + QStringLiteral(" WHERE "), {}};
    const auto addCondition = [&](int row, const QString& value) {
        const QString column = names.columnForCaption(columns, page.caption(row));
        q.sql += QStringLiteral("CAST(%1 AS TEXT)=? AND ").arg(ParamDb::quoteIdentifier(column));
        q.params << value;
    };
    const std::optional<QString> first = page.selectedValue(1);
    if (lastRow >= 1 && first && *first != allOption()) {
        addCondition(1, *first);
    }
    for (int row = 2; row <= lastRow; ++row) {
        const QString value = page.filterValue(row);
        if (!value.isEmpty()) {
            addCondition(row, value);
        }
    }
    if (!also.sql.isEmpty()) {
        q.sql += also.sql + QStringLiteral(" AND ");
        q.params += also.params;
    }
    // With no conditions, "SELECT * FROM "k" WHERE " has no " AND " to lose, then loses " WHERE ",
    // leaving "SELECT * FROM "k""; with one condition, only the last " AND " goes.
    q.sql = TrimTrailing(TrimTrailing(q.sql, QStringLiteral(" AND ")), QStringLiteral(" WHERE "));
    return q;
}
