#pragma once

#include "browse/FilterQuery.h"
#include "browse/GroupedValues.h"

#include <QString>
#include <QStringList>

class ParamDb;

// The values of the first drop-down of the kind's filter page: the distinct values of
// `column` (the first column after "id") in the order the database gives its groups. A
// statement the database rejects gives no values.
QStringList firstChoices(ParamDb& db, const QString& kind, const QString& column);

// The same among the products meeting `fit` (ProductFit::condition; empty: all products),
// with each value's count of products when `counted`.
GroupedValues firstChoices(ParamDb& db, const QString& kind, const QString& column,
                           const BoundQuery& fit, bool counted);
