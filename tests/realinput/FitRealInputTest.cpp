// Browsing held to the configuration list under real X input: "只看兼容" ticked with the
// mouse (XTest) on a virtual screen, then a value chosen in the first drop-down with the
// mouse and the keyboard; every drop-down holds only the values of fitting products.
#include "configlist/DispositionList_Unit.h"
#include "main/BrowseSwitches.h"
#include "main/params_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/main/BuildPartsData.h"
#include "tests/realinput/PageClick.h"
#include "tests/realinput/XTestClick.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kAll = QStringLiteral("所有");

TEST(FitRealInput, TickOnlyWhatFitsAndChooseWithTheMouse) {
    writeBrowseSwitches({});
    TempDir data;
    writeBuildPartsData(data);
    MessageRecorder messages;
    BrowseWindow b(data.path());
    Tfrm_ts& w = b.window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    control<Tfrm_DispositionList>(w, "frm_DispositionList")
        ->AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    b.clickLeaf(QStringLiteral("处理器"));
    HtmlView& view = *control<HtmlView>(w, "WB");
    ASSERT_EQ(b.options(QStringLiteral("value1")), QStringList({kAll, "丙", "甲", "乙"}));

    const qsizetype before = b.navigations().size();
    clickPageElement(view, QStringLiteral("#fitonly"));
    ASSERT_TRUE(waitFor([&] { return b.navigations().size() > before; }, 8000))
        << "the tick reached the program as no command";
    EXPECT_TRUE(waitFor(
        [&] { return b.options(QStringLiteral("value1")) == QStringList({kAll, "甲", "乙"}); },
        8000))
        << b.options(QStringLiteral("value1")).join(',').toStdString();
    EXPECT_EQ(b.count(QStringLiteral("#fitonly:checked")), 1);

    // The first drop-down opened with the mouse, its next entry (甲) taken with the keys.
    const qsizetype chosen = b.navigations().size();
    clickPageElement(view, QStringLiteral("#value1"));
    ASSERT_TRUE(xtestKeys({QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(waitFor([&] { return b.navigations().size() > chosen; }, 8000))
        << "the choice reached the program as no command";
    EXPECT_EQ(b.selected(QStringLiteral("value1")), QStringLiteral("甲"));
    // Of 甲's processors only P1 fits: the cascade ends on it.
    EXPECT_TRUE(waitFor([&] { return b.text(QStringLiteral("area2")) == QStringLiteral("P1"); },
                        8000))
        << b.text(QStringLiteral("area2")).toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
