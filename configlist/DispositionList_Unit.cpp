/*
 * Implements the configuration list window. The program's copy `list_` decides everything. With
 * the quote off, changes are posted to the HTML view one update at a time; with the quote on, the
 * whole quote document is built again instead. Every change ends in `showWholeList` or
 * `itemsChanged`, which post the compatibility warnings again and write the recovery copy.
 * Bottom-panel signals and the view's navigation requests (quote commands and delete links) drive
 * the handlers, most run through `guarded` so an exception becomes an error box. `saved_` holds
 * the list's file bytes at the last save, open or clear, and a fresh serialization is compared
 * with it to find unsaved quote changes.
 */
#include "configlist/DispositionList_Unit.h"

#include "configlist/ListBottomPanel.h"
#include "configlist/PriceListDialog.h"
#include "configlist/ShopInfoDialog.h"
#include "configlist/ShopInfoSettings.h"
#include "listcore/ListEdits.h"
#include "listcore/ListFile.h"
#include "listcore/Money.h"
#include "listcore/QuoteEdit.h"
#include "pages/DeleteAddress.h"
#include "pages/ListPage.h"
#include "pages/QuotePage.h"
#include "platform/dialogs/MessageBoxes.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/print/PageSetup.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/ShortDate.h"
#include "platform/view/HtmlView.h"
#include "widgets/ScreenPlacement.h"

#include <QCloseEvent>
#include <QDate>
#include <QVBoxLayout>

#include <exception>

namespace {

// The web address that follows "官方网址:" in the footer of a printed list.
const QString kMakerAddress = QStringLiteral("http://www.parvex2010.cn");

// The list view's user agent.
const QString kListUserAgent = QStringLiteral("Mozilla");

// How much the quote's columns widen the window.
constexpr int kQuoteExtraWidth = 300;

} // namespace

// `files_` takes `boxes`, and `boxes_` is declared before it in the class, so both references are
// bound in that order.
Tfrm_DispositionList::Tfrm_DispositionList(MessageBoxes& boxes, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      boxes_(boxes), files_(this, boxes), shopPrices_(ShopPrices::userFolder()),
      shop_(readShopInfo()) {
    setWindowTitle(QStringLiteral("配置单生成器"));
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    setFont(f);
    // No sizing border: the window keeps the size the program gives it.
    move(358, 205);
    // This is the plain width; `chk_QuoteClick` adds or removes `kQuoteExtraWidth`, so with the
    // quote on the window is 356 + 300 = 656 wide and still 325 high.
    setFixedSize(356, 325);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    WB = new HtmlView(this);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setUserAgent(kListUserAgent);
    // The stretch factor 1 gives the view all the height the bottom panel does not take.
    layout->addWidget(WB, 1);
    pnl_Bottom = new ListBottomPanel(this);
    layout->addWidget(pnl_Bottom);

    connect(pnl_Bottom, &ListBottomPanel::clearClicked, this, [this] { btn_ClearListClick(); });
    connect(pnl_Bottom, &ListBottomPanel::printClicked, this, [this] { btn_PrintClick(); });
    connect(pnl_Bottom, &ListBottomPanel::exportClicked, this, [this] { btn_ExportClick(); });
    connect(pnl_Bottom, &ListBottomPanel::saveClicked, this, [this] { btn_SaveClick(); });
    connect(pnl_Bottom, &ListBottomPanel::openClicked, this, [this] { btn_OpenClick(); });
    connect(pnl_Bottom, &ListBottomPanel::priceListClicked, this, [this] { btn_PriceListClick(); });
    connect(pnl_Bottom, &ListBottomPanel::shopInfoClicked, this, [this] { btn_ShopInfoClick(); });
    connect(pnl_Bottom, &ListBottomPanel::printWarningsToggled, this,
            [this](bool checked) { printWarnings_ = checked; });
    connect(pnl_Bottom, &ListBottomPanel::quoteToggled, this,
            [this](bool checked) { chk_QuoteClick(checked); });
    // The handler forwards to the three-argument `WBBeforeNavigate2`, so quote commands arrive
    // with the page's field state.
    WB->setCommandState(quotepage::stateScript());
    WB->setNavigationHandler([this](const QString& address, const QVariant& state, bool& cancel) {
        WBBeforeNavigate2(address, state, cancel);
    });
    // The view reloads a document it lost with its renderer as first loaded: the list is
    // loaded again from the program's copy.
    connect(WB, &HtmlView::rendererEnded, this, [this] { rendererEnded(); });
    // `FormCreate` must come after `WB` and `pnl_Bottom` exist, because `ResetList` posts to the
    // view. The `listChanged` it emits reaches no outside slot, since none can be connected yet
    // during construction.
    FormCreate();
}

Tfrm_DispositionList::~Tfrm_DispositionList() {
    // A normal end: nothing to recover.
    recovery_.finish();
}

// `recoveryFailureTold_` is never reset, so only the first failure in the window's lifetime
// produces a box; later failures are silent.
void Tfrm_DispositionList::keepForRecovery() {
    try {
        recovery_.keep(list_, quote_);
    } catch (const std::exception& e) {
        // Told once: the list itself is fine, only its copy for a crash is not.
        if (!recoveryFailureTold_) {
            recoveryFailureTold_ = true;
            boxes_.reportError(this, e);
        }
    }
}

// A read failure is reported and counts as "nothing restored". The question is owned by the parent
// window when there is one. The left-over copy is discarded whether the answer is Yes or No.
bool Tfrm_DispositionList::offerRecovery() {
    std::optional<ListRecovery::Left> left;
    try {
        left = recovery_.leftOver();
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
        return false;
    }
    if (!left) {
        return false;
    }
    const bool restore = boxes_.askYesNo(
        parentWidget() != nullptr ? parentWidget() : this, QStringLiteral("询问"),
        QStringLiteral("上次运行意外结束，是否恢复当时的配置单？"));
    if (restore) {
        list_ = left->list;
        pnl_Bottom->setQuoteChecked(left->quote);
        guarded([this] { showWholeList(); });
    }
    ListRecovery::discard(*left);
    return restore;
}

void Tfrm_DispositionList::FormCreate() {
    ResetList();
}

// Ignoring the close keeps the object and its list alive; the window is only hidden and can be
// shown again as it was.
void Tfrm_DispositionList::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

// `markSaved` runs on the fresh list, so a cleared quote counts as saved and `mayDiscardQuote`
// will not ask about it.
void Tfrm_DispositionList::ResetList() {
    list_ = ListContents{};
    list_.date = shortDate(QDate::currentDate());
    markSaved();
    showWholeList();
    emit listChanged();
}

void Tfrm_DispositionList::markSaved() {
    saved_ = writeListFile(list_);
}

// The check is a byte comparison of two serializations. The plain list (quote off) is never
// reported unsaved, however it changed.
bool Tfrm_DispositionList::quoteUnsaved() const {
    return quote_ && writeListFile(list_) != saved_;
}

// The short-circuit asks the user only when there is something unsaved; otherwise it returns true
// without a box.
bool Tfrm_DispositionList::mayDiscardQuote() {
    return !quoteUnsaved() ||
           boxes_.askYesNo(this, QStringLiteral("询问"),
                                   QStringLiteral("报价有尚未保存的更改，确定要放弃这些更改吗？"));
}

void Tfrm_DispositionList::RestoreList() {
    showWholeList();
}

// The quote is one document built from the list and the shop. The plain list is built from the
// date alone, and its items are then appended by a post, which is skipped when there are none.
void Tfrm_DispositionList::showWholeList() {
    if (quote_) {
        WB->loadHtml(quotepage::document(list_, shop_));
    } else {
        WB->loadHtml(listpage::document(list_.date));
        if (!list_.items.isEmpty()) {
            pages::post(*WB, listpage::appendItems(list_.items));
        }
    }
    showWarnings();
    keepForRecovery();
}

void Tfrm_DispositionList::showWarnings() {
    const QStringList lines = compatWarningLines();
    // A list without rules or without disagreement keeps its document as it is.
    if (!lines.isEmpty() || !rules_.isEmpty()) {
        pages::post(*WB, listpage::showWarnings(lines));
    }
}

QStringList Tfrm_DispositionList::compatWarningLines() const {
    return compatWarnings(rules_, list_.items);
}

// In quote mode the whole document is rebuilt, which already posts the warnings and keeps the
// recovery copy. The plain branch does those two steps itself.
void Tfrm_DispositionList::itemsChanged() {
    if (quote_) {
        // The quote's rows, amounts and total all change with an item: built again.
        showWholeList();
    } else {
        showWarnings();
        keepForRecovery();
    }
    emit listChanged();
}

void Tfrm_DispositionList::AddItem(const QString& kind, const QString& model) {
    ListItem item;
    item.kind = kind;
    item.model = model;
    AddItem(item);
}

// `item` is a copy, so the caller's item is untouched. On a lookup failure the item keeps the
// price it came with.
ListItem Tfrm_DispositionList::atShopPrice(ListItem item) {
    try {
        if (const std::optional<ShopPrices::Price> kept = shopPrices_.find(item.kind, item.model)) {
            item.price = plainFen(kept->fen);
            item.priceKeptOn = kept->since;
        }
    } catch (const std::exception& e) {
        // The item still comes, at the data's price; the user learns why.
        boxes_.reportError(this, e);
    }
    return item;
}

// When the kind is new and the quote is on, no row is posted here, because `itemsChanged` rebuilds
// the whole quote. With an existing kind, the quote asks its three-way question and the plain list
// asks yes/no.
void Tfrm_DispositionList::AddItem(const ListItem& chosen) {
    const ListItem item = atShopPrice(chosen);
    const int row = FindItemRow(item.kind);
    if (row < 0) {
        list_.items.append(item);
        if (!quote_) {
            pages::post(*WB, listpage::appendItems({item}));
        }
        itemsChanged();
        return;
    }
    if (quote_) {
        askReplaceOrBeside(row, item);
        return;
    }
    if (boxes_.askYesNo(
            this, QStringLiteral("询问"),
            QStringLiteral("%1已存在于配置单中，是否要替换？").arg(item.kind))) {
        // `replacement` merges the old row with the new product first; `ReplaceItem` then sets the
        // model and updates the view.
        list_.items[row] = replacement(list_.items[row], item);
        ReplaceItem(row, item.kind, item.model);
    }
}

void Tfrm_DispositionList::askReplaceOrBeside(int row, const ListItem& item) {
    const int choice = boxes_.askChoice(
        this, QStringLiteral("询问"),
        QStringLiteral("%1已存在于配置单中。替换原有的产品，还是另加一项？").arg(item.kind),
        {QStringLiteral("替换"), QStringLiteral("另加"), QStringLiteral("取消")});
    // The indices follow the button list: 0 is "替换", 1 is "另加", and any other answer, "取消"
    // included, leaves the list unchanged.
    if (choice == 0) {
        list_.items[row] = replacement(list_.items[row], item);
        ReplaceItem(row, item.kind, item.model);
    } else if (choice == 1) {
        // The other line starts at quantity 1 and the product's price. Items are untouched, so no
        // `listChanged` is emitted.
        list_.others.append(OtherLine{item.kind, item.model, 1, item.price});
        showWholeList();
    }
}

int Tfrm_DispositionList::FindItemRow(const QString& kind) const {
    return findItemRow(list_, kind);
}

// The model goes into `list_` first; in the plain view only the one row is posted, and in quote
// mode `itemsChanged` rebuilds everything.
void Tfrm_DispositionList::ReplaceItem(int row, const QString& kind, const QString& model) {
    setItemModel(list_, row, model);
    if (!quote_) {
        // The row's delete link names `kind`, as the caller gave it.
        ListItem shown = list_.items[row];
        shown.kind = kind;
        pages::post(*WB, listpage::replaceItem(row, shown));
    }
    itemsChanged();
}

// An unknown kind returns before any change or signal.
void Tfrm_DispositionList::DeleteItem(const QString& kind) {
    const int row = FindItemRow(kind);
    if (row < 0) {
        return;
    }
    list_.items.removeAt(row);
    if (!quote_) {
        pages::post(*WB, listpage::deleteRow(row));
    }
    itemsChanged();
}

void Tfrm_DispositionList::HideDeleteLinks() {
    pages::post(*WB, listpage::showDeleteLinks(false));
}

void Tfrm_DispositionList::ShowDeleteLinks() {
    pages::post(*WB, listpage::showDeleteLinks(true));
}

void Tfrm_DispositionList::SetPageHeaderFooter(const QString& header, const QString& footer) {
    pagesetup::write({header, footer});
}

void Tfrm_DispositionList::ResetPageHeaderFooter() {
    pagesetup::write(pagesetup::standardValues());
}

QList<QPair<QString, QString>> Tfrm_DispositionList::Items() const {
    return kindsAndModels(list_);
}

// The rebuild runs through `guarded`, so the warning box is shown even if the rebuild fails.
void Tfrm_DispositionList::rendererEnded() {
    guarded([this] { RestoreList(); });
    boxes_.show(this, applicationCaption(), errortext::pageReloaded(), MessageBoxes::Icon::Warning);
}

// Only `std::exception` is caught; anything else propagates to the caller.
void Tfrm_DispositionList::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        boxes_.reportError(this, e);
    }
}

void Tfrm_DispositionList::btn_ClearListClick() {
    // The question is asked outside `guarded`; only the reset itself is protected.
    if (!mayDiscardQuote()) {
        return;
    }
    guarded([this] { ResetList(); });
}

void Tfrm_DispositionList::btn_PrintClick() {
    guarded([this] { printList(); });
}

// The compatibility block is shown for a quote printout only when "打印兼容提示" is checked.
void Tfrm_DispositionList::printList() {
    HideDeleteLinks();
    if (quote_ && printWarnings_) {
        pages::post(*WB, listpage::showWarningsBlock(true));
    }
    // One print at a time: the button comes back when this one has ended.
    pnl_Bottom->setPrintEnabled(false);
    try {
        // A shop's quote carries the shop at its foot, not the program's maker.
        SetPageHeaderFooter(QString(), quote_ && !shop_.isEmpty()
                                           ? QString(quotepage::shopFooter(shop_))
                                                 .replace(QLatin1Char('&'), QStringLiteral("&&"))
                                           : QStringLiteral("官方网址:") + kMakerAddress);
        WB->print([this](bool, const QString& error) { printEnded(error); });
    } catch (const std::exception& e) {
        // A failure before the print starts still goes through `printEnded`, so the button and
        // links come back.
        printEnded(QString::fromUtf8(e.what()));
    }
}

void Tfrm_DispositionList::printEnded(const QString& printError) {
    // The button is enabled first, so a failure while restoring the links or page setup cannot
    // leave printing disabled.
    pnl_Bottom->setPrintEnabled(true);
    QString failure = printError;
    try {
        ShowDeleteLinks();
        ResetPageHeaderFooter();
    } catch (const std::exception& e) {
        // The print's own error wins; a restore error is reported only when the print itself
        // reported none.
        if (failure.isEmpty()) {
            failure = QString::fromUtf8(e.what());
        }
    }
    if (!failure.isEmpty()) {
        boxes_.reportError(this, failure);
    }
}

void Tfrm_DispositionList::btn_ExportClick() {
    guarded([this] { files_.exportList(list_, quote_, compatWarningLines()); });
}

void Tfrm_DispositionList::btn_SaveClick() {
    guarded([this] {
        // `saved_` moves only when the save reports success; a cancelled or failed save leaves the
        // quote counted as unsaved.
        if (files_.save(list_)) {
            markSaved();
        }
    });
}

void Tfrm_DispositionList::btn_OpenClick() {
    guarded([this] { openList(); });
}

void Tfrm_DispositionList::openList() {
    // Listed items bring their own question before they are replaced (ListFiles::open); a
    // quote with changes but no item is asked for here.
    if (list_.items.isEmpty() && !mayDiscardQuote()) {
        return;
    }
    // The item count is passed so the open can ask its own question when items would be replaced.
    // An empty result means nothing was opened and the list stays as it was.
    std::optional<ListFiles::Opened> opened = files_.open(int(list_.items.size()));
    if (!opened) {
        return;
    }
    list_ = std::move(opened->list);
    // The opened list becomes the saved state before it is shown. `tellMissing` comes last, after
    // the list is displayed.
    markSaved();
    showWholeList();
    emit listChanged();
    files_.tellMissing(opened->missing);
}

void Tfrm_DispositionList::btn_PriceListClick() {
    const QString file = files_.choosePriceList();
    // An empty file name means no price list was chosen.
    if (file.isEmpty()) {
        return;
    }
    PriceListDialog dialog(this, file, modelLookup_, shopPrices_, boxes_, priceListTool_);
    execModal(dialog);
}

void Tfrm_DispositionList::btn_ShopInfoClick() {
    ShopInfoDialog dialog(this, shop_);
    if (execModal(dialog) != QDialog::Accepted) {
        return;
    }
    // The settings are written before `shop_` changes; the rebuild then shows the new shop at the
    // head of the quote.
    writeShopInfo(dialog.shop());
    shop_ = dialog.shop();
    showWholeList();
}

void Tfrm_DispositionList::setModelLookup(PriceListDialog::ModelLookup lookup) {
    modelLookup_ = std::move(lookup);
}

void Tfrm_DispositionList::setPriceListTool(const QString& tool) {
    priceListTool_ = tool;
}

void Tfrm_DispositionList::chk_QuoteClick(bool checked) {
    if (checked == quote_) {
        return;
    }
    quote_ = checked;
    pnl_Bottom->setQuoteShown(checked);
    // The window keeps its height; the quote's columns widen it, and it stays wholly on its
    // screen (moved left, or narrowed on a narrow screen).
    const int width = this->width() + (checked ? kQuoteExtraWidth : -kQuoteExtraWidth);
    setFixedSize(width, height());
    // The signal carries the extra width before the change: 0 when turning the quote on, 300 when
    // turning it off.
    emit quoteWidthChanged(checked ? 0 : kQuoteExtraWidth);
    keepOnScreen(this);
    // Moved over the main window beside it, it stays in front of it.
    raise();
    guarded([this] { showWholeList(); });
}

void Tfrm_DispositionList::quoteCommand(const quotepage::QuoteCommand& command,
                                        const QVariant& pageState) {
    // The fields' texts are taken in before any command, so a kept price or a rebuilt document
    // uses what the user last typed.
    quoteEdited(pageState);
    if (!quote_) {
        return;
    }
    if (command.kind == quotepage::QuoteCommand::KeepPrice) {
        keepPrices({command.row});
    } else if (command.kind == quotepage::QuoteCommand::AddOtherLine) {
        list_.others.append(OtherLine{});
        showWholeList();
    } else if (command.kind == quotepage::QuoteCommand::DeleteOtherLine) {
        if (command.row >= 0 && command.row < list_.others.size()) {
            list_.others.removeAt(command.row);
            showWholeList();
        }
    } else if (command.kind == quotepage::QuoteCommand::KeepAllPrices) {
        QList<int> rows;
        for (int row = 0; row < list_.items.size(); ++row) {
            rows << row;
        }
        keepPrices(rows);
    }
}

// Rows out of range are skipped. An unparsable price gets a box only when exactly one row was
// asked for. All parsable prices are kept in one call, and `priceKeptOn` is set only after that
// call returns, so a failing keep leaves the dates unchanged.
void Tfrm_DispositionList::keepPrices(const QList<int>& rows) {
    const QDate today = QDate::currentDate();
    QList<ShopPrices::Price> prices;
    QList<int> priced;
    for (int row : rows) {
        if (row < 0 || row >= list_.items.size()) {
            continue;
        }
        const ListItem& item = list_.items[row];
        if (const std::optional<Fen> fen = parsePrice(item.price)) {
            prices.append({item.kind, item.model, *fen, item.productId, today});
            priced << row;
        } else if (rows.size() == 1) {
            boxes_.show(this, QStringLiteral("信息"),
                                QStringLiteral("“%1 %2”的单价不是有效的价格，无法记住。")
                                    .arg(item.kind, item.model),
                                MessageBoxes::Icon::Information);
        }
    }
    shopPrices_.keep(prices);
    for (int row : priced) {
        list_.items[row].priceKeptOn = today;
    }
    pages::post(*WB, quotepage::showEdited(list_, {}));
}

// When `applyQuoteFields` returns no value, nothing is posted and no recovery copy is written.
void Tfrm_DispositionList::quoteEdited(const QVariant& pageState) {
    if (!quote_) {
        return;
    }
    if (const std::optional<QList<bool>> refused =
            applyQuoteFields(list_, quotepage::editedFields(pageState))) {
        pages::post(*WB, quotepage::showEdited(list_, *refused));
        keepForRecovery();
    }
}

int Tfrm_DispositionList::quoteExtraWidth() const {
    return quote_ ? kQuoteExtraWidth : 0;
}

// Only the warnings are reposted; the items and the quote document stay as they are.
void Tfrm_DispositionList::setCompatRules(QList<CompatRule> rules) {
    rules_ = std::move(rules);
    guarded([this] { showWarnings(); });
}

// Without page state an empty `QVariant` is passed on.
void Tfrm_DispositionList::WBBeforeNavigate2(const QString& address, bool& cancel) {
    WBBeforeNavigate2(address, QVariant(), cancel);
}

// Quote commands are checked before delete links. Either one cancels the navigation, and any other
// address is let through. The lambdas capture locals by reference and run at once inside
// `guarded`.
void Tfrm_DispositionList::WBBeforeNavigate2(const QString& address, const QVariant& pageState,
                                             bool& cancel) {
    if (const std::optional<quotepage::QuoteCommand> command = quotepage::quoteCommand(address)) {
        cancel = true;
        guarded([this, &command, &pageState] { quoteCommand(*command, pageState); });
        return;
    }
    const std::optional<QString> kind = deleteAddressKind(address);
    if (!kind) {
        return;
    }
    cancel = true;
    guarded([this, &kind] { DeleteItem(*kind); });
}
