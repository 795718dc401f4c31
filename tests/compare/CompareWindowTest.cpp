// Adding the main view's product to the comparison, the panel and the field chooser, on a
// real main window over the fixture data.
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "main/PageCommands.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/compare/CompareTableReader.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/RendererKill.h"
#include "tests/support/WaitFor.h"
#include "widgets/SplitterBar.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBox>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

QListWidget& fields(const Tfrm_Select_Fields& d) {
    return (*control<QListWidget>(d, "chk_Fields"));
}
void clickOk(Tfrm_Select_Fields& d) {
    (*control<QPushButton>(d, "btn_OK")).click();
}
void clickSelectAll(Tfrm_Select_Fields& d) {
    (*control<QPushButton>(d, "btn_SelAll")).click();
}

const QStringList kCardNames = {"品牌", "型号", "显存带宽(GB/s)", "接口", "备注"};

class CompareWindow : public BrowseWindowTest {
protected:
    void SetUp() override {
        opened_ = 0;
        previous_ = setModalRunner([this](QDialog& dialog) {
            ++opened_;
            dialog.show();
            answer_(static_cast<Tfrm_Select_Fields&>(dialog));
            dialog.hide();
            return dialog.result();
        });
        answer_ = [](Tfrm_Select_Fields& d) { clickOk(d); };
        // The categories open: category mode.
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    }
    void TearDown() override { setModalRunner(previous_); }

    QList<QStringList> table() { return comparisonShown(*control<HtmlView>(w(), "wb_Compare")); }

    // The 显卡 page narrowed down to the model `model` of maker 甲, then added.
    void addCard(const QString& model, const QString& bandwidth) {
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
        b().choose(QStringLiteral("value2"), model);
        if (!bandwidth.isEmpty()) {
            b().choose(QStringLiteral("value3"), bandwidth);
        }
        b().addToCompare();
    }
    void addShown() { b().addToCompare(); }

    Tfrm_Select_Fields& chooser() {
        return (*control<Tfrm_Select_Fields>(w(), "frm_Select_Fields"));
    }

    int opened_ = 0;
    std::function<void(Tfrm_Select_Fields&)> answer_;
    ModalRunner previous_;
};

TEST_F(CompareWindow, FirstProductOpensTheChooserTheNextFollowsItsChoice) {
    addCard(QStringLiteral("A1"), QStringLiteral("100"));
    EXPECT_EQ(opened_, 1);
    EXPECT_TRUE(control<QFrame>(w(), "pnl_Compare")->isVisible() ||
                !control<QFrame>(w(), "pnl_Compare")->isHidden());
    EXPECT_FALSE(control<SplitterBar>(w(), "Splitter2")->isHidden());
    // The same kind again, without a category click: the click clears the table, so add
    // the second product from the same page instead.
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    addShown();
    EXPECT_EQ(opened_, 1);
    // A drop-down row gives its chosen value, never the drop-down's text.
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "型号", "显存带宽(GB/s)", "接口", "备注"},
                                           {"-甲", "A1", "100", "PCIe", "一"},
                                           {"-甲", "A1", "200", "PCIe", "二"}}));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(CompareWindow, AddsRightAfterEachOtherLoseNothing) {
    b().clickLeaf(QStringLiteral("显卡")); // an empty comparison and chooser
    const QStringList names = {"品牌", "型号", "接口"};
    // A product as the page sends it with its add command.
    const auto shown = [&](const QStringList& values, const QString& model) {
        ProductOnPage product;
        product.names = names;
        product.values = values;
        product.model = model;
        product.hasTable = true;
        return product;
    };
    // The first makes the table (the chooser answered at once), the others follow while its
    // page may still be loading: nothing waits for the page in between.
    w().AddCurrentToCompare(shown({"甲", "A1", "PCIe"}, QStringLiteral("A1")));
    w().AddCurrentToCompare(shown({"乙", "B1", "AGP"}, QStringLiteral("B1")));
    w().AddCurrentToCompare(shown({"丙", "C<1>", "PCIe"}, QStringLiteral("C<1>")));
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "型号", "接口"},
                                           {"-甲", "A1", "PCIe"},
                                           {"-乙", "B1", "AGP"},
                                           {"-丙", "C<1>", "PCIe"}}));
    // Cleared and added again at once: a new table with the one product.
    control<QToolButton>(w(), "btn_Clear_Compare")->click();
    w().AddCurrentToCompare(shown({"丁", "D1", "PCIe"}, QStringLiteral("D1")));
    EXPECT_EQ(opened_, 2);
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "型号", "接口"}, {"-丁", "D1", "PCIe"}}));
}

TEST_F(CompareWindow, ModelMustBeChosenOnTheFilterPage) {
    const struct {
        const char* name;
        std::function<void()> page;
    } cases[] = {
        {"所有 still chosen",
         [&] {
             b().clickLeaf(QStringLiteral("显卡"));
             b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
         }},
        {"no value2 yet", [&] { b().clickLeaf(QStringLiteral("显卡")); }},
        {"the cascade ended at row 2",
         [&] {
             b().clickLeaf(QStringLiteral("显卡"));
             b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.page();
        messages_.clear();
        addShown();
        ASSERT_EQ(messages_.shown().size(), 1);
        EXPECT_EQ(messages_.shown().first().text, QStringLiteral("请选择产品型号！"));
        EXPECT_EQ(messages_.shown().first().caption, QStringLiteral("信息"));
        EXPECT_EQ(messages_.shown().first().icon, MessageBoxes::Icon::Error);
        EXPECT_TRUE(table().isEmpty());
        EXPECT_EQ(opened_, 0);
    }
}

TEST_F(CompareWindow, SearchModeAddsTheShownProductWithoutTheCheck) {
    // A result page of one product, shown the way the search centre shows a hit, while
    // the search centre is open.
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("丁"));
    b().followLink(QStringLiteral("search://"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    ASSERT_TRUE(w().searchMode());
    addShown();
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "型号", "显存带宽(GB/s)", "接口", "备注"},
                                           {"-丁", "D&<1>", "900", "PCIe", "十"}}));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(CompareWindow, ChoiceLastsThroughClearAndReopeningsButNotACategoryClick) {
    // The user leaves only 型号 and 接口.
    answer_ = [](Tfrm_Select_Fields& d) {
        fields(d).item(2)->setCheckState(Qt::Unchecked);
        fields(d).item(4)->setCheckState(Qt::Unchecked);
        clickOk(d);
    };
    addCard(QStringLiteral("A1"), QStringLiteral("100"));
    const QList<QStringList> chosen = {{"-品牌", "型号", "-显存带宽(GB/s)", "接口", "-备注"},
                                       {"-甲", "A1", "-100", "PCIe", "-一"}};
    EXPECT_EQ(table(), chosen);

    // "清空": the table goes, the panel and the choice stay; the next add asks again.
    control<QToolButton>(w(), "btn_Clear_Compare")->click();
    EXPECT_TRUE(table().isEmpty());
    EXPECT_FALSE(control<QFrame>(w(), "pnl_Compare")->isHidden());
    answer_ = [](Tfrm_Select_Fields& d) { clickOk(d); };
    addShown();
    EXPECT_EQ(opened_, 2);
    EXPECT_EQ(table(), chosen);

    // "设置字段" closed by the close box changes nothing now; the next add applies it.
    answer_ = [](Tfrm_Select_Fields& d) {
        fields(d).item(2)->setCheckState(Qt::Checked);
        d.reject();
    };
    control<QToolButton>(w(), "btn_SetFields")->click();
    EXPECT_EQ(table(), chosen);
    addShown();
    EXPECT_EQ(table()[0], QStringList({"-品牌", "型号", "显存带宽(GB/s)", "接口", "-备注"}));

    // An empty choice closed by the close box hides everything; OK brings all back.
    answer_ = [](Tfrm_Select_Fields& d) {
        for (int i = 0; i < fields(d).count(); ++i) {
            fields(d).item(i)->setCheckState(Qt::Unchecked);
        }
        clickOk(d);
    };
    control<QToolButton>(w(), "btn_SetFields")->click();
    EXPECT_EQ(table()[0], kCardNames);

    // A category click empties the list: the next table starts from all but the first.
    b().clickLeaf(QStringLiteral("内存"));
    EXPECT_EQ(fields(chooser()).count(), 0);
    answer_ = [](Tfrm_Select_Fields& d) { clickOk(d); };
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("R2"));
    addShown();
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "型号"}, {"-甲", "R2"}}));
}

TEST_F(CompareWindow, CloseBoxOnTheFirstAddWithNothingCheckedHidesEveryColumn) {
    // 鼠标 has one parameter: nothing is checked at first. Its result page is shown while
    // the search centre is open.
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    b().clickLeaf(QStringLiteral("鼠标"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().followLink(QStringLiteral("search://"));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    ASSERT_TRUE(w().searchMode());
    answer_ = [](Tfrm_Select_Fields& d) { d.reject(); };
    addShown();
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌"}, {"-甲"}}));
    answer_ = [](Tfrm_Select_Fields& d) { clickOk(d); };
    control<QToolButton>(w(), "btn_SetFields")->click();
    EXPECT_EQ(table(), (QList<QStringList>{{"品牌"}, {"甲"}}));
}

TEST_F(CompareWindow, DifferencesOnlyAndBack) {
    answer_ = [](Tfrm_Select_Fields& d) {
        clickSelectAll(d); // all checked
        clickOk(d);
    };
    addCard(QStringLiteral("A1"), QStringLiteral("100"));
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    addShown();
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    EXPECT_EQ(table(), (QList<QStringList>{{"-品牌", "-型号", "显存带宽(GB/s)", "-接口", "备注"},
                                           {"-甲", "-A1", "100", "-PCIe", "一"},
                                           {"-甲", "-A1", "*200", "-PCIe", "*二"}}));
    // Re-applied after an add.
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
    addShown();
    EXPECT_EQ(table()[0], QStringList({"-品牌", "型号", "显存带宽(GB/s)", "接口", "备注"}));
    EXPECT_EQ(table()[3], QStringList({"-甲", "*A2", "*300", "*AGP", "*三"}));
    // Off: the chooser's table exactly, no marks.
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    EXPECT_EQ(table()[0], kCardNames);
    EXPECT_EQ(table()[3], QStringList({"甲", "A2", "300", "AGP", "三"}));
    // A category click turns it off.
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    b().clickLeaf(QStringLiteral("显卡"));
    EXPECT_FALSE(control<QToolButton>(w(), "btn_DiffOnly")->isChecked());
}

TEST_F(CompareWindow, TransposedLayoutOutlivesChooserDifferencesCrashRemovalAndClear) {
    HtmlView& view = *control<HtmlView>(w(), "wb_Compare");
    auto* transpose = control<QToolButton>(w(), "btn_Transpose");
    EXPECT_EQ(transpose->text(), QStringLiteral("转置"));
    EXPECT_FALSE(transpose->isChecked()); // off at start
    answer_ = [](Tfrm_Select_Fields& d) {
        clickSelectAll(d); // all checked
        clickOk(d);
    };
    transpose->click();
    addCard(QStringLiteral("A1"), QStringLiteral("100"));
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    addShown();
    EXPECT_EQ(transposedShown(view), (QList<QStringList>{{"", "移除", "移除"},
                                                         {"品牌", "甲", "甲"},
                                                         {"型号", "A1", "A1"},
                                                         {"显存带宽(GB/s)", "100", "200"},
                                                         {"接口", "PCIe", "PCIe"},
                                                         {"备注", "一", "二"}}));
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    EXPECT_EQ(transposedShown(view), (QList<QStringList>{{"", "移除", "移除"},
                                                         {"-品牌", "甲", "甲"},
                                                         {"-型号", "A1", "A1"},
                                                         {"显存带宽(GB/s)", "100", "*200"},
                                                         {"-接口", "PCIe", "PCIe"},
                                                         {"备注", "一", "*二"}}));
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    // The field chooser leaves out 备注.
    answer_ = [](Tfrm_Select_Fields& d) {
        fields(d).item(4)->setCheckState(Qt::Unchecked);
        clickOk(d);
    };
    control<QToolButton>(w(), "btn_SetFields")->click();
    const QList<QStringList> chosen = {{"", "移除", "移除"},     {"品牌", "甲", "甲"},
                                       {"型号", "A1", "A1"},     {"显存带宽(GB/s)", "100", "200"},
                                       {"接口", "PCIe", "PCIe"}, {"-备注", "一", "二"}};
    EXPECT_EQ(transposedShown(view), chosen);
    // The renderer ends: the transposed table comes back as it was.
    ASSERT_TRUE(killRenderer(view));
    ASSERT_TRUE(waitFor([&] { return transposedShown(view) == chosen; }));
    messages_.clear(); // the program told of the reload
    // The first product's link takes out the first product only.
    clickRemoveLink(view, 0);
    ASSERT_TRUE(waitFor([&] { return transposedShown(view).value(0).size() == 2; }));
    EXPECT_EQ(transposedShown(view)[3], QStringList({"显存带宽(GB/s)", "200"}));
    // "清空", then a new table: still transposed.
    control<QToolButton>(w(), "btn_Clear_Compare")->click();
    EXPECT_TRUE(transpose->isChecked());
    addCard(QStringLiteral("A2"), QString());
    EXPECT_EQ(transposedShown(view).value(2), QStringList({"型号", "A2"}));
    // Off: a product a row again.
    transpose->click();
    EXPECT_EQ(table().value(1).value(1), QStringLiteral("A2"));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(CompareWindow, PanelLook) {
    w().show();
    addCard(QStringLiteral("A1"), QStringLiteral("100"));
    EXPECT_EQ(control<QFrame>(w(), "pnl_Compare")->height(), 158);
    EXPECT_EQ(control<QWidget>(w(), "pnl_Head_Compare")->height(), 24);
    EXPECT_EQ(control<QFrame>(w(), "RzToolbar1")->height(), 29);
    // No line drawn through the tool bar.
    EXPECT_EQ(control<QFrame>(w(), "RzToolbar1")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(control<SplitterBar>(w(), "Splitter2")->height(), 3);
    EXPECT_EQ(control<QLabel>(w(), "btn_Close_Compare")->size(), QSize(18, 18));
    for (int width : {300, 551}) {
        control<QWidget>(w(), "pnl_Head_Compare")->resize(width, 24);
        EXPECT_EQ(control<QLabel>(w(), "btn_Close_Compare")->pos(), QPoint(width - 18 - 2, 3))
            << width;
    }
    EXPECT_EQ(control<QToolButton>(w(), "btn_Clear_Compare")->text(), QStringLiteral("清空"));
    EXPECT_EQ(control<QToolButton>(w(), "btn_SetFields")->text(), QStringLiteral("设置字段"));
    EXPECT_FALSE(control<QToolButton>(w(), "btn_Clear_Compare")->icon().isNull());
    EXPECT_FALSE(control<QToolButton>(w(), "btn_SetFields")->icon().isNull());
    // The close control hides the panel; the bar stays; the table stays in the view.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(9, 9), QPointF(9, 9), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control<QLabel>(w(), "btn_Close_Compare"), &release);
    EXPECT_TRUE(control<QFrame>(w(), "pnl_Compare")->isHidden());
    EXPECT_FALSE(control<SplitterBar>(w(), "Splitter2")->isHidden());
    EXPECT_FALSE(table().isEmpty());
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    addShown();
    EXPECT_FALSE(control<QFrame>(w(), "pnl_Compare")->isHidden());
    EXPECT_EQ(table().size(), 3);
    w().hide();
}

} // namespace
