#pragma once

#include "pages/ResultPageExtras.h"
#include "pages/ResultPageLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pages {

// The result page of a result too large to load whole (ResultPageLayout): the head,
// the tables of the first products (`firstProducts`, the first layout.firstProducts of
// `productCount`), then the place of the remaining products, then the two buttons, then
// the page's scroller (ResultPageScroller.js). The scroller fills that place with parts
// 1 .. layout.partCount(productCount) of the document (productTables of each part's
// products), asking for those near the viewport and dropping those far from it.
//
// The place is <div id="pvx-rest"> holding the spacers "pvx-above" and "pvx-below",
// with the numbers the scroller needs as attributes; every part it shows is a
// <div data-part="k"> between the spacers. With `extras` it has its links and the products'
// commands (ResultPageExtras.h); the scroller then also brings in the part of a product
// whose model link is followed (window.pvxShowProduct).
QString pagedResultPage(const QStringList& displayNames, const QList<QStringList>& firstProducts,
                        int productCount, const ResultPageLayout& layout,
                        const ResultPageExtras& extras = {});

// The page's scroller script.
QString resultPageScroller();

} // namespace pages
