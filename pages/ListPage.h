#pragma once

#include "listcore/ListContents.h"
#include "pages/PageCall.h"

#include <QList>
#include <QString>
#include <QStringList>

// The configuration list's page: its document and item markup, built from data alone, its
// element ids, and the updates the program posts to it (their scripts in ListPage.js).
namespace listpage {

// Id of the table that holds one row per item.
inline constexpr char kTableId[] = "list";
// Id of the span around every row's delete link.
inline constexpr char kDeleteSpanId[] = "del";
// Id of the block of compatibility warnings under the table.
inline constexpr char kWarningsId[] = "compatwarnings";
// After the model of an item whose product the data does not hold.
inline constexpr char kMissingMark[] = "（数据中无此产品）";
// In its place when the data does not hold the item's kind either.
inline constexpr char kMissingKindMark[] = "（数据中无此种类）";

// The empty list: heading "我的配置单", the table "list", the line naming the product that
// made the list and the date line with `dateText`.
QString document(const QString& dateText);

// The same document with more: `extraStyle` at the end of the style block, `underHeading`
// between the heading and the table, `tableRows` inside the table "list", and `footerLine`
// (as text) in place of the line naming the product that made the list, unless empty.
QString documentWith(const QString& extraStyle, const QString& underHeading,
                     const QString& tableRows, const QString& dateText,
                     const QString& footerLine = QString());

// The second cell of an item: the model as text, then the delete link of `kind` in the
// span "del". Both are escaped, so a model holding markup shows as the text it is.
QString itemFragment(const QString& model, const QString& kind);
// The same for `item`, with kMissingMark after the model when the data does not hold the
// product (kMissingKindMark when it does not hold its kind).
QString itemFragment(const ListItem& item);

// The updates. Each fails plainly ("配置单页面中没有表格 list") on a page without the table.
// Appends a row per item, in order: the kind as text, then the item's fragment.
pages::PageCall appendItems(const QList<ListItem>& items);
// Row `row` (from 0) shows `item` instead; fails when the table has no such row.
pages::PageCall replaceItem(int row, const ListItem& item);
pages::PageCall deleteRow(int row);
// Shows or hides every row's delete link and the compatibility warnings (hidden for the
// printout).
pages::PageCall showDeleteLinks(bool shown);
// Shows or hides the compatibility warnings alone.
pages::PageCall showWarningsBlock(bool shown);
// The compatibility warnings under the table, one a line, in place of those shown before;
// none: no warnings.
pages::PageCall showWarnings(const QStringList& lines);

} // namespace listpage
