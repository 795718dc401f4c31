#include "browse/FilterQuery.h"

#include "platform/db/ParamDb.h"

QString TrimTrailing(const QString& text, const QString& suffix) {
    if (text.size() >= suffix.size() && text.endsWith(suffix, Qt::CaseSensitive)) {
        return text.left(text.size() - suffix.size());
    }
    return text;
}

BoundQuery filterQuery(const QString& kind, const QStringList& columns, const FilterChoices& page,
                       int lastRow, const DisplayNames& names, const BoundQuery& also) {
    BoundQuery q{QStringLiteral("SELECT * FROM %1 WHERE ").arg(ParamDb::quoteIdentifier(kind)), {}};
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
    q.sql = TrimTrailing(TrimTrailing(q.sql, QStringLiteral(" AND ")), QStringLiteral(" WHERE "));
    return q;
}
