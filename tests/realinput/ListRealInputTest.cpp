// The configuration list under real X input: the page's button "添加到配置单", a delete link
// and the clear button are clicked with the mouse (XTest) on a virtual screen, and each
// click must show its result without any further input.
#include "configlist/DispositionList_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/realinput/PageClick.h"
#include "tests/realinput/XTestClick.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/RendererKill.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

class ListRealInput : public BrowseWindowTest {
protected:
    static Tfrm_DispositionList& list() {
        return (*control<Tfrm_DispositionList>(w(), "frm_DispositionList"));
    }
    static HtmlView& listView() { return (*control<HtmlView>(list(), "WB")); }

    static void clickElement(HtmlView& view, const QString& selector) {
        clickPageElement(view, selector);
    }
    static void clickWidget(QWidget& widget) {
        const QPoint at = widget.mapToGlobal(widget.rect().center());
        ASSERT_TRUE(xtestClick(at.x(), at.y()));
    }
    static QStringList kinds() {
        return pagesync::evaluate(
                   listView(),
                   QStringLiteral("return Array.from(document.getElementById('list').rows,"
                                  "  function (r) { return r.cells[0].textContent; });"))
            .toStringList();
    }
};

TEST_F(ListRealInput, AddDeleteAndClearWithTheMouse) {
    w().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));

    clickElement(*control<HtmlView>(w(), "WB"), QStringLiteral("input[value=\"添加到配置单\"]"));
    ASSERT_TRUE(waitFor([] { return list().isVisible(); }, 8000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    ASSERT_TRUE(waitFor([] { return kinds() == QStringList{QStringLiteral("显卡")}; }, 8000));

    list().AddItem(QStringLiteral("a/b?c"), QStringLiteral("X"));
    list().AddItem(QStringLiteral("处理器"), QStringLiteral("P1"));
    clickElement(listView(), QStringLiteral("#list tr:nth-child(2) a"));
    EXPECT_TRUE(waitFor(
        [] {
            return kinds() == QStringList{QStringLiteral("显卡"), QStringLiteral("处理器")};
        },
        8000))
        << kinds().join(',').toStdString();

    clickWidget((*control<QPushButton>(list(), "btn_ClearList")));
    EXPECT_TRUE(waitFor([] { return kinds().isEmpty(); }, 8000)) << kinds().join(',').toStdString();
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// A renderer that dies takes the page's scripts with it: the list shown again afterwards
// must still take the mouse, its delete links included.
TEST_F(ListRealInput, DeleteLinkTakesTheMouseAfterTheRendererDied) {
    list().ResetList();
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    list().AddItem(QStringLiteral("处理器"), QStringLiteral("P1"));
    list().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(killRenderer(listView())) << round;
        ASSERT_TRUE(waitFor([] {
            return kinds() == QStringList{QStringLiteral("显卡"), QStringLiteral("处理器")};
        })) << round;
        clickElement(listView(), QStringLiteral("#list tr:nth-child(2) a"));
        EXPECT_TRUE(waitFor([] { return kinds() == QStringList{QStringLiteral("显卡")}; }, 8000))
            << round << ": " << kinds().join(',').toStdString();
        list().AddItem(QStringLiteral("处理器"), QStringLiteral("P1"));
    }
    // Each death was told once; the next test starts with an empty list.
    EXPECT_EQ(messages_.shown().size(), 3);
    messages_.clear();
    list().ResetList();
}

// The quote's fields take the keyboard: a quantity and a price typed into the page, each left
// with Tab, and the amount and the total follow without any further input.
TEST_F(ListRealInput, QuantityAndPriceTypedWithTheKeyboard) {
    ListItem memory;
    memory.kind = QStringLiteral("内存");
    memory.model = QStringLiteral("DR-100");
    memory.price = QStringLiteral("299");
    list().AddItem(memory);
    control<QCheckBox>(list(), "chk_Quote")->setChecked(true);
    list().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    const auto total = [] {
        return pagesync::evaluate(listView(),
                                  QStringLiteral("var t = document.getElementById('total'); return "
                                                 "t === null ? '' : t.textContent;"))
            .toString();
    };
    ASSERT_TRUE(waitFor([&] { return total() == QStringLiteral("299.00"); }, 8000));

    clickElement(listView(), QStringLiteral("input[name=qty]"));
    ASSERT_TRUE(xtestKeys({"ctrl+a", "3", "Tab"}));
    ASSERT_TRUE(waitFor([&] { return total() == QStringLiteral("897.00"); }, 8000))
        << total().toStdString();
    // Tab went on to the price, the next field.
    ASSERT_TRUE(xtestKeys({"ctrl+a", "1", "2", "period", "5", "Tab"}));
    ASSERT_TRUE(waitFor([&] { return total() == QStringLiteral("37.50"); }, 8000))
        << total().toStdString();
    EXPECT_EQ(list().Contents().items.value(0).quantity, 3);
    EXPECT_EQ(list().Contents().items.value(0).price, QStringLiteral("12.5"));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
}

} // namespace
