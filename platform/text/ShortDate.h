#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// A date in the short form the program shows and prints: the system's own short format
// when the system speaks Chinese, else the Chinese short format (2026/12/12), so that a
// Chinese program never writes "12 Dec 2026" under another locale.
QString shortDate(const QDate& date, const QLocale& system = QLocale::system());
