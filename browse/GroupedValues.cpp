#include "browse/GroupedValues.h"

#include "platform/db/ParamDb.h"

qint64 GroupedValues::total() const {
    qint64 sum = 0;
    for (qint64 count : counts) {
        sum += count;
    }
    return sum;
}

QString groupedSelection(const QString& quotedColumn, bool counted) {
    return counted ? quotedColumn + QStringLiteral(", count(*)") : quotedColumn;
}

GroupedValues readGroupedValues(ParamDb& db, const QString& column, bool counted) {
    GroupedValues out;
    for (; !db.Eof(); db.Next()) {
        out.values << db.FieldText(column);
        if (counted) {
            // The count is the second column of the result, whatever the kind's columns
            // are called.
            out.counts << db.FieldBytes(1).toByteArray().toLongLong();
        }
    }
    return out;
}
