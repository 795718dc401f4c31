#pragma once

#include "pages/PageCall.h"

#include <QString>

// The keyword of a search marked on the page of a product found by it: every occurrence
// in the page's table cells gets a background colour (ASCII letters in any case, as the
// search matched them). Only a background: the page's texts stay exactly as they were.
namespace pages {

// The colour of a marked occurrence.
QString keywordMarkColour();

// The marking of `keyword` on the page (an empty keyword marks nothing).
PageCall keywordMarksCall(const QString& keyword);

} // namespace pages
