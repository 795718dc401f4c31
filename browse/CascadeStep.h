#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "browse/FilterQuery.h"

#include <QString>
#include <QStringList>

class ParamDb;

// One step of the cascading filter: the user chose a value in the drop-down of
// `changedRow`; what the rows after it show now.
struct CascadeInput {
    QString kind;
    QStringList columns; // the kind's columns as stored, "id" first (row n is columns[n])
    FilterChoices page;
    int changedRow = 0;
    DisplayNames names;
    // Only the products meeting this condition count (ProductFit::condition); none: all.
    BoundQuery fit = {};
    // Count the products of each of the next row's values.
    bool counted = false;
};

struct CascadeResult {
    enum class Kind {
        // The changed row is the last one, or no row of the page: nothing changes.
        Nothing,
        // Two or more values remain for the next row: `values` are its options (without
        // "所有"), in the order the database gives its groups.
        NextChoices,
        // Fewer than two remain: `values` are the first matching product's values of rows
        // `row`..K (empty texts when nothing matches).
        Product,
    };
    Kind kind = Kind::Nothing;
    int row = 0; // the row after the changed one
    QStringList values;
    // For NextChoices when counted: how many products hold each value.
    QList<qint64> counts;
};

// The next row's column is found from its caption on the page; the conditions come from
// rows 1..changedRow. Throws DbError when a statement fails, std::runtime_error when a
// caption it needs is missing.
CascadeResult cascadeStep(ParamDb& db, const CascadeInput& input);
