#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The configuration list as CSV for spreadsheet programs: UTF-8 with a byte order mark (so
// that they read Chinese as Chinese), a header row "种类,型号", then one row per item, lines
// ending in CR LF. A field holding a comma, a quote or a line break is quoted, its quotes
// doubled.
QByteArray listCsv(const QList<QPair<QString, QString>>& items);
