#pragma once

#include "listcore/ListContents.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The configuration list as CSV for spreadsheet programs: UTF-8 with a byte order mark (so
// that they read Chinese as Chinese), a header row "种类,型号", then one row per item, lines
// ending in CR LF. A field holding a comma, a quote or a line break is quoted, its quotes
// doubled.
QByteArray listCsv(const QList<QPair<QString, QString>>& items);

// The list as a quote, in the same form: "种类,型号,数量,单价(元),金额(元)", a row per item
// (prices and amounts as plain numbers with a dot, "2199.00", which spreadsheet programs
// read and add up; a price that is none as typed, "未定价" for an unpriced item's amount),
// a row "合计" with the sum in the fifth column and, when items are unpriced,
// "另有 N 项未定价" in a sixth, then the rows "客户" and "备注". The quote's other lines
// follow the items, their kind "其他" unless they carry one.
QByteArray quoteCsv(const ListContents& list);
