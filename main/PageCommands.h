#pragma once

#include "browse/FilterChoices.h"
#include "main/BrowseState.h"
#include "pages/PageCommand.h"

#include "main/ProductOnPage.h"

#include <QObject>
#include <QString>
#include <QVariant>

class HtmlView;
class ParamBrowser;
class ParamDb;

// The main view's navigation handler: recognises the page commands, carries them out
// and cancels their navigation. Every other address proceeds. The two add buttons' work
// belongs to the windows that collect products: it is handed on by signals.
class PageCommands : public QObject {
    Q_OBJECT
public:
    PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view, BrowseState& state,
                 QObject* parent = nullptr);

    // `pageState` is what the page sent with the command (CommandState.h).
    void WBBeforeNavigate2(const QString& address, const QVariant& pageState, bool& cancel);

    // The cascade step for the drop-down of `changedRow` on the page `page`.
    void SelectChanged(int changedRow, const FilterChoices& page);
    // Shows every product matching the choices of `page` (read with its markup).
    void Search(const FilterChoices& page);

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
    void handle(const QString& address, const QVariant& pageState, bool& cancel);
    void runCommand(const PageCommand& command, const QVariant& pageState);
    void GoBack();

    ParamBrowser& browser_;
    ParamDb& query_;
    HtmlView& view_;
    BrowseState& state_;
};
