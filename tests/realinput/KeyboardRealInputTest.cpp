// The main window from the keyboard alone, under real X input (XTest) on a virtual screen:
// a leaf of the category tree and a hit of the search opened with Enter, keypad Enter and
// Space; the keyword edit reached with Ctrl+F and with Tab, and left with Escape for the
// page.
#include "main/PageCommands.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/realinput/XTestClick.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KeyboardRealInput : public BrowseWindowTest {
protected:
    void SetUp() override {
        w().show();
        w().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    }

    static QString focusedName() {
        const QWidget* focused = QApplication::focusWidget();
        return focused == nullptr ? QString() : focused->objectName();
    }
    // The text of the first cell of the page's table row `row` (from 0), "" without one.
    static QString shownCell(int row, int cell) {
        return pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                                  QStringLiteral("var t = document.getElementById('mytable');"
                                                 "return t === null ? '' : "
                                                 "t.rows[arguments[0]].cells[arguments[1]]"
                                                 ".textContent;"),
                                  {row, cell})
            .toString();
    }
};

TEST_F(KeyboardRealInput, ALeafOpensWithEnterKeypadEnterAndSpace) {
    QTreeWidget* tree = control<QTreeWidget>(w(), "tv_tsList");
    const struct {
        const char* key;
        const char* kind;
    } cases[] = {{"Return", "显卡"}, {"KP_Enter", "内存"}, {"space", "鼠标"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QString kind = QString::fromUtf8(c.kind);
        const QList<QTreeWidgetItem*> found =
            tree->findItems(kind, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        // Where the arrow keys would have left the highlight.
        tree->setFocus();
        tree->setCurrentItem(found.first());
        ASSERT_TRUE(xtestKeys({QString::fromLatin1(c.key)}));
        EXPECT_TRUE(waitFor([&] {
            return part<PageCommands>(w(), "pageCommands")->currentKind() == kind;
        })) << part<PageCommands>(w(), "pageCommands")->currentKind().toStdString();
        pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
        EXPECT_TRUE(b().hasSelect(QStringLiteral("value1")));
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(KeyboardRealInput, SearchByKeysAloneAndOpenAHitWithEnter) {
    QTreeWidget* tree = control<QTreeWidget>(w(), "tv_tsList");
    tree->setFocus();
    ASSERT_TRUE(waitFor([] { return focusedName() == QStringLiteral("tv_tsList"); }));
    // Ctrl+F opens the search centre at the keyword edit; Escape gives the focus back.
    ASSERT_TRUE(xtestKeys({"ctrl+f"}));
    ASSERT_TRUE(waitFor([] { return focusedName() == QStringLiteral("edt_Search"); }))
        << focusedName().toStdString();
    EXPECT_EQ(control<QToolBox>(w(), "RzGroupBar1")->currentIndex(), 1);
    // The tree went with its group: Escape leaves the edit for the main view's page.
    ASSERT_TRUE(xtestKeys({"Escape"}));
    ASSERT_TRUE(waitFor([] {
        return QApplication::focusWidget() != nullptr &&
               control<HtmlView>(w(), "WB")->isAncestorOf(QApplication::focusWidget());
    })) << focusedName().toStdString();

    // From the page, back in; a keyword typed and searched with Enter.
    ASSERT_TRUE(xtestKeys({"ctrl+f"}));
    ASSERT_TRUE(waitFor([] { return focusedName() == QStringLiteral("edt_Search"); }))
        << focusedName().toStdString();
    ASSERT_TRUE(xtestKeys({"r", "1"}));
    ASSERT_TRUE(waitFor([] {
        return control<QLineEdit>(w(), "edt_Search")->text() == QStringLiteral("r1");
    })) << control<QLineEdit>(w(), "edt_Search")->text().toStdString()
        << " in " << focusedName().toStdString();
    ASSERT_TRUE(xtestKeys({"Return"}));
    // The tree gets its hits when the search has ended.
    QTreeView* hits = control<QTreeView>(w(), "tv_Search");
    ASSERT_TRUE(
        waitFor([&] { return modelnodes::find(*hits->model(), QStringLiteral("R1")).isValid(); }));
    ASSERT_TRUE(b().waitForSearch());
    // Tab walks the search centre's controls in order, to the hits.
    const QStringList walk = {"btn_Search",      "chk_SearchAsYouType", "chk_SearchFitOnly",
                              "btn_SelUnSelAll", "chk_Search",          "tv_Search"};
    for (const QString& next : walk) {
        ASSERT_TRUE(xtestKeys({"Tab"}));
        ASSERT_TRUE(waitFor([&] { return focusedName() == next; }))
            << next.toStdString() << " / " << focusedName().toStdString();
    }
    // The hit highlighted (as the arrow keys leave it), then opened with Enter.
    const QModelIndex hit = modelnodes::find(*hits->model(), QStringLiteral("R1"));
    ASSERT_TRUE(hit.isValid());
    hits->setCurrentIndex(hit);
    ASSERT_TRUE(xtestKeys({"Return"}));
    EXPECT_TRUE(waitFor([] { return shownCell(1, 1) == QStringLiteral("R1"); }))
        << shownCell(1, 1).toStdString();
    // With PARVEX_KEYBOARD_SCREENSHOT naming a PNG file: the window at the walk's end, once
    // its view has painted the product's page.
    if (const QString picture = qEnvironmentVariable("PARVEX_KEYBOARD_SCREENSHOT");
        !picture.isEmpty()) {
        HtmlView& view = *control<HtmlView>(w(), "WB");
        EXPECT_TRUE(waitFor([&] {
            const QImage page = view.grab().toImage();
            for (int y = 0; y < std::min(page.height(), 60); ++y) {
                for (int x = 0; x < page.width(); ++x) {
                    if (page.pixelColor(x, y).lightness() < 60) {
                        return true;
                    }
                }
            }
            return false;
        }));
        w().grab().save(picture);
    }
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

} // namespace
