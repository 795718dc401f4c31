// The list window's quote: turned on and off, and the user's edits of its fields.
#include "configlist/DispositionList_Unit.h"

#include "listcore/Money.h"
#include "pages/QuotePage.h"
#include "platform/view/HtmlView.h"

namespace {

// How much the quote's columns widen the window.
constexpr int kQuoteExtraWidth = 300;

} // namespace

void Tfrm_DispositionList::chk_QuoteClick(bool checked) {
    if (checked == quote_) {
        return;
    }
    quote_ = checked;
    // The window keeps its height; the quote's columns widen it.
    const int width = this->width() + (checked ? kQuoteExtraWidth : -kQuoteExtraWidth);
    setFixedSize(width, height());
    guarded([this] { showWholeList(); });
}

void Tfrm_DispositionList::quoteEdited(const QVariant& pageState) {
    const QVariantMap state = pageState.toMap();
    const QStringList quantities = state.value(QStringLiteral("quantities")).toStringList();
    const QStringList prices = state.value(QStringLiteral("prices")).toStringList();
    if (!quote_ || quantities.size() != list_.items.size() ||
        prices.size() != list_.items.size()) {
        return;
    }
    QList<bool> refused;
    for (int i = 0; i < list_.items.size(); ++i) {
        // A quantity that is none keeps the one before; the page shows it again.
        const std::optional<int> quantity = parseQuantity(quantities[i]);
        if (quantity) {
            list_.items[i].quantity = *quantity;
        }
        refused.append(!quantity);
        list_.items[i].price = prices[i];
    }
    list_.customer = state.value(QStringLiteral("customer")).toString();
    list_.note = state.value(QStringLiteral("note")).toString();
    WB->post(quotepage::showScript(), quotepage::showArguments(list_, refused));
}

int Tfrm_DispositionList::quoteExtraWidth() const {
    return quote_ ? kQuoteExtraWidth : 0;
}
