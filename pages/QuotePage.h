#pragma once

#include "listcore/ListContents.h"
#include "listcore/QuoteEdit.h"
#include "listcore/ShopInfo.h"
#include "pages/PageCall.h"

#include <QList>
#include <QString>
#include <QDate>
#include <QVariant>

#include <optional>

// The configuration list as a quote: the list document with the lines 客户 and 备注 under
// the heading, and for each item 数量, 单价(元) and 金额(元), then a row 合计. Quantities,
// prices and the two lines are fields the user edits; each field's change sends the command
// kQuoteEditAddress with the page's state (stateScript()). Every field has a text beside it
// that only the printout shows, so that the printout holds the text itself. A price that is
// the shop's kept one is marked, its day in its tooltip; each price has its link
// "记住价格", and a button above the table keeps them all (on screen only). The scripts
// that read and change the page are in QuotePage.js.
namespace quotepage {

// The command the page's fields send when the user changes one.
inline constexpr char kQuoteEditAddress[] = "QUOTE://edit/";
// Ids and names of the page's parts.
inline constexpr char kCustomerId[] = "customer";
inline constexpr char kNoteId[] = "note";
inline constexpr char kQuantityName[] = "qty";
inline constexpr char kPriceName[] = "price";
inline constexpr char kTotalId[] = "total";
// The other lines' fields.
inline constexpr char kOtherTextName[] = "otext";
inline constexpr char kOtherQuantityName[] = "oqty";
inline constexpr char kOtherPriceName[] = "oprice";

QString document(const ListContents& list);
// The same with the shop at its head ("店名", address and telephone) and in place of the
// line naming the program, when the shop is set.
QString document(const ListContents& list, const ShopInfo& shop);
// The shop's name, address and telephone in one line (the printout's page footer).
QString shopFooter(const ShopInfo& shop);

// Whether a canonical address of the list's view is the edit command (its scheme in any
// letter case).
bool isQuoteEditAddress(const QString& address);

// The page's commands, each sent with the fields' texts: an edit of a field; "记住价格" of
// a row (QUOTE://keep/N/, from 0); "记住全部价格" (QUOTE://keepall/); "添加其他项"
// (QUOTE://addother/); the delete link of other line N (QUOTE://delother/N/).
struct QuoteCommand {
    enum Kind { Edit, KeepPrice, KeepAllPrices, AddOtherLine, DeleteOtherLine };
    Kind kind;
    int row;

    friend bool operator==(const QuoteCommand&, const QuoteCommand&) = default;
};
// The command of a canonical address of the list's view (in any letter case), or none.
std::optional<QuoteCommand> quoteCommand(const QString& address);

// The tooltip of a price that is the shop's kept one: "本店价格，2026/12/13 记住".
QString keptPriceTitle(const QDate& since);

// The body of the list view's command state: for the edit command, {quantities: [...],
// prices: [...], customer, note}, the fields' texts in row order; null for other commands.
QString stateScript();

// The fields' texts in a page state that stateScript() gave (empty lists and lines where
// the state holds none).
QuoteFields editedFields(const QVariant& pageState);

// Shows the program's copy `list` in the page after an edit: the printed texts, the
// amounts and the total; of the fields only the quantities that were refused
// (`refusedQuantities[i]` for the i-th item), so that what the user typed since stays.
pages::PageCall showEdited(const ListContents& list, const QList<bool>& refusedQuantities);

} // namespace quotepage
