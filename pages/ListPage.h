#pragma once

#include <QString>

// The configuration list's document and its item markup, built from data alone.
namespace listpage {

// Id of the table that holds one row per item.
inline constexpr char kTableId[] = "list";
// Id of the span around every row's delete link.
inline constexpr char kDeleteSpanId[] = "del";
// After the model of an item whose product the data does not hold.
inline constexpr char kMissingMark[] = "（数据中无此产品）";

// The empty list: heading "我的配置单", the table "list", the line naming the product that
// made the list and the date line with `dateText`.
QString document(const QString& dateText);

// The same document with more: `extraStyle` at the end of the style block, `underHeading`
// between the heading and the table, `tableRows` inside the table "list".
QString documentWith(const QString& extraStyle, const QString& underHeading,
                     const QString& tableRows, const QString& dateText);

// The second cell of an item: the model as text, then the delete link of `kind` in the
// span "del". Both are escaped, so a model holding markup shows as the text it is.
QString itemFragment(const QString& model, const QString& kind);
// The same, with kMissingMark after the model when the data does not hold the product.
QString itemFragment(const QString& model, const QString& kind, bool missing);

} // namespace listpage
