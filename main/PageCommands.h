#pragma once

#include "browse/FilterChoices.h"
#include "browse/ProductFit.h"
#include "browse/ResultProducts.h"
#include "main/BrowseSwitches.h"
#include "pages/FilterPageSwitches.h"
#include "pages/FilterPage.h"
#include "pages/PageCommand.h"
#include "pages/ProductPage.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class HtmlView;
class MessageBoxes;
class ParamBrowser;
class ParamDb;

// The main view's navigation handler, installed on the view with the state its pages send
// with a command: recognises the page commands, carries them out and cancels their
// navigation. Every other address proceeds. The two add buttons' work belongs to the
// windows that collect products: it is handed on by signals.
class PageCommands : public QObject {
    Q_OBJECT
public:
    // Failures of a command are told through `boxes`.
    PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view, MessageBoxes& boxes,
                 QObject* parent = nullptr);

    // Shows the filter page of `kind`, the kind the commands work on from now on; the
    // search's saved filter page of the kind before is dropped.
    void showKind(const QString& kind);
    // The kind whose filter page was shown last (empty before the first); also its table.
    const QString& currentKind() const { return kind_; }
    // Markup of the filter page saved by the search command, for going back to it.
    const QString& lastFilterPage() const { return lastFilterPage_; }

    // What a kind's products must fit (the products of the configuration list by the
    // compatibility rules); unset, a kind is tied to nothing.
    void setFitSource(std::function<ProductFit(const QString& kind)> source);
    // The configuration list changed: a filter page shown of a kind whose ties changed gets
    // its switches again and, with "只看兼容" on, its drop-downs made anew, keeping the
    // choices still offered.
    void listChanged();
    // The condition the filter page's products are held to (empty: none), for the product
    // the page ends on.
    BoundQuery heldTo() const;
    // The switches "只看兼容" and "显示数量" (read from the user's settings at start).
    const BrowseSwitches& switches() const { return switches_; }

signals:
    // A navigation of the main view arrived, before it is handled.
    void navigationArrived(const QString& address);
    // A navigation was handled: `cancel` tells whether it was a command (cancelled) or an
    // address that proceeds.
    void navigationHandled(const QString& address, bool cancel);
    // The page's buttons "添加到配置单" and "参数比较", with the product the page shows.
    // The receivers report their own failures.
    void addToListRequested(const ProductOnPage& page);
    void addToCompareRequested(const ProductOnPage& page);

private:
    // `pageState` is what the page sent with the command (pages/BrowseCommandState.h).
    void WBBeforeNavigate2(const QString& address, const QVariant& pageState, bool& cancel);
    void handle(const QString& address, const QVariant& pageState, bool& cancel);
    void runCommand(const PageCommand& command, const QVariant& pageState);
    // The cascade step for the drop-down of `changedRow` on the page `page`.
    void SelectChanged(int changedRow, const FilterChoices& page);
    // Shows every product matching the choices of `page` (read with its markup).
    void Search(const FilterChoices& page);
    void GoBack();
    // The product at `position` of the result shown, as its own commands name it; a
    // position the result lacks throws.
    ProductOnPage productOfResult(int position) const;
    // "只看兼容" or "显示数量" turned on or off on the page `page`: kept in the user's
    // settings, and the page's drop-downs made anew.
    void setSwitch(PageCommand::Kind which, const QString& on, const FilterChoices& page);
    // Makes the filter page's drop-downs anew for the kind's fit and the switches, keeping
    // the choices of `page` still offered.
    void renew(const FilterChoices& page);
    ProductFit fitOf(const QString& kind) const;
    pages::SwitchesState switchesState(const ProductFit& fit, bool nothingFits) const;
    // The choices a step leaves on the page: `page` with the rows after the changed one
    // reset.
    void keepChoices(const FilterChoices& page, int changedRow, bool nextHasChoices);
    // Posts the cascade's changes of the page and the commit of the choice of `changedRow`,
    // in one script: when an element is missing nothing changes and the error is told.
    void applyUpdates(const QList<pages::PageUpdate>& updates, int changedRow);
    // Posts changes of the filter page; an element missing is told.
    void postUpdates(const pages::PageCall& call);

    ParamBrowser& browser_;
    ParamDb& query_;
    HtmlView& view_;
    MessageBoxes& boxes_;
    QString kind_;
    QString lastFilterPage_;
    std::function<ProductFit(const QString& kind)> fitSource_;
    BrowseSwitches switches_;
    // The fit the filter page was made for last, and that of the page the search saved.
    ProductFit pageFit_;
    ProductFit savedFit_;
    // The filter page's captions and choices as the commands left them.
    FilterChoices choices_;
    // The products of the result page the search showed last (until another page of the
    // kind or another kind is shown), for their own commands.
    std::optional<ResultProducts> result_;
};
