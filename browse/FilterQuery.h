#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"

#include <QString>
#include <QStringList>

// A statement with its values to bind, in the order of its "?" marks.
struct BoundQuery {
    QString sql;
    QStringList params;
};

// `text` without `suffix` when it ends with it (compared exactly); else unchanged.
QString TrimTrailing(const QString& text, const QString& suffix);

// The statement of every column of the products of `kind` that match the choices of rows
// 1..lastRow of the page: "SELECT * FROM kind", with " WHERE " and the conditions joined
// by " AND " when there are any. Row 1 sets no condition for exactly "所有"; later rows drop
// every "所有" from their value and set none when nothing is left or they hold no drop-down.
// A row's column is found from its caption among `columns`. Values are bound and compared
// with the column's text form (a column without a declared type may store the number 4,
// which never equals the text '4'); names are quoted. A non-empty `also` (a condition with
// its values) is one more condition, after the rows'.
BoundQuery filterQuery(const QString& kind, const QStringList& columns, const FilterChoices& page,
                       int lastRow, const DisplayNames& names, const BoundQuery& also = {});

// `query`, one of filterQuery's statements, selecting `what` (column names or expressions,
// already quoted) instead of every column.
BoundQuery selecting(const BoundQuery& query, const QString& what);
