#pragma once

#include "browse/FilterChoices.h"
#include "main/BrowseState.h"
#include "pages/PageCommand.h"

#include <QString>
#include <QVariant>

#include <functional>

struct ProductOnPage;
class HtmlView;
struct ProductOnPage;
class ParamBrowser;
class ParamDb;

// The main view's navigation handler: recognises the page commands, carries them out
// and cancels their navigation. Every other address proceeds.
class PageCommands {
public:
    PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view, BrowseState& state);

    // `pageState` is what the page sent with the command (CommandState.h).
    void WBBeforeNavigate2(const QString& address, const QVariant& pageState, bool& cancel);

    // The work of the two page buttons, supplied by the windows that collect products.
    std::function<void(const ProductOnPage&)> AddCurrentToList;
    std::function<void(const ProductOnPage&)> AddCurrentToCompare;

    // The cascade step for the drop-down of `changedRow` on the page `page`.
    void SelectChanged(int changedRow, const FilterChoices& page);
    // Shows every product matching the choices of `page` (read with its markup).
    void Search(const FilterChoices& page);

private:
    void runCommand(const PageCommand& command, const QVariant& pageState);
    void GoBack();

    ParamBrowser& browser_;
    ParamDb& query_;
    HtmlView& view_;
    BrowseState& state_;
};
