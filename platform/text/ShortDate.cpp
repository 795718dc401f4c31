/*
 * Formats a date in the system's short format when the system language is Chinese, and in the
 * Chinese (China) format otherwise.
 */
#include "platform/text/ShortDate.h"

QString shortDate(const QDate& date, const QLocale& system) {
    if (system.language() == QLocale::Chinese) {
        return system.toString(date, QLocale::ShortFormat);
    }
    return QLocale(QLocale::Chinese, QLocale::China).toString(date, QLocale::ShortFormat);
}
