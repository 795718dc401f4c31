// Browsing held to the configuration list on a real main window and view: "只看兼容" and
// "显示数量" on the filter page, the line naming what the page is held to, the switches
// kept in the user's settings, and the page made anew when the list changes.
#include "configlist/DispositionList_Unit.h"
#include "main/BrowseSwitches.h"
#include "main/PageCommands.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/main/BuildPartsData.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

const QString kAll = QStringLiteral("所有");

class FitBrowse : public ::testing::Test {
protected:
    void SetUp() override {
        writeBrowseSwitches({});
        writeBuildPartsData(dir_);
        browse_ = std::make_unique<BrowseWindow>(dir_.path());
    }

    BrowseWindow& b() { return *browse_; }
    HtmlView& view() { return *control<HtmlView>(b().window(), "WB"); }
    Tfrm_DispositionList& list() {
        return *control<Tfrm_DispositionList>(b().window(), "frm_DispositionList");
    }

    // Clicks the page's element `id` as the user would and waits for its command.
    void click(const QString& id) {
        const qsizetype before = b().navigations().size();
        ASSERT_TRUE(pagesync::evaluate(view(),
                                       QStringLiteral("var e = document.getElementById(arguments[0]);"
                                                      "if (e === null) return false;"
                                                      "e.click(); return true;"),
                                       {id})
                        .toBool())
            << id.toStdString();
        ASSERT_TRUE(waitFor([&] { return b().navigations().size() > before; }));
    }
    bool checked(const QString& id) {
        return pagesync::evaluate(view(),
                                  QStringLiteral("var e = document.getElementById(arguments[0]);"
                                                 "return e !== null && e.checked;"),
                                  {id})
            .toBool();
    }
    // The texts the drop-down's options show.
    QStringList optionTexts(const QString& id) {
        return pagesync::evaluate(view(),
                                  QStringLiteral("var e = document.getElementById(arguments[0]);"
                                                 "return e === null ? [] : Array.from(e.options)"
                                                 ".map(function (o) { return o.text; });"),
                                  {id})
            .toStringList();
    }

    TempDir dir_;
    std::unique_ptr<BrowseWindow> browse_;
    MessageRecorder messages_;
};

TEST_F(FitBrowse, OnlyWhatFitsHoldsEveryDropDownToTheListedBoard) {
    b().clickLeaf(QStringLiteral("处理器"));
    // Nothing listed: no tie, so no "只看兼容"; "显示数量" is always there, off.
    EXPECT_EQ(b().count(QStringLiteral("#fitonly")), 0);
    EXPECT_EQ(b().count(QStringLiteral("#showcounts")), 1);
    EXPECT_FALSE(checked(QStringLiteral("showcounts")));

    // A board listed: the page offers the switch, off.
    list().AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    EXPECT_EQ(b().count(QStringLiteral("#fitonly")), 1);
    EXPECT_FALSE(checked(QStringLiteral("fitonly")));
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, "丙", "甲", "乙"}));

    click(QStringLiteral("fitonly"));
    EXPECT_TRUE(checked(QStringLiteral("fitonly")));
    EXPECT_TRUE(readBrowseSwitches().fitOnly);
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, "甲", "乙"}));
    EXPECT_EQ(b().text(QStringLiteral("fitline")),
              QStringLiteral("与配置单中的 主板 B1 兼容：CPU插槽 LGA 1166"));
    // Each step offers the fitting products only; a brand with one fitting product ends the
    // cascade on it.
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    EXPECT_FALSE(b().hasSelect(QStringLiteral("value2")));
    EXPECT_EQ(b().text(QStringLiteral("area2")), QStringLiteral("P1"));
    b().choose(QStringLiteral("value1"), kAll);
    EXPECT_EQ(b().options(QStringLiteral("value2")), QStringList({kAll, "P1", "P3"}));
    b().choose(QStringLiteral("value2"), QStringLiteral("P3"));
    EXPECT_EQ(b().text(QStringLiteral("area3")), QStringLiteral("LGA 1166"));

    // The board replaced by an AM3 one: the page is made anew, the choice of P3 no longer
    // offered goes back to "所有".
    list().DeleteItem(QStringLiteral("主板"));
    list().AddItem(listedBoard(QStringLiteral("B2"), QStringLiteral("AM3")));
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, "丙", "乙"}));
    EXPECT_EQ(b().selected(QStringLiteral("value1")), kAll);
    EXPECT_EQ(b().options(QStringLiteral("value2")), QStringList({kAll, "P4", "P5"}));
    EXPECT_EQ(b().selected(QStringLiteral("value2")), kAll);
    EXPECT_EQ(b().text(QStringLiteral("area3")), QString());
    // A choice still offered is kept.
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    list().DeleteItem(QStringLiteral("主板"));
    EXPECT_EQ(b().count(QStringLiteral("#fitonly")), 0);
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("乙"));
    EXPECT_EQ(b().options(QStringLiteral("value2")), QStringList({kAll, "P3", "P4"}));

    // Nothing fits: the drop-down holds "所有" alone and the line says so.
    list().AddItem(listedBoard(QStringLiteral("B9"), QStringLiteral("LGA 9999")));
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll}));
    EXPECT_EQ(b().text(QStringLiteral("fitline")),
              QStringLiteral("与配置单中的 主板 B9 兼容：CPU插槽 LGA 9999。没有兼容的产品。"));

    // Off again: every product.
    click(QStringLiteral("fitonly"));
    EXPECT_FALSE(readBrowseSwitches().fitOnly);
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, "丙", "甲", "乙"}));
    EXPECT_EQ(b().count(QStringLiteral("#fitline")), 0);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(FitBrowse, CountsStandBesideEachOptionAndHonourTheFit) {
    list().AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    b().clickLeaf(QStringLiteral("处理器"));
    click(QStringLiteral("showcounts"));
    EXPECT_TRUE(readBrowseSwitches().counted);
    EXPECT_EQ(optionTexts(QStringLiteral("value1")),
              QStringList({"所有（5）", "丙（1）", "甲（2）", "乙（2）"}));
    // The values, and so the commands, stay plain.
    EXPECT_EQ(b().options(QStringLiteral("value1")), QStringList({kAll, "丙", "甲", "乙"}));
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    EXPECT_EQ(optionTexts(QStringLiteral("value2")), QStringList({"所有（2）", "P3（1）", "P4（1）"}));
    // With the fit: the counts of the fitting products; the choice 乙 kept.
    click(QStringLiteral("fitonly"));
    EXPECT_EQ(optionTexts(QStringLiteral("value1")), QStringList({"所有（2）", "甲（1）", "乙（1）"}));
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("乙"));
    EXPECT_EQ(b().text(QStringLiteral("area2")), QStringLiteral("P3"));
    // PARVEX_FIT_SCREENSHOT=file.png keeps the window as it shows the page now.
    const QString shot = qEnvironmentVariable("PARVEX_FIT_SCREENSHOT");
    if (!shot.isEmpty()) {
        b().window().resize(900, 600);
        b().window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b().window()));
        // Once the engine has painted the page into the view.
        const auto painted = [&] {
            const QImage image = view().grab().toImage();
            for (int y = 0; y < image.height(); y += 4) {
                for (int x = 0; x < image.width(); x += 4) {
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        return true;
                    }
                }
            }
            return false;
        };
        EXPECT_TRUE(waitFor(painted, 8000));
        EXPECT_TRUE(b().window().grab().save(shot));
    }
    // "显示全部产品" shows the fitting products of the choices.
    b().choose(QStringLiteral("value1"), kAll);
    b().showAllProducts();
    EXPECT_EQ(b().count(QStringLiteral("table#mytable")), 2);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(FitBrowse, AKindTiedToNothingOffersNoFitAndTheSwitchesAreRemembered) {
    list().AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    b().clickLeaf(QStringLiteral("鼠标"));
    EXPECT_EQ(b().count(QStringLiteral("#fitonly")), 0);
    // A window made later starts with the switches as the user left them.
    writeBrowseSwitches({true, true});
    BrowseWindow later(dir_.path());
    control<Tfrm_DispositionList>(later.window(), "frm_DispositionList")
        ->AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    later.clickLeaf(QStringLiteral("处理器"));
    EXPECT_EQ(later.count(QStringLiteral("#fitonly:checked")), 1);
    EXPECT_EQ(later.count(QStringLiteral("#showcounts:checked")), 1);
    EXPECT_EQ(later.options(QStringLiteral("value1")), QStringList({kAll, "甲", "乙"}));
}

} // namespace

namespace {

TEST_F(FitBrowse, TheSearchCentreKeepsOnlyTheFittingHitsOfTiedKinds) {
    list().AddItem(listedBoard(QStringLiteral("B1"), QStringLiteral("LGA 1166")));
    auto* fitOnly = control<QCheckBox>(b().window(), "chk_SearchFitOnly");
    EXPECT_EQ(fitOnly->text(), QStringLiteral("只看兼容"));
    EXPECT_FALSE(fitOnly->isChecked());
    const auto models = [&] {
        QStringList out;
        const QAbstractItemModel& tree = *control<QTreeView>(b().window(), "tv_Search")->model();
        for (const QModelIndex& node : modelnodes::all(tree)) {
            if (!tree.hasChildren(node) && node.parent().isValid()) {
                out << node.data().toString();
            }
        }
        return out;
    };
    control<QLineEdit>(b().window(), "edt_Search")->setText(QStringLiteral("甲"));
    b().search();
    EXPECT_EQ(models(), QStringList({"P1", "P2", "B1", "R1"}));
    fitOnly->setChecked(true);
    b().search();
    // The processor on another socket goes; the board and the mouse are tied to nothing.
    EXPECT_EQ(models(), QStringList({"P1", "B1", "R1"}));
}

} // namespace
