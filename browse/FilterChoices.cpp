/*
 * Answers the filter page's questions by 1-based row number from 0-based lists; a row past either
 * list reads as none.
 */
#include "browse/FilterChoices.h"

#include <stdexcept>

QString FilterChoices::caption(int n) const {
    const std::optional<QString> text = captions.value(n - 1);
    if (!text) {
        throw std::runtime_error(QStringLiteral("页面上没有参数名称 Field%1").arg(n).toStdString());
    }
    return *text;
}

std::optional<QString> FilterChoices::selectedValue(int n) const {
    return values.value(n - 1);
}

QString FilterChoices::filterValue(int n) const {
    // Every occurrence is removed, so "所有" inside a longer value vanishes too.
    return selectedValue(n).value_or(QString()).remove(allOption());
}

QString allOption() {
    return QStringLiteral("所有");
}
