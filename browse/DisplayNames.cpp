#include "browse/DisplayNames.h"

QString DisplayNames::display(const QString& column) const {
    return toDisplay ? toDisplay(column) : column;
}

QString DisplayNames::columnForCaption(const QStringList& columns, const QString& caption) const {
    for (const QString& column : columns) {
        if (display(column) == caption) {
            return column;
        }
    }
    return toColumn ? toColumn(caption) : caption;
}
