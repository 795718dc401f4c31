#pragma once

#include <QString>
#include <QStringList>

// The keyword statement of one product kind: the products of the kind's table that hold
// the keyword in any column but "id", with, for each, the first column that holds it.
struct KeywordQuery {
    QString sql;
    // The values to bind: one, "%" + keyword + "%".
    QStringList params;
    // Result columns besides "id" and the model column: the position (in the columns
    // given) of the first column holding the keyword, and that column's value.
    QString hitColumn;
    QString hitValue;
};

// The statement for `kind` whose columns without "id" are `columns` (at least two: the
// first filter column and the model). Every column is tested with the database's `like`
// on the keyword as a substring; the keyword is bound, never part of the statement's
// text, so a double quote in it is an ordinary character while "%" and "_" stay wild
// cards and blanks around it are part of it. Table and column names are quoted. The
// result columns are "id", the model column (columns[1]), hitColumn and hitValue, whose
// names differ from every column of the kind.
KeywordQuery keywordQuery(const QString& kind, const QStringList& columns, const QString& keyword);
