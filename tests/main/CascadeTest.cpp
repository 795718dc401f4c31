// The filter page and its cascade of drop-downs on a real main window and view.
#include "main/PageCommands.h"
#include "pages/ProductPage.h"
#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// areaTexts reads the area cells from `from` to `to` inclusive. They show the first matching
// product's remaining values once the cascade stops offering drop-downs, and are empty while a
// drop-down is still open above them.
class Cascade : public BrowseWindowTest {
protected:
    QStringList areaTexts(int from, int to) {
        QStringList out;
        for (int i = from; i <= to; ++i) {
            out << b().text(QStringLiteral("area%1").arg(i));
        }
        return out;
    }
};

// Every drop-down starts with this option; choosing it sets no condition for its row.
const QString kAll = QStringLiteral("所有");

// Captions show display names, so Field3 carries its unit. Row 1 lists each of the eight makers
// once after 所有, and the five parameters give five table rows.
TEST_F(Cascade, FilterPageShowsDisplayNamesAndDistinctFirstValues) {
    b().clickLeaf(QStringLiteral("显卡"));
    EXPECT_EQ(b().text(QStringLiteral("Field3")), QStringLiteral("显存带宽(GB/s)"));
    const QStringList values = b().options(QStringLiteral("value1"));
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.first(), kAll);
    EXPECT_EQ(values.size(), 9); // 所有 and eight makers, each once
    // Values come back from the drop-down exactly as stored.
    EXPECT_TRUE(values.contains(QStringLiteral("他\"说")));
    EXPECT_TRUE(values.contains(QStringLiteral("R&D <新>")));
    EXPECT_EQ(b().count(QStringLiteral("table#mytable tr")), 5);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// 甲 leaves two models, so row 2 becomes a drop-down with 所有 selected. A1 leaves two bandwidths, so
// row 3 is offered and rows 4 and 5 stay empty. Choosing 200 leaves one product, whose values fill
// the areas, and the navigation carrying that choice is recorded as cancelled.
TEST_F(Cascade, SeveralValuesGiveTheNextDropDownAndEmptyTheRowsAfterIt) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    EXPECT_EQ(b().options(QStringLiteral("value2")),
              QStringList({kAll, QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(b().selected(QStringLiteral("value2")), kAll);
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    EXPECT_EQ(b().options(QStringLiteral("value3")),
              QStringList({kAll, QStringLiteral("100"), QStringLiteral("200")}));
    EXPECT_EQ(areaTexts(4, 5), QStringList({"", ""}));
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    // One interface left: the rest of the page shows the one product.
    EXPECT_EQ(areaTexts(4, 5), QStringList({"PCIe", "二"}));
    EXPECT_TRUE(b().navigations().last().cancel);
}

// When a row 1 choice leaves fewer than two values for row 2, no drop-down is built and rows 2 to
// 5 show the first matching product.
TEST_F(Cascade, FewerThanTwoValuesShowTheFirstMatchingProduct) {
    const struct {
        const char* first;
        QStringList rest;
    } cases[] = {
        {"乙", {"B1", "100", "AGP", "四"}},
        // Bound values: a double quote, and a value equal to a column's name, match exactly.
        {"他\"说", {"Q1", "400", "PCIe", "五"}},
        {"型号", {"M1", "500", "PCIe", "六"}},
        // Row 1 takes "所有" inside a longer value as it is.
        {"所有者", {"S1", "600", "USB", "七"}},
        // Shown as stored, not as markup.
        {"丁", {"D&<1>", "900", "PCIe", "十"}},
        {"R&D <新>", {"N1", "1000", "PCIe", "十一"}},
    };
    // Each case starts from a fresh leaf click, so no earlier choice carries over into it.
    for (const auto& c : cases) {
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QString::fromUtf8(c.first));
        EXPECT_FALSE(b().hasSelect(QStringLiteral("value2"))) << c.first;
        EXPECT_EQ(areaTexts(2, 5), c.rest) << c.first;
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// 丙 still offers a row 2 drop-down. Choosing 全部所有 there matches nothing, so row 3 gets no
// drop-down and rows 3 to 5 are emptied.
TEST_F(Cascade, NoMatchingProductEmptiesTheLaterRows) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("丙"));
    ASSERT_TRUE(b().hasSelect(QStringLiteral("value2")));
    // Later rows drop "所有" from a value: 全部所有 looks for 全部, which nothing has.
    b().choose(QStringLiteral("value2"), QStringLiteral("全部所有"));
    EXPECT_FALSE(b().hasSelect(QStringLiteral("value3")));
    EXPECT_EQ(areaTexts(3, 5), QStringList({"", "", ""}));
}

// Going back to 所有 drops the maker condition, so row 2 offers all ten 显卡 models plus 所有.
TEST_F(Cascade, AllInRowOneSetsNoCondition) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value1"), kAll);
    EXPECT_EQ(b().options(QStringLiteral("value2")).size(), 1 + 10);
}

// 所有 in row 2 rebuilds row 3 from the row 1 choice alone: every bandwidth of 甲, 100, 200 and 300,
// rather than only the two of A1.
TEST_F(Cascade, AllInALaterRowRebuildsTheNextRowFromTheEarlierRows) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    b().choose(QStringLiteral("value2"), kAll);
    EXPECT_EQ(
        b().options(QStringLiteral("value3")),
        QStringList({kAll, QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
}

// A new choice in row 1 throws away the later drop-downs. 乙 has one product, so rows 2 to 5 show
// it directly.
TEST_F(Cascade, GoingBackToAnEarlierRowRebuildsFromThere) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    ASSERT_TRUE(b().hasSelect(QStringLiteral("value3")));
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    EXPECT_FALSE(b().hasSelect(QStringLiteral("value2")));
    EXPECT_FALSE(b().hasSelect(QStringLiteral("value3")));
    EXPECT_EQ(areaTexts(2, 5), QStringList({"B1", "100", "AGP", "四"}));
}

// In 内存, choosing 甲 leaves a drop-down in the last row. A choice there has no later row to fill,
// so it is cancelled and the document markup stays the same string.
TEST_F(Cascade, ChangingTheLastRowChangesNothing) {
    b().clickLeaf(QStringLiteral("内存"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    ASSERT_TRUE(b().hasSelect(QStringLiteral("value2")));
    const QString before = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
    b().choose(QStringLiteral("value2"), QStringLiteral("R2"));
    EXPECT_TRUE(b().navigations().last().cancel);
    EXPECT_EQ(pagesync::documentMarkup(*control<HtmlView>(w(), "WB")), before);
}

// 鼠标 has one parameter, so the page holds only value1, with its one maker, and no area cell.
TEST_F(Cascade, KindWithOneParameterHasOnlyTheFirstDropDown) {
    b().clickLeaf(QStringLiteral("鼠标"));
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, QStringLiteral("甲")}));
    EXPECT_EQ(b().count(QStringLiteral("[id^=area]")), 0);
}

// A leaf whose kind has no table still gives a page with no rows but all three buttons, and shows
// no message.
TEST_F(Cascade, AKindWithoutTableGivesAnEmptyTableAndTheButtons) {
    b().clickLeaf(QStringLiteral("不存在的类"));
    EXPECT_EQ(b().count(QStringLiteral("table#mytable tr")), 0);
    // "显示全部产品", "添加到配置单", "参数比较"
    EXPECT_EQ(b().count(QStringLiteral("input[type=button]")), 3);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(Cascade, SearchShowsTheMatchingProductsAndGoBackRestoresTheChoices) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    b().showAllProducts();
    EXPECT_EQ(b().navigations().last().address, QStringLiteral("search:///"));
    EXPECT_TRUE(b().navigations().last().cancel);
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(b().count(QStringLiteral("table")), 2);
    EXPECT_EQ(b().count(QStringLiteral("select")), 0);

    b().followLink(QStringLiteral("goback://"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("甲"));
    EXPECT_EQ(b().selected(QStringLiteral("value2")), QStringLiteral("A1"));
    // The restored page still cascades.
    b().choose(QStringLiteral("value3"), QStringLiteral("100"));
    EXPECT_EQ(areaTexts(4, 5), QStringList({"PCIe", "一"}));
}

// 乙 leaves one product, 所有 leaves all eleven and 甲 leaves three, so the rows without a drop-down
// add nothing to the search.
TEST_F(Cascade, SearchTakesRowsWithoutDropDownAsNoCondition) {
    const struct {
        const char* first;
        int products;
    } cases[] = {{"乙", 1}, {"所有", 11}, {"甲", 3}};
    for (const auto& c : cases) {
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QString::fromUtf8(c.first));
        b().showAllProducts();
        pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
        EXPECT_EQ(b().count(QStringLiteral("table")), c.products) << c.first;
    }
}

TEST_F(Cascade, SearchWithoutMatchesShowsTheNotFoundTextWhoseLinkLeadsBack) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("丙"));
    b().choose(QStringLiteral("value2"), QStringLiteral("全部所有"));
    b().showAllProducts();
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                                 QStringLiteral("return document.body.innerText;"))
                  .toString()
                  .trimmed(),
              QStringLiteral("未找到你所要检索的内容。返回重新设置"));
    // Counting before the click lets the wait tell when the link's own navigation has arrived.
    const int before = int(b().navigations().size());
    pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                       QStringLiteral("document.querySelector('a').click();"));
    ASSERT_TRUE(waitFor([&] { return b().navigations().size() > before; }));
    EXPECT_EQ(b().navigations().last().address, QStringLiteral("goback:///"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("丙"));
    EXPECT_EQ(b().selected(QStringLiteral("value2")), QStringLiteral("全部所有"));
}

TEST_F(Cascade, GoBackWithoutSavedPageKeepsThePage) {
    b().clickLeaf(QStringLiteral("显卡")); // a leaf click forgets the saved page
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    // The count of value2 mentions is compared rather than the whole markup, because followLink
    // changes the page by adding its link.
    const QString before = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
    b().followLink(QStringLiteral("goback://"));
    EXPECT_TRUE(b().navigations().last().cancel);
    // The link the test added is the only change.
    EXPECT_EQ(
        pagesync::documentMarkup(*control<HtmlView>(w(), "WB")).count(QStringLiteral("value2")),
        before.count(QStringLiteral("value2")));
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("甲"));
}

// Each button click is cancelled and emits its request once. The connections are removed before
// returning, because the window lives for the whole suite while the lambdas capture this test's
// locals.
TEST_F(Cascade, PageButtonsAreCancelledAndHandedOn) {
    int lists = 0;
    int compares = 0;
    QStringList handedOn;
    // Each gets the product the page shows: here the names of the 显卡 filter page.
    auto* commands = part<PageCommands>(w(), "pageCommands");
    const QMetaObject::Connection toList = QObject::connect(
        commands, &PageCommands::addToListRequested, [&](const ProductOnPage& page) {
            ++lists;
            handedOn << page.names;
        });
    const QMetaObject::Connection toCompare = QObject::connect(
        commands, &PageCommands::addToCompareRequested, [&](const ProductOnPage& page) {
            ++compares;
            handedOn << page.names;
        });
    b().clickLeaf(QStringLiteral("显卡"));
    // Both clicks run in one script, so the wait is for at least two new navigations, which are
    // then checked in click order.
    const int before = int(b().navigations().size());
    pagesync::evaluate(
        *control<HtmlView>(w(), "WB"),
        QStringLiteral("document.querySelector('input[value=\"添加到配置单\"]').click();"
                       "document.querySelector('input[value=\"参数比较\"]').click();"));
    ASSERT_TRUE(waitFor([&] { return b().navigations().size() >= before + 2; }));
    EXPECT_EQ(b().navigations()[before].address, QStringLiteral("AddToList:///"));
    EXPECT_EQ(b().navigations()[before + 1].address, QStringLiteral("AddToCompare:///"));
    EXPECT_TRUE(b().navigations()[before].cancel && b().navigations()[before + 1].cancel);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(compares, 1);
    const QStringList cardNames = {"品牌", "型号", "显存带宽(GB/s)", "接口", "备注"};
    EXPECT_EQ(handedOn, cardNames + cardNames);
    QObject::disconnect(toList);
    QObject::disconnect(toCompare);
    // The window's own collectors got them too: no model is chosen yet.
    EXPECT_EQ(messages_.texts(), QStringList(2, QStringLiteral("请选择产品型号！")));
    messages_.clear();
}

// The row text x is not a number. The navigation is still cancelled, and exactly one message is
// shown.
TEST_F(Cascade, AFailingCommandIsStillCancelledAndReported) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().followLink(QStringLiteral("selectchanged://x"));
    EXPECT_TRUE(b().navigations().last().cancel);
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_TRUE(messages_.shown().first().text.contains(QStringLiteral("X")));
}

// Values chosen as text must still match columns that store numbers. Reals are offered in their
// decimal form, such as 3.0.
TEST_F(Cascade, ChosenNumbersFindTheirProducts) {
    // 处理器 stores 核心数 as integers and 主频 and 总线带宽 as reals.
    b().clickLeaf(QStringLiteral("处理器"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), kAll);
    EXPECT_EQ(b().options(QStringLiteral("value3")),
              QStringList({kAll, QStringLiteral("4"), QStringLiteral("6")}));
    b().choose(QStringLiteral("value3"), QStringLiteral("4"));
    EXPECT_EQ(b().options(QStringLiteral("value4")),
              QStringList({kAll, QStringLiteral("3.0"), QStringLiteral("3.2")}));
    b().choose(QStringLiteral("value4"), QStringLiteral("3.0"));
    EXPECT_EQ(areaTexts(5, 6), QStringList({"1.0", "一"}));

    // The search takes the chosen numbers as conditions too.
    b().clickLeaf(QStringLiteral("处理器"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), kAll);
    b().choose(QStringLiteral("value3"), QStringLiteral("4"));
    b().followLink(QStringLiteral("search://"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(b().count(QStringLiteral("table")), 2);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// 戊 has two products. One has a model that is markup for an image whose onerror would navigate;
// its cell shows that markup as text, and no img element exists.
TEST_F(Cascade, ResultPageShowsStoredValuesAsText) {
    b().clickLeaf(QStringLiteral("内存"));
    b().choose(QStringLiteral("value1"), QStringLiteral("戊"));
    const int before = int(b().navigations().size());
    b().followLink(QStringLiteral("search://"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    const QStringList cells =
        pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                           QStringLiteral("return Array.from(document.querySelectorAll('td'), "
                                          "function (c) { return c.textContent; });"))
            .toStringList();
    EXPECT_EQ(cells,
              QStringList({QStringLiteral("品牌"), QStringLiteral("戊"), QStringLiteral("型号"),
                           QStringLiteral("<img src=x onerror=\"window.location='AddToList://'\">"),
                           QStringLiteral("品牌"), QStringLiteral("戊"), QStringLiteral("型号"),
                           QStringLiteral("a<b")}));
    EXPECT_EQ(b().count(QStringLiteral("img")), 0);
    // Only the search itself was reported: the value ran nothing.
    EXPECT_EQ(b().navigations().size(), before + 1);
}

// The brands hold CR LF, a lone CR, and whatever gbk::decode makes of stored bytes that include
// one not valid in GBK. The test decodes the same bytes, so it compares against the same text.
// Each brand must appear among the options as stored and lead to its one model.
TEST_F(Cascade, ValuesWithLineEndsOrBytesThatAreNotGbkAreOfferedAndFoundAsStored) {
    const struct {
        QString brand;
        QString model;
    } cases[] = {
        {QStringLiteral("己\r\n庚"), QStringLiteral("R6")},
        {QStringLiteral("辛\r壬"), QStringLiteral("R7")},
        {gbk::decode(QByteArray("\xB9\xEF\xB9")), QStringLiteral("R8")},
    };
    for (const auto& c : cases) {
        b().clickLeaf(QStringLiteral("内存"));
        EXPECT_TRUE(b().options(QStringLiteral("value1")).contains(c.brand))
            << b().options(QStringLiteral("value1")).join('|').toStdString();
        b().choose(QStringLiteral("value1"), c.brand);
        EXPECT_EQ(areaTexts(2, 2), QStringList({c.model}));
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// After 甲 only rows 1 and 2 have drop-downs. Row 0, a negative row, row 99 and row 5 are each
// cancelled, leave the markup unchanged and show no message.
TEST_F(Cascade, RowsThatAreNotOnThePageChangeNothing) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    const QString before = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
    for (const char* address :
         {"selectchanged://0", "selectchanged://-1", "selectchanged://99", "selectchanged://5"}) {
        b().followLink(QString::fromLatin1(address));
        EXPECT_TRUE(b().navigations().last().cancel) << address;
        EXPECT_EQ(pagesync::documentMarkup(*control<HtmlView>(w(), "WB")), before) << address;
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// Renaming the Field3 caption breaks the step that builds row 3 after A1 is chosen; that failure
// must be reported by exactly one message.
TEST_F(Cascade, AStepWhoseCaptionIsGoneIsToldOnce) {
    b().clickLeaf(QStringLiteral("显卡"));
    pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                       QStringLiteral("document.getElementById('Field3').id = 'gone';"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    EXPECT_EQ(messages_.shown().size(), 1);
}

// Two ways to break the step that handles the A2 choice: a database path that does not exist, and
// hiding area4. After either, one message is shown and the page returns to 甲 and A1, with A1's
// bandwidths offered.
TEST_F(Cascade, AFailedStepLeavesThePageAsItWasBeforeTheChoice) {
    // The page before the step: 甲 and A1 chosen, 显存带宽 offered.
    const auto pageBefore = [&] {
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
        b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    };
    const struct {
        const char* name;
        std::function<void()> breakStep;
        std::function<void()> mend;
    } cases[] = {
        {"the database is gone", [&] { w().OpenDatabase(QStringLiteral("gone/velmora.vdb")); },
         [&] { w().OpenDatabase(QStringLiteral("velmora.vdb")); }},
        {"the page lost a row it must change",
         [&] {
             pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                                QStringLiteral("var e = document.getElementById('area4');"
                                               "e.id = 'x'; e.removeAttribute('name');"));
         },
         [&] {
             pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                                QStringLiteral("var e = document.getElementById('x');"
                                               "e.id = 'area4'; e.setAttribute('name', 'area4');"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pageBefore();
        c.breakStep();
        // Cleared after breaking the step, so only the failed choice's message is counted.
        messages_.clear();
        b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
        // Mended before the checks, so that the later choice of 200 can succeed against the
        // working database and page.
        c.mend();
        EXPECT_EQ(messages_.shown().size(), 1);
        // Either the page before the choice, or the step's result: here the former.
        ASSERT_TRUE(waitFor([&] {
            return b().selected(QStringLiteral("value2")) == QStringLiteral("A1");
        })) << b().selected(QStringLiteral("value2")).toStdString();
        EXPECT_EQ(b().options(QStringLiteral("value3")),
                  QStringList({kAll, QStringLiteral("100"), QStringLiteral("200")}));
        EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("甲"));
        // And it goes on from there.
        b().choose(QStringLiteral("value3"), QStringLiteral("200"));
        EXPECT_EQ(b().text(QStringLiteral("area5")), QStringLiteral("二"));
    }
}

// An address that is not a page command is not cancelled.
TEST_F(Cascade, OtherAddressesProceed) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().followLink(QStringLiteral("about:blank"));
    EXPECT_FALSE(b().navigations().last().cancel);
}

} // namespace
