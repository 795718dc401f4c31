#pragma once

#include <QString>

class HtmlView;

// The keyword of a search marked on the page of a product found by it: every occurrence
// in the page's table cells gets a background colour (ASCII letters in any case, as the
// search matched them). Only a background: the page's texts stay exactly as they were.
namespace keywordmarks {

// The colour of a marked occurrence.
QString colour();

// Posts the marking to `view`, for the document it shows or is loading. An empty keyword
// marks nothing.
void markOnPage(HtmlView& view, const QString& keyword);

} // namespace keywordmarks
