#pragma once

#include "listcore/ListContents.h"

#include <QString>
#include <QStringList>

// The configuration list as an XLSX workbook a customer opens in Excel or WPS, written to
// `path` atomically (platform/xlsx/XlsxWriter); throws XlsxError with the reason in the
// user's words.
//
// As a quote: the heading "我的配置单" across the table, the lines 客户, 备注 and 制单日期,
// then the captions 种类, 型号, 数量, 单价(元), 金额(元) and a row per item: quantities and
// prices as numbers, each amount the formula =C×D of its row and the row 合计 the SUM of
// the amounts, so that a change in the spreadsheet is reckoned again; money in the format
// "#,##0.00". A price that is none stays as typed, and its amount says "未定价" until a
// number stands in its price cell; beside the total a formula counts those.
// As the plain list: the heading, the date line and 种类, 型号 a row.
// The compatibility warnings, when there are any, stand on a second sheet "兼容提示".
void writeListXlsx(const QString& path, const ListContents& list, bool asQuote,
                   const QStringList& warnings);
