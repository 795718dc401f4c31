#pragma once

#include "listcore/ListContents.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <QVariantList>

// The configuration list as a quote: the list document with the lines 客户 and 备注 under
// the heading, and for each item 数量, 单价(元) and 金额(元), then a row 合计. Quantities,
// prices and the two lines are fields the user edits; each field's change sends the command
// kQuoteEditAddress with the page's state (quoteState()). Every field has a text beside it
// that only the printout shows, so that the printout holds the text itself.
namespace quotepage {

// The command the page's fields send when the user changes one.
inline constexpr char kQuoteEditAddress[] = "QUOTE://edit/";
// Ids and names of the page's parts.
inline constexpr char kCustomerId[] = "customer";
inline constexpr char kNoteId[] = "note";
inline constexpr char kQuantityName[] = "qty";
inline constexpr char kPriceName[] = "price";
inline constexpr char kTotalId[] = "total";

QString document(const ListContents& list);

// Whether a canonical address of the list's view is the edit command (its scheme in any
// letter case).
bool isQuoteEditAddress(const QString& address);

// The body of the list view's command state: for the edit command, {quantities: [...],
// prices: [...], customer, note}, the fields' texts in row order; null for other commands.
QString stateScript();

// The body of the script that shows the program's copy in the page after an edit, with
// arguments[0]: [[quantity, price, amount, quantity refused, printed price], ...] per item,
// arguments[1]:
// the total's text, arguments[2]: customer, arguments[3]: note. It sets the printed texts,
// the amounts and the total; of the fields only the quantities that were refused, so that
// what the user typed since stays.
QString showScript();

// The arguments of showScript() for `list`; `refusedQuantities[i]` for the i-th item.
QVariantList showArguments(const ListContents& list, const QList<bool>& refusedQuantities);

} // namespace quotepage
