#pragma once

#include <QString>
#include <QStringList>

class ParamDb;

// The values of the first drop-down of the kind's filter page: the distinct values of
// `column` (the first column after "id") in the order the database gives its groups. A
// statement the database rejects gives no values.
QStringList firstChoices(ParamDb& db, const QString& kind, const QString& column);
