/*
 * Builds the whole HTML of a paged result page in a fixed order: the head, the extras' top, the
 * first products' tables, the placeholder for the rest, the two buttons, the extras' bottom and
 * last the scroller script, which is read from the resources once and kept in a static.
 */
#include "pages/PagedResultPage.h"

#include "pages/BrowsePages.h"

#include "platform/view/PageScripts.h"

namespace pages {

QString resultPageScroller() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/parvex/ResultPageScroller.js"));
    return source;
}

QString pagedResultPage(const QStringList& displayNames, const QList<QStringList>& firstProducts,
                        int productCount, const ResultPageLayout& layout,
                        const ResultPageExtras& extras) {
    QString out = headText();
    out += resultPageTop(extras);
    out += productTables(displayNames, firstProducts, tableMarks(extras, 0));
    // The scroller keeps the view in place itself when parts come and go above it.
    out += QStringLiteral("<style>html,body{overflow-anchor:none}"
                          "@media print{#pvx-above,#pvx-below{display:none}}</style>");
    // With 250 products of which 50 are shown, data-first-products is 50 and data-products 200,
    // the products left for the scroller to bring in.
    out += QStringLiteral("<div id=\"pvx-rest\" data-first-products=\"%1\" data-products=\"%2\" "
                          "data-per-part=\"%3\" data-max-height=\"%4\">"
                          "<div id=\"pvx-above\"></div><div id=\"pvx-below\"></div></div>")
               .arg(firstProducts.size())
               .arg(productCount - int(firstProducts.size()))
               .arg(layout.productsPerPart)
               .arg(layout.maxPixelHeight);
    out += twoButtons();
    out += resultPageBottom(extras);
    // The script comes after the placeholder, so the elements it reads already exist when it runs.
    out += QStringLiteral("<script>") + resultPageScroller() + QStringLiteral("</script>");
    out += QStringLiteral("</body></html>");
    return out;
}

} // namespace pages
