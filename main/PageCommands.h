#pragma once

#include "browse/FilterChoices.h"
#include "main/BrowseState.h"
#include "pages/PageCommand.h"

#include <QString>

#include <functional>

class HtmlView;
class ParamBrowser;
class ParamDb;

// The main view's navigation handler: recognises the page commands, carries them out
// and cancels their navigation. Every other address proceeds.
class PageCommands {
public:
    PageCommands(ParamBrowser& browser, ParamDb& query, HtmlView& view, BrowseState& state);

    void WBBeforeNavigate2(const QString& address, bool& cancel);

    // The work of the two page buttons, supplied by the windows that collect products.
    std::function<void()> AddCurrentToList;
    std::function<void()> AddCurrentToCompare;

    // The cascade step for the drop-down of `changedRow` on the page `page`.
    void SelectChanged(int changedRow, const FilterChoices& page);
    // Shows every product matching the choices of `page` (read with its markup).
    void Search(const FilterChoices& page);

private:
    void runCommand(const PageCommand& command);
    // The page's state as the command needs it: every row of the current kind's filter
    // page, with the markup for the search.
    FilterChoices readPage(const QString& what, bool withMarkup);
    void GoBack();

    ParamBrowser& browser_;
    ParamDb& query_;
    HtmlView& view_;
    BrowseState& state_;
};
