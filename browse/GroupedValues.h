#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ParamDb;

// The distinct values of a column among some products, in the order the database gives
// its groups, and with counts asked for, how many of the products hold each.
struct GroupedValues {
    QStringList values;
    QList<qint64> counts; // empty unless counted; else counts[i] belongs to values[i]

    // The products of every group together.
    qint64 total() const;
};

// What a grouping statement selects: the quoted column, and its count when `counted`.
QString groupedSelection(const QString& quotedColumn, bool counted);

// Reads the groups of the statement just run with groupedSelection().
GroupedValues readGroupedValues(ParamDb& db, const QString& column, bool counted);
