/*
 * Converts between stored column names and page captions through the two optional conversions; a
 * missing conversion leaves the text unchanged.
 */
#include "browse/DisplayNames.h"

QString DisplayNames::display(const QString& column) const {
    return toDisplay ? toDisplay(column) : column;
}

QStringList DisplayNames::displayAll(const QStringList& columns) const {
    QStringList out;
    out.reserve(columns.size());
    for (const QString& column : columns) {
        out << display(column);
    }
    return out;
}

QString DisplayNames::columnForCaption(const QStringList& columns, const QString& caption) const {
    for (const QString& column : columns) {
        // The first column whose caption matches wins, so duplicate captions resolve to the
        // earliest column.
        if (display(column) == caption) {
            return column;
        }
    }
    return toColumn ? toColumn(caption) : caption;
}
