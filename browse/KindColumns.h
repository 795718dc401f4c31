#pragma once

#include <QString>
#include <QStringList>

class ParamDb;

// The column names of the kind's table as stored, in table order; entry 0 is "id". A kind
// without a table gives an empty list.
QStringList kindColumns(ParamDb& db, const QString& kind);
