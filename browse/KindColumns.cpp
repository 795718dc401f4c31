/*
 * Reads a kind's table column names from the database in one call.
 */
#include "browse/KindColumns.h"

#include "platform/db/ParamDb.h"

QStringList kindColumns(ParamDb& db, const QString& kind) {
    QStringList columns;
    db.GetColumnNames(kind, columns);
    return columns;
}
