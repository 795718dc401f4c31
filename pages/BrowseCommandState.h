#pragma once

#include <QString>

// What the main view's pages send with each command (HtmlView::setCommandState): for a
// step of the cascade and the search, the caption of every row and the chosen value of
// every drop-down of the filter page (the search also the page's markup with the chosen
// options marked as selected, to show it again after "goback"); for the two add commands,
// the shown product (ProductPage.h), and for adding to the list the rows' choices too,
// which find the product in the data. Read in the page at the moment the command is sent;
// the program reads it with filterChoicesFromState and ProductOnPage::fromState.
namespace pages {

QString browseCommandStateScript();

} // namespace pages
