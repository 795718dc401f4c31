#pragma once

#include "configlist/ListFiles.h"
#include "configlist/ListRecovery.h"
#include "configlist/PriceListDialog.h"
#include "listcore/CompatRules.h"
#include "listcore/ListContents.h"
#include "listcore/ShopPrices.h"
#include "pages/QuotePage.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class HtmlView;
class MessageBoxes;
class ListBottomPanel;

// The configuration list window "配置单生成器": at most one product model per product kind.
// The program keeps the list (the items in order and the date line) and decides everything
// from that copy; the view's list page (pages/ListPage) shows it, changed only by the
// updates posted to it in order. Items are added from the main window; here the user deletes them by
// their links, clears the list, prints it and exports it. Closing the window only hides it;
// the user cannot size it.
//
// Beyond that: with "报价" checked the list is a quote (quantities, prices, amounts, a
// total, the lines 客户 and 备注; the window widens for them); "保存(&S)" and "打开(&O)"
// keep a list in a file (ListFiles); and the compatibility rules of the data are checked
// for the listed products, each disagreement a line under the list (on screen, not
// printed). The bottom panel (ListBottomPanel) tells the window what the user asked for.
// The quote keeps the shop's own prices (ShopPrices): "记住价格" of a line or of all, and a
// product added starts at its kept price.
class Tfrm_DispositionList : public QWidget {
    Q_OBJECT
public:
    // The window's questions, notices and failures are told through `boxes`, which outlives
    // the window.
    explicit Tfrm_DispositionList(MessageBoxes& boxes, QWidget* parent = nullptr);
    ~Tfrm_DispositionList() override;

    // Loads the empty list, dated today in the system's short date format.
    void ResetList();
    // Appends the item; when `kind` is already in the list, asks whether to replace its
    // model ("%s已存在于配置单中，是否要替换？") and does so on Yes. With the quote on the
    // question offers "替换", "另加" (the product as an other line of the quote) and "取消".
    void AddItem(const QString& kind, const QString& model);
    // The same for a product the data holds: its id, its reference price as the starting
    // price (the shop's kept price for it instead, when there is one) and its parameters
    // come with it. A replaced item keeps its quantity (the count
    // was chosen for the place in the build, not for the model) and takes the new
    // product's price.
    void AddItem(const ListItem& item);
    // The position (from 0) of the item whose kind is exactly `kind`, or -1.
    int FindItemRow(const QString& kind) const;
    // Rewrites the model of row `row`; the row keeps its kind and its place.
    void ReplaceItem(int row, const QString& kind, const QString& model);
    // Removes the row of `kind`; nothing when no row holds it.
    void DeleteItem(const QString& kind);
    void HideDeleteLinks();
    void ShowDeleteLinks();
    // The page header and footer of printouts, in the user's settings.
    void SetPageHeaderFooter(const QString& header, const QString& footer);
    void ResetPageHeaderFooter();

    // The items, in order: kind and model of each row.
    QList<QPair<QString, QString>> Items() const;
    // The whole list as the program keeps it: date, quote lines, items with their quote.
    const ListContents& Contents() const { return list_; }
    // Whether the list shows as a quote ("报价" checked).
    bool quoteShown() const { return quote_; }
    // How much wider than its plain width the window is for the quote (0 without it).
    int quoteExtraWidth() const;
    // The compatibility warnings the list shows now.
    QStringList compatWarningLines() const;
    // Loads the list again from the program's copy: the items, the date line and, with the
    // quote on, the quote. For a document lost with the page's renderer.
    void RestoreList();

    // "清空(&C)", "打印(&P)", "导出(&E)", and the view's navigation requests (a delete link
    // deletes its item, and goes nowhere). The print returns once the dialog is answered;
    // the delete links come back and the standard page header and footer are written when
    // the printout is done.
    void btn_ClearListClick();
    void btn_PrintClick();
    void btn_ExportClick();
    void btn_SaveClick();
    void btn_OpenClick();
    void chk_QuoteClick(bool checked);
    // "价格表…" (with the quote): a price list chosen by the user brought in as the shop's
    // prices (PriceListDialog).
    void btn_PriceListClick();
    // "店铺信息…" (with the quote): the shop's name, address and telephone, kept in the
    // user's settings, at the head of the quote and in its printout's footer.
    void btn_ShopInfoClick();
    void WBBeforeNavigate2(const QString& address, bool& cancel);
    // The same with the page's state: the quote's fields send their texts with their
    // command.
    void WBBeforeNavigate2(const QString& address, const QVariant& pageState, bool& cancel);

    // Whether the quote may be given up: true without the quote or without changes since
    // it was last saved, opened or cleared; else the user's answer to
    // "报价有尚未保存的更改，确定要放弃这些更改吗？". Asked before 清空, 打开 and the program's end.
    bool mayDiscardQuote();
    // At start: when a run that did not end normally left its list, asks
    // "上次运行意外结束，是否恢复当时的配置单？" and on Yes shows that list (as a quote when
    // it was one); either way the left file goes. A left file that cannot be read is set
    // aside and the user told. True when a list was restored.
    bool offerRecovery();
    // The list's files: saving, opening, exporting, and their dialogs' seams.
    ListFiles& files() { return files_; }
    // How a price list's models are found in the data.
    void setModelLookup(PriceListDialog::ModelLookup lookup);
    // The program that reads price lists; by default parvex-import beside the program.
    void setPriceListTool(const QString& tool);
    // The compatibility rules the list is checked against.
    void setCompatRules(QList<CompatRule> rules);

signals:
    // The items changed: one added, replaced or deleted, the list cleared or opened.
    void listChanged();
    // "报价" turned on or off has widened or narrowed the window; `previousExtra` is the
    // width the quote added before (quoteExtraWidth()). The window is kept on its screen
    // right after.
    void quoteWidthChanged(int previousExtra);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void printList();
    // After a print, however it ended: the links back, the standard page header and footer
    // written, and the print's error (else the first error of these) told.
    void printEnded(const QString& printError);
    // The page's renderer process ended: the list is rebuilt and the user told once.
    void rendererEnded();
    // Shows the whole list from the program's copy: as a quote, or as the plain list.
    void showWholeList();
    // Posts the compatibility warnings under the list.
    void showWarnings();
    // After the items changed: the quote is rebuilt, the warnings told again.
    void itemsChanged();
    void quoteEdited(const QVariant& pageState);
    // A command of the quote's page: the fields' texts taken in first, then its own work.
    void quoteCommand(const quotepage::QuoteCommand& command, const QVariant& pageState);
    // "记住价格": the prices of `rows` kept as the shop's, dated today, in one change; an
    // item without a price is passed over (and, asked for alone, the user told).
    void keepPrices(const QList<int>& rows);
    // The quote's question for a product of a listed kind: "替换" replaces the listed
    // product, "另加" takes it as an other line beside it, "取消" leaves the list.
    void askReplaceOrBeside(int row, const ListItem& item);
    // `item` at the shop's kept price for it, when there is one.
    ListItem atShopPrice(ListItem item);
    void openList();
    // Writes the list for a run that might end unexpectedly (ListRecovery).
    void keepForRecovery();
    // The list as it stands is the one saved (or cleared, or opened).
    void markSaved();
    // The quote is on and differs from what was saved.
    bool quoteUnsaved() const;
    // Runs a handler's work: errors end it with the error box, the window stays usable.
    void guarded(const std::function<void()>& work);

    HtmlView* WB = nullptr;
    ListBottomPanel* pnl_Bottom = nullptr;

    MessageBoxes& boxes_;
    ListFiles files_;
    ShopPrices shopPrices_;
    PriceListDialog::ModelLookup modelLookup_;
    QString priceListTool_;
    ShopInfo shop_;
    // "打印兼容提示": the quote's printout keeps the compatibility warnings.
    bool printWarnings_ = false;
    // The list as last saved, opened or cleared, as its file holds it.
    QByteArray saved_;
    ListRecovery recovery_;
    bool recoveryFailureTold_ = false;
    QList<CompatRule> rules_;
    // The list as the user collected it: the date line's text, the quote's lines and the
    // items, in order.
    ListContents list_;
    bool quote_ = false;
};
