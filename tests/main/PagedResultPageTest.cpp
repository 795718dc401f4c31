// How a large result is cut into parts, and the text of its page, without a browser.
#include "pages/PagedResultPage.h"
#include "pages/ResultPageLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultPageLayout, CutByTableRows) {
    const struct {
        int parameters;
        int whole; // products of a result still shown as one page
        int first; // products the page of a larger result starts with
        int perPart;
    } cases[] = {
        {40, 10, 1, 5},    // the sample kinds of the benchmarks
        {8, 50, 5, 25},    //
        {5, 80, 8, 40},    //
        {0, 400, 40, 200}, // a kind without parameters: products of no rows count as one
        {1000, 1, 1, 1},   // a product taller than every budget still comes one at a time
    };
    for (const auto& c : cases) {
        const ResultPageLayout layout = ResultPageLayout::forParameters(c.parameters);
        EXPECT_EQ(layout.wholePageProducts, c.whole) << c.parameters;
        EXPECT_EQ(layout.firstProducts, c.first) << c.parameters;
        EXPECT_EQ(layout.productsPerPart, c.perPart) << c.parameters;
        EXPECT_LE(layout.maxPixelHeight, 33554431 / 2) << "the engine lays out no more";
    }
}

TEST(ResultPageLayout, PartsCoverTheProductsAfterTheFirstOnceInOrder) {
    const ResultPageLayout layout = ResultPageLayout::forParameters(8); // 5, then 25 a part
    const struct {
        int products;
        int parts;
        int lastFirst; // first product of the last part, and its count
        int lastCount;
    } cases[] = {{50, 0, 0, 0}, {51, 2, 30, 21}, {300, 12, 280, 20}, {305, 12, 280, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.products);
        EXPECT_EQ(layout.isWhole(c.products), c.parts == 0);
        ASSERT_EQ(layout.partCount(c.products), c.parts);
        int next = layout.firstProducts;
        for (int k = 1; k <= c.parts; ++k) {
            const ResultPageLayout::Range range = layout.part(k, c.products);
            EXPECT_EQ(range.first, next) << "part " << k;
            next = range.first + range.count;
        }
        if (c.parts > 0) {
            EXPECT_EQ(next, c.products);
            EXPECT_EQ(layout.part(c.parts, c.products).first, c.lastFirst);
            EXPECT_EQ(layout.part(c.parts, c.products).count, c.lastCount);
        }
        EXPECT_EQ(layout.part(0, c.products).count, 0);
        EXPECT_EQ(layout.part(c.parts + 1, c.products).count, 0);
    }
}

const QString kHead = QStringLiteral(
    "<html><head><title></title></head><body><style type=\"text/css\">  table{font-size:12px; "
    "font-family:宋体;}\r\n  .rows2{background-color:#FFFFFF}\r\n  "
    ".rows1{background-color:#D9D9D9}\r\n  .ltd{border-right:solid 1px #000000}</style>");
const QString kButtons = QStringLiteral(
    "<div align=\"center\"><input onclick=\"javascript:window.location='AddToList://';\" "
    "type=\"button\" value=\"添加到配置单\" />&nbsp;<input "
    "onclick=\"javascript:window.location='AddToCompare://';\" type=\"button\" "
    "value=\"参数比较\" /></div>");

TEST(PagedResultPage, FirstProductsThenThePlaceOfTheRestThenTheButtonsThenTheScroller) {
    ResultPageLayout layout = ResultPageLayout::forParameters(1);
    layout.firstProducts = 1;
    layout.productsPerPart = 2;
    const QString page =
        pages::pagedResultPage({QStringLiteral("<型号>")}, {{QStringLiteral("A&1")}}, 6, layout);
    const QString before =
        kHead +
        "<table id=\"mytable\" name=\"mytable\" style=\"border:solid 1px black;\" width=\"100%\" "
        "border=\"0\" cellpadding=\"5\" cellspacing=\"0\"><tr class=\"rows2\"><td class=\"ltd\" "
        "width=\"25%\">&lt;型号&gt;</td><td width=\"75%\">A&amp;1</td></tr></table><br />"
        "<style>html,body{overflow-anchor:none}"
        "@media print{#pvx-above,#pvx-below{display:none}}</style>"
        "<div id=\"pvx-rest\" data-first-products=\"1\" data-products=\"5\" data-per-part=\"2\" "
        "data-max-height=\"16000000\"><div id=\"pvx-above\"></div><div id=\"pvx-below\"></div>"
        "</div>" +
        kButtons + "<script>";
    EXPECT_EQ(page.left(before.size()), before);
    const QString end = QStringLiteral("</script></body></html>");
    EXPECT_TRUE(page.endsWith(end));
    // The scroller is whole: nothing in it ends the script element early.
    EXPECT_EQ(page.indexOf(QStringLiteral("</script"), before.size()), page.size() - end.size());
}

} // namespace
