/*
 * Checks the page-building functions against exact strings, and checks how page addresses are
 * parsed into commands. The constants below hold the fixed head, the opening of a product table
 * and the closing pair of buttons. Each test rebuilds an expected page by joining them, then
 * compares its start, its end or its whole text. Filter-page tests check row counts, alternating
 * row classes, the area cells of later rows and the escaping of drop-down values. Result-page
 * tests check one table per product and the extras that add numbered commands and links. A
 * parameterised suite feeds addresses to parsePageCommand and compares the kind, row text and
 * product number it returns.
 */
#include "pages/BrowsePages.h"
#include "pages/FilterPage.h"
#include "pages/PageCommand.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// QString::count returns qsizetype; narrowing it to int lets the result compare directly with the
// int literals in EXPECT_EQ.
int occurrences(const QString& text, const QString& part) {
    return int(text.count(part));
}

// Expected start of every full page: the style block whose four lines, joined by CR LF, are the
// ones HeadTextIsFourLinesJoinedByCrLf checks one by one.
const QString kHead = QStringLiteral(
    "<html><head><title></title></head><body><style type=\"text/css\">  table{font-size:12px; "
    "font-family:宋体;}\r\n  .rows2{background-color:#FFFFFF}\r\n  "
    ".rows1{background-color:#D9D9D9}\r\n  .ltd{border-right:solid 1px #000000}</style>");
// Opening tag of each product table on a result page, so counting it counts products. Its first
// six characters, "<table", are replaced when the numbered form is built further down.
const QString kTable = QStringLiteral(
    "<table id=\"mytable\" name=\"mytable\" style=\"border:solid 1px black;\" width=\"100%\" "
    "border=\"0\" cellpadding=\"5\" cellspacing=\"0\">");
const QString kButtonsAndEnd = QStringLiteral(
    "<div align=\"center\"><input onclick=\"javascript:window.location='AddToList://';\" "
    "type=\"button\" value=\"添加到配置单\" />&nbsp;<input "
    "onclick=\"javascript:window.location='AddToCompare://';\" type=\"button\" "
    "value=\"参数比较\" /></div></body></html>");

// Below the rows of the filter page: the button that issues the search command.
const QString kShowAllButton =
    QStringLiteral("<div align=\"center\" style=\"padding:5px\"><input id=\"showall\" "
                   "onclick=\"javascript:window.location='search://';\" type=\"button\" "
                   "value=\"显示全部产品\" /></div>");

// ASSERT_EQ stops the test if the split does not give four parts, so lines[3] is never read out of
// range; a lone LF or a missing separator would change the count.
TEST(BrowsePages, HeadTextIsFourLinesJoinedByCrLf) {
    const QStringList lines = pages::headText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("<html><head><title></title></head><body><style "
                                       "type=\"text/css\">  table{font-size:12px; "
                                       "font-family:宋体;}"));
    EXPECT_EQ(lines[1], QStringLiteral("  .rows2{background-color:#FFFFFF}"));
    EXPECT_EQ(lines[2], QStringLiteral("  .rows1{background-color:#D9D9D9}"));
    EXPECT_EQ(lines[3], QStringLiteral("  .ltd{border-right:solid 1px #000000}</style>"));
}

// With one parameter there is one row and no later row, so the word area appears nowhere. The page
// must end with the closed table and form, then the show-all button, then the shared buttons.
TEST(BrowsePages, FilterPageWithOneParameterHasNoAreas) {
    const QString page = pages::filterPage({QStringLiteral("品牌")}, pages::firstSelect({}));
    EXPECT_EQ(occurrences(page, QStringLiteral("<tr ")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<div id=\"Field1\">品牌</div>")));
    EXPECT_TRUE(page.contains(QStringLiteral("id=\"value1\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("area")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</table></form>") + kShowAllButton + kButtonsAndEnd));
}

// Five names give five rows whose classes alternate, starting with rows2. Rows 2 to 5 each hold an
// empty area cell numbered by its row; row 1 holds the first drop-down instead, so area1 must not
// appear.
TEST(BrowsePages, FilterPageRowsAlternateAndLaterRowsHoldEmptyAreas) {
    const QStringList names = {"a", "b", "c", "d", "e"};
    const QString page = pages::filterPage(names, pages::firstSelect({}));
    QStringList classes;
    // globalMatch walks the row tags in document order, so the captured classes come out in row
    // order.
    const QRegularExpression row(QStringLiteral("<tr class=\"(rows\\d)\">"));
    for (auto it = row.globalMatch(page); it.hasNext();) {
        classes << it.next().captured(1);
    }
    EXPECT_EQ(classes, QStringList({"rows2", "rows1", "rows2", "rows1", "rows2"}));
    for (int i = 2; i <= 5; ++i) {
        EXPECT_TRUE(page.contains(
            QStringLiteral("<td width=\"75%\"><div name=\"area%1\" id=\"area%1\"></div></td>")
                .arg(i)));
    }
    EXPECT_FALSE(page.contains(QStringLiteral("area1")));
}

TEST(BrowsePages, DropDownsStartWithAllAndEscapeTheirValues) {
    const QString first = pages::firstSelect({QStringLiteral("他\"说"), QStringLiteral("A&<B>")});
    EXPECT_TRUE(first.startsWith(
        QStringLiteral("<select name=\"value1\" size=\"1\" id=\"value1\" "
                       "onchange=\"javascript:window.location='selectchanged://1'\"><option "
                       "value=\"所有\">所有</option>")));
    EXPECT_TRUE(first.contains(QStringLiteral("<option value=\"他&quot;说\">他&quot;说</option>")));
    EXPECT_TRUE(first.contains(QStringLiteral("<option value=\"A&amp;&lt;B&gt;\">")));
    EXPECT_TRUE(first.endsWith(QStringLiteral("</select>")));

    // A later drop-down uses a different, upper-case markup, with its row number, here 3, in its
    // name, its id and its command. The whole string is compared, so even the comma after the name
    // attribute is part of what is expected.
    const QString next = pages::nextSelect(3, {QStringLiteral("x")});
    EXPECT_EQ(next, QStringLiteral("<SELECT size=\"1\" name=\"value3\", id=\"value3\" "
                                   "onchange=\"javascript:window.location='selectchanged://3'\">"
                                   "<OPTION VALUE=\"所有\">所有</OPTION>"
                                   "<OPTION VALUE=\"x\">x</OPTION></SELECT>"));
}

// Three products give three tables, each followed by a line break, and only one pair of buttons at
// the very end. The second product's table pairs each name with its value, with rows2 and then
// rows1.
TEST(BrowsePages, ResultPageHasOneTablePerProductAndOnePairOfButtons) {
    const QString page = pages::resultPage({QStringLiteral("带宽(GB/s)"), QStringLiteral("型号")},
                                           {{"1", "a"}, {"2", "c"}, {"3", "d"}});
    EXPECT_EQ(occurrences(page, kTable), 3);
    EXPECT_EQ(occurrences(page, QStringLiteral("</table><br />")), 3);
    EXPECT_TRUE(page.startsWith(kHead + kTable));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</table><br />") + kButtonsAndEnd));
    EXPECT_TRUE(page.contains(
        QStringLiteral("<tr class=\"rows2\"><td class=\"ltd\" width=\"25%\">带宽(GB/s)</td><td "
                       "width=\"75%\">2</td></tr><tr class=\"rows1\"><td class=\"ltd\" "
                       "width=\"25%\">型号</td><td width=\"75%\">c</td></tr></table><br />")));
}

// A name and a value made of markup appear only as escaped text. Because the whole page is
// compared, the exact escaping of <, >, & and double quotes is fixed.
TEST(BrowsePages, ResultPageEscapesNamesAndValues) {
    const QString page = pages::resultPage({QStringLiteral("<i>名</i>")},
                                           {{QStringLiteral("a<b & \"c\" <img src=x onerror=1>")}});
    EXPECT_EQ(page, kHead + kTable +
                        QStringLiteral("<tr class=\"rows2\"><td class=\"ltd\" "
                                       "width=\"25%\">&lt;i&gt;名&lt;/i&gt;</td><td "
                                       "width=\"75%\">a&lt;b &amp; &quot;c&quot; &lt;img "
                                       "src=x onerror=1&gt;</td></tr></table><br />") +
                        kButtonsAndEnd);
}

TEST(BrowsePages, NotFoundPageIsOnlyTheTextAndItsLink) {
    EXPECT_EQ(pages::notFoundPage(),
              QStringLiteral("未找到你所要检索的内容。<a href=\"goback://\">返回重新设置</a>"));
}

// With every extra on, each product table gets a number from its place, starting at 0, followed by
// its own commands carrying that number. The page then ends with a back link and the model script
// instead of the plain end.
TEST(BrowsePages, ResultPageOfASearchHasItsLinksAndEachProductsCommands) {
    pages::ResultPageExtras extras;
    extras.backLinks = true;
    extras.productCommands = true;
    // These three values reappear as data attributes of the models block: 21 models, first part 1,
    // 100 per part.
    extras.modelLinks = 21;
    extras.firstModelPart = 1;
    extras.modelsPerPart = 100;
    const QString page = pages::resultPage({QStringLiteral("型号")}, {{"a"}, {"b"}}, extras);
    const QString back = QStringLiteral("<div class=\"pvx-back\"><a href=\"goback://\">返回</a></div>");
    const QString top = pages::resultPageTop(extras);
    EXPECT_TRUE(top.endsWith(back + QStringLiteral(
                                 "<div id=\"pvx-models\" data-count=\"21\" "
                                 "data-first-part=\"1\" data-per-part=\"100\"></div>")));
    const QString commands = QStringLiteral(
        "<div class=\"pvx-product-commands\"><input "
        "onclick=\"javascript:window.location='AddToList://%1';\" type=\"button\" "
        "value=\"添加到配置单\" />&nbsp;<input "
        "onclick=\"javascript:window.location='AddToCompare://%1';\" type=\"button\" "
        "value=\"参数比较\" /></div>");
    // kTable.mid(6) drops "<table", so the numbered tag keeps every other attribute of the plain
    // one.
    const QString numbered = QStringLiteral("<table data-product=\"%1\"") + kTable.mid(6);
    const QString row = QStringLiteral("<tr class=\"rows2\"><td class=\"ltd\" "
                                       "width=\"25%\">型号</td><td width=\"75%\">%1</td></tr>");
    // The tail removes "</body></html>" from the shared buttons, adds the back link and the
    // script, and then closes the page itself.
    EXPECT_EQ(page, kHead + top + numbered.arg(0) + row.arg("a") + "</table>" +
                        commands.arg(0) + "<br />" + numbered.arg(1) + row.arg("b") +
                        "</table>" + commands.arg(1) + "<br />" +
                        kButtonsAndEnd.chopped(QStringLiteral("</body></html>").size()) + back +
                        "<script>" + pages::resultPageModels() + "</script></body></html>");
    // Without extras the page is as before: no marks, no links.
    EXPECT_FALSE(pages::resultPage({QStringLiteral("型号")}, {{"a"}, {"b"}})
                     .contains(QStringLiteral("pvx-")));
}

// Links are numbered from the given start, so 40 and then 41. An empty model is shown as （无型号）,
// and every text is escaped in both title and content; %2 is left as it is, not substituted.
TEST(BrowsePages, ModelLinksAreEscapedAndNamedByTheProductsPlace) {
    EXPECT_EQ(pages::modelLinks({QStringLiteral("A<1>&\"%2"), QString()}, 40),
              QStringLiteral("<a href=\"#\" data-product=\"40\" title=\"A&lt;1&gt;&amp;&quot;%2\">"
                             "A&lt;1&gt;&amp;&quot;%2</a>"
                             "<a href=\"#\" data-product=\"41\" title=\"（无型号）\">（无型号）</a>"));
}

// product defaults to empty, which is what commands on the shown product parse to; only the
// numbered result-page commands set it.
struct AddressCase {
    const char* address;
    PageCommand::Kind kind;
    const char* rowText;
    std::optional<int> product = std::nullopt;
};

class PageAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PageAddress, IsRecognisedInAnyCase) {
    const PageCommand command = parsePageCommand(QString::fromUtf8(GetParam().address));
    EXPECT_EQ(command.kind, GetParam().kind);
    EXPECT_EQ(command.rowText, QString::fromUtf8(GetParam().rowText));
    EXPECT_EQ(command.product, GetParam().product);
}

using K = PageCommand::Kind;
// The row text of selectchanged may have several digits, as in 12. The product limit sits between
// the nine-digit 123456789, which is accepted, and the ten-digit 1234567890, which is rejected.
INSTANTIATE_TEST_SUITE_P(Commands, PageAddress,
                         ::testing::Values(AddressCase{"selectchanged://1/", K::SelectChanged, "1"},
                                           AddressCase{"SelectChanged://2", K::SelectChanged, "2"},
                                           AddressCase{"SELECTCHANGED://12/", K::SelectChanged,
                                                       "12"},
                                           AddressCase{"xselectchanged://2/", K::None, ""},
                                           AddressCase{"about:selectchanged://2/", K::None, ""},
                                           AddressCase{"goback:///", K::GoBack, ""},
                                           AddressCase{"GoBack:///", K::GoBack, ""},
                                           AddressCase{"goback://x/", K::None, ""},
                                           AddressCase{"AddToList:///", K::AddToList, ""},
                                           AddressCase{"addtolist:///", K::AddToList, ""},
                                           AddressCase{"AddToCompare:///", K::AddToCompare, ""},
                                           // A product's own commands on a result page.
                                           AddressCase{"AddToList://0/", K::AddToList, "", 0},
                                           AddressCase{"addtocompare://123456789/",
                                                       K::AddToCompare, "", 123456789},
                                           AddressCase{"AddToList://12", K::AddToList, "", 12},
                                           AddressCase{"AddToList://1234567890/", K::None, ""},
                                           AddressCase{"AddToList://-1/", K::None, ""},
                                           AddressCase{"AddToList://1x/", K::None, ""},
                                           AddressCase{"AddToList://1//", K::None, ""},
                                           AddressCase{"AddToList://+1/", K::None, ""},
                                           AddressCase{"search:///", K::Search, ""},
                                           AddressCase{"SEARCH:///", K::Search, ""},
                                           AddressCase{"about:blank", K::None, ""},
                                           AddressCase{"http://example.invalid/", K::None, ""}));

} // namespace
