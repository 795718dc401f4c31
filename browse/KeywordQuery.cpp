/*
 * Composes one SQL statement that finds a keyword in any column of a kind, with two CASE
 * expressions giving the first matching column's position and value; the result names are made
 * unique against the kind's columns.
 */
#include "browse/KeywordQuery.h"

#include "platform/db/ParamDb.h"

namespace {

// `base`, with "_" added until it names no column of the kind (SQL names compare without
// regard to the case of ASCII letters).
QString uniqueName(QString base, const QStringList& columns) {
    // "id" is reserved too, since the statement also selects it; a kind with a column "HIT_COLUMN"
    // gets "hit_column_".
    while (base.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0 ||
           columns.contains(base, Qt::CaseInsensitive)) {
        base += QLatin1Char('_');
    }
    return base;
}

} // namespace

KeywordQuery keywordQuery(const QString& kind, const QStringList& columns, const QString& keyword) {
    KeywordQuery q;
    q.params = {QLatin1Char('%') + keyword + QLatin1Char('%')};
    q.hitColumn = uniqueName(QStringLiteral("hit_column"), columns);
    q.hitValue = uniqueName(QStringLiteral("hit_value"), columns);

    QStringList tests;
    QString whichColumn = QStringLiteral("CASE");
    QString whichValue = QStringLiteral("CASE");
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString column = ParamDb::quoteIdentifier(columns[i]);
        // Every test reuses the single numbered parameter ?1, so one bound value serves all
        // columns and both CASE expressions.
        const QString test = column + QStringLiteral(" LIKE ?1");
        tests << test;
        // CASE takes the first WHEN that holds, so the position and value are those of the
        // earliest matching column.
        whichColumn += QStringLiteral(" WHEN %1 THEN %2").arg(test, QString::number(i));
        whichValue += QStringLiteral(" WHEN %1 THEN %2").arg(test, column);
    }
    whichColumn += QStringLiteral(" END");
    whichValue += QStringLiteral(" END");

    q.sql = QStringLiteral("SELECT \"id\", %1, %2 AS %3, %4 AS %5 FROM %6 WHERE %7")
                .arg(ParamDb::quoteIdentifier(columns.value(1)), whichColumn,
                     ParamDb::quoteIdentifier(q.hitColumn), whichValue,
                     ParamDb::quoteIdentifier(q.hitValue), ParamDb::quoteIdentifier(kind),
                     tests.join(QStringLiteral(" OR ")));
    return q;
}
