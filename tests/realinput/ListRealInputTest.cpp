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
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <tuple>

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
    // Shows the main window, browses to 显卡 甲 A2 and adds it with the page's button, clicked
    // with the mouse: the list window shows it.
    static void addA2WithTheMouse() {
        w().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w()));
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
        b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
        clickElement(*control<HtmlView>(w(), "WB"),
                     QStringLiteral("input[value=\"添加到配置单\"]"));
        ASSERT_TRUE(waitFor([] { return list().isVisible(); }, 8000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
        ASSERT_TRUE(
            waitFor([] { return kinds() == QStringList{QStringLiteral("显卡")}; }, 8000));
    }
    // The quote's total as the page shows it ('' without a quote).
    static QString total() {
        return pagesync::evaluate(listView(),
                                  QStringLiteral("var t = document.getElementById('total'); return "
                                                 "t === null ? '' : t.textContent;"))
            .toString();
    }
    static QStringList kinds() {
        return pagesync::evaluate(
                   listView(),
                   QStringLiteral("return Array.from(document.getElementById('list').rows,"
                                  "  function (r) { return r.cells[0].textContent; });"))
            .toStringList();
    }
};

// The same, run on a screen of its own size.
using ListRealInputOn1366 = ListRealInput;

TEST_F(ListRealInput, AddDeleteAndClearWithTheMouse) {
    ASSERT_NO_FATAL_FAILURE(addA2WithTheMouse());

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
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("299.00"); }, 8000))
        << total().toStdString();

    clickElement(listView(), QStringLiteral("input[name=qty]"));
    ASSERT_TRUE(xtestKeys({"ctrl+a", "3", "Tab"}));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("897.00"); }, 8000))
        << total().toStdString();
    // Tab went on to the price, the next field.
    ASSERT_TRUE(xtestKeys({"ctrl+a", "1", "2", "period", "5", "Tab"}));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("37.50"); }, 8000))
        << total().toStdString();
    EXPECT_EQ(list().Contents().items.value(0).quantity, 3);
    EXPECT_EQ(list().Contents().items.value(0).price, QStringLiteral("12.5"));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
}

// On a screen of 1366 × 768 (its own run): the list window, beside the main window, widened
// by a click on "报价", stays wholly on the screen, its total in view. A price made unpriced
// lengthens the total's text; a click aimed at another price field before that lands in it.
TEST_F(ListRealInputOn1366, QuoteWindowOnScreenAndFieldsWhereTheyWere) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    list().ResetList();
    ASSERT_NO_FATAL_FAILURE(addA2WithTheMouse());
    // Every item priced, so that the total's text grows with the first unpriced one.
    list().ResetList();
    for (const auto& [kind, model, price] : {std::tuple{"处理器", "XR5-2110", "99"},
                                             std::tuple{"内存", "DR-100", "599"}}) {
        ListItem item;
        item.kind = QString::fromUtf8(kind);
        item.model = QString::fromUtf8(model);
        item.price = QString::fromUtf8(price);
        list().AddItem(item);
    }
    QCheckBox& quote = *control<QCheckBox>(list(), "chk_Quote");
    clickWidget(quote);
    ASSERT_TRUE(waitFor([&] { return quote.isChecked(); }, 8000));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("698.00"); }, 8000))
        << total().toStdString();
    // Side by side again for the quote's width, both wholly on the screen.
    const QRect screen(0, 0, 1366, 768);
    EXPECT_EQ(w().frameGeometry(), QRect(33, 84, 700, 600));
    EXPECT_EQ(list().frameGeometry(), QRect(733, 84, 600, 600));
    EXPECT_TRUE(screen.contains(list().frameGeometry()))
        << list().frameGeometry().x() << "+" << list().frameGeometry().width();
    const auto onScreen = [](const QString& selector) {
        const QVariantList r =
            pagesync::evaluate(listView(),
                               QStringLiteral("var b = document.querySelector(arguments[0])"
                                              "  .getBoundingClientRect();"
                                              "return [b.left, b.top, b.width, b.height];"),
                               {selector})
                .toList();
        return QRect(listView().mapToGlobal(QPoint(r.value(0).toInt(), r.value(1).toInt())),
                     QSize(r.value(2).toInt(), r.value(3).toInt()));
    };
    EXPECT_TRUE(screen.contains(onScreen(QStringLiteral("#total"))));
    // With PARVEX_QUOTE_SCREEN_SCREENSHOT naming a PNG file: the whole screen, to look at.
    // (Once the screen shows the total: the view paints a moment after its page changed.)
    if (const QString picture = qEnvironmentVariable("PARVEX_QUOTE_SCREEN_SCREENSHOT");
        !picture.isEmpty()) {
        const QRect cell = onScreen(QStringLiteral("#total"));
        EXPECT_TRUE(waitFor([&] {
            const QImage shown = QGuiApplication::primaryScreen()
                                     ->grabWindow(0, cell.x(), cell.y(), cell.width(),
                                                  cell.height())
                                     .toImage();
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    if (shown.pixelColor(x, y).lightness() < 60) {
                        return true;
                    }
                }
            }
            return false;
        }));
        QGuiApplication::primaryScreen()->grabWindow(0).save(picture);
    }

    // Aimed at the memory's price, then the processor's price emptied and left.
    const QString memory = QStringLiteral("#list tr:nth-child(3) input[name=price]");
    const QPoint aim = onScreen(memory).center();
    clickElement(listView(), QStringLiteral("#list tr:nth-child(2) input[name=price]"));
    ASSERT_TRUE(xtestKeys({"ctrl+a", "BackSpace", "Tab"}));
    ASSERT_TRUE(waitFor([] { return total() == QStringLiteral("599.00（另有 1 项未定价）"); },
                        8000))
        << total().toStdString();
    ASSERT_TRUE(xtestClick(aim.x(), aim.y()));
    EXPECT_TRUE(waitFor(
        [&] {
            return pagesync::evaluate(listView(),
                                      QStringLiteral("return document.activeElement === "
                                                     "document.querySelector(arguments[0]);"),
                                      {memory})
                .toBool();
        },
        8000));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
    quote.setChecked(false);
}

} // namespace
