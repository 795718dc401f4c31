#pragma once

#include "browse/CascadeStep.h"
#include "browse/GroupedValues.h"

#include <QList>
#include <QString>

class ParamDb;

// A row of a filter page made again.
struct RenewedRow {
    enum class Kind {
        Empty,   // no drop-down and no value
        Choices, // a drop-down of `choices`, `chosen` selected ("所有": none)
        Value,   // the value of the product the cascade ended on
    };
    Kind kind = Kind::Empty;
    GroupedValues choices;
    QString chosen;
    QString value;
};

// A filter page's rows made again for new conditions (the products that fit, the counts):
// the first drop-down anew, then each step the user had taken on the page taken again,
// each choice kept when its value is still offered, else "所有".
struct RenewedPage {
    QList<RenewedRow> rows; // rows[0] is row 1
};

// `in` gives the kind, its columns, the page as it stands (its captions and choices), the
// names, the fit and the counts; its changedRow is not used. A row's step is taken again
// when the row after it held a drop-down, or the choice kept in the row is other than
// "所有".
// Throws as the cascade step does.
RenewedPage renewedPage(ParamDb& db, const CascadeInput& in);
