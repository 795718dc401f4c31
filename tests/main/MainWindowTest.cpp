// Start-up, layout and the category tree of the main window.
#include "main/PageCommands.h"
#include "main/TrailingSlash.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"
#include "widgets/GradientPanel.h"
#include "widgets/LinkLabel.h"
#include "widgets/SplitterBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds the search scope as the list shows it, in list order. Each entry of chk_Search becomes
// its text plus "+" when checked or "-" otherwise, so a checked 显卡 reads "显卡+". An empty list
// gives an empty QStringList.
QStringList scope(const Tfrm_ts& w) {
    QStringList out;
    for (int i = 0; i < control<QListWidget>(w, "chk_Search")->count(); ++i) {
        const QListWidgetItem* item = control<QListWidget>(w, "chk_Search")->item(i);
        out << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
    }
    return out;
}

// Each case checks one input. A path without a slash gets one appended, a path that already ends
// in one comes back unchanged, and an empty string becomes "/".
TEST(AddTrailingSlash, EndsInExactlyOneSlash) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"/opt/parvex", "/opt/parvex/"}, {"/opt/parvex/", "/opt/parvex/"}, {"", "/"}};
    for (const auto& c : cases) {
        EXPECT_EQ(AddTrailingSlash(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
}

TEST(MainWindow, StartsOnTheDataNextToTheProgram) {
    // Writes the full sample data into a fresh directory and records every message box shown while
    // the window starts on it.
    TempDir dir;
    BrowseData::write(dir);
    MessageRecorder messages;
    BrowseWindow b(dir.path());
    Tfrm_ts& w = b.window();
    // Start-up must show no message; on failure the recorded texts are printed one per line.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    // The data directory is the given path with exactly one trailing slash.
    EXPECT_EQ(w.dataDir(), dir.path() + "/");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tessaly2010 - 2010Parvex"));
    EXPECT_EQ(control<QTreeWidget>(w, "tv_tsList")->topLevelItemCount(), 2);
    // Every kind of the category file starts checked in the search scope.
    EXPECT_EQ(scope(w), QStringList({"显卡+", "内存+", "处理器+", "鼠标+", "不存在的类+"}));
    EXPECT_EQ(control<QToolBox>(w, "RzGroupBar1")->currentIndex(), 0);
    // The header texts keep their "&" mnemonic markers, which the keyboard test below drives with
    // Alt+C and Alt+S.
    EXPECT_EQ(control<QToolBox>(w, "RzGroupBar1")->itemText(0), QStringLiteral("产品分类(&C)"));
    EXPECT_EQ(control<QToolBox>(w, "RzGroupBar1")->itemText(1), QStringLiteral("检索中心(&S)"));
    // The search panel is the page of the second group.
    EXPECT_EQ(control<QWidget>(w, "pnl_Search")->parentWidget(), control<QWidget>(w, "RzGroup2"));
    EXPECT_FALSE(w.searchMode());
    EXPECT_TRUE(part<PageCommands>(w, "pageCommands")->currentKind().isEmpty());
    EXPECT_TRUE(control<QFrame>(w, "pnl_Compare")->isHidden());
    // The main view counts as empty if it was never asked to load anything (readyState 0) or if
    // its page holds no table.
    EXPECT_EQ(control<HtmlView>(w, "WB")->readyState() == 0 ||
                  pagesync::documentMarkup(*control<HtmlView>(w, "WB")).indexOf("<table") < 0,
              true);
}

TEST(MainWindow, MissingDatabaseIsReportedOnceAndTheWindowStillOpens) {
    TempDir dir;
    // Writes the data without the database file.
    BrowseData::write(dir, /*withDatabase=*/false);
    MessageRecorder messages;
    BrowseWindow b(dir.path());
    // The failed open is shown exactly once at start-up, yet the scope is still filled with all
    // five kinds from the category file.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("数据库打开失败！")}));
    EXPECT_EQ(control<QListWidget>(b.window(), "chk_Search")->count(), 5);
    // A failed open on a missing file must leave the directory as it was.
    EXPECT_FALSE(QFile::exists(dir.file("velmora.vdb"))) << "the open must not create the file";

    // A leaf click then reports the failure and leaves the tree usable.
    messages.clear();
    b.clickLeaf(QStringLiteral("显卡"));
    // Only the count of messages is checked here, not their text.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(control<QTreeWidget>(b.window(), "tv_tsList")->isEnabled());
}

TEST(MainWindow, NonDatabaseFileIsAFailedOpen) {
    TempDir dir;
    BrowseData::write(dir, /*withDatabase=*/false);
    // A file with the database's name but plain text content fails the open in the same way, with
    // the same single message.
    dir.write("velmora.vdb", "this is not a database");
    MessageRecorder messages;
    BrowseWindow b(dir.path());
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("数据库打开失败！")}));
}

TEST(MainWindow, MissingCategoryFileIsReportedAndTheTreeKeepsItsFirstEntry) {
    TempDir dir;
    // Writes the data without the category file, so the tree keeps only the entry it starts with.
    BrowseData::write(dir, true, /*withCategories=*/false);
    MessageRecorder messages;
    BrowseWindow b(dir.path());
    ASSERT_EQ(messages.shown().size(), 1);
    // The one message names the missing category file.
    EXPECT_TRUE(messages.shown().first().text.contains("class.lst"));
    ASSERT_EQ(control<QTreeWidget>(b.window(), "tv_tsList")->topLevelItemCount(), 1);
    EXPECT_EQ(control<QTreeWidget>(b.window(), "tv_tsList")->topLevelItem(0)->text(0),
              QStringLiteral("正在初始化列表..."));
    // It names no kind: no search scope, and a click on it does nothing.
    EXPECT_EQ(control<QListWidget>(b.window(), "chk_Search")->count(), 0);
    QTreeWidget* tree = control<QTreeWidget>(b.window(), "tv_tsList");
    // Clicks the centre of the placeholder's row on the tree's viewport, so the click takes the
    // tree's own mouse path rather than a direct call to the handler.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_TRUE(part<PageCommands>(b.window(), "pageCommands")->currentKind().isEmpty());
    // readyState 0 means the view was never asked to load a page.
    EXPECT_EQ(control<HtmlView>(b.window(), "WB")->readyState(), 0);
}

TEST(MainWindow, BadLevelKeepsTheKindsBeforeItInTreeAndScope) {
    TempDir dir;
    BrowseData::write(dir);
    // Levels come from leading tabs on CRLF-separated lines: A at 0, B at 1, C at 3 (skipping
    // level 2), D at 1. The test expects one message naming C and a scope of only B, so B before
    // the bad line survives, D after it is dropped and A is not listed.
    dir.write("class.lst", "A\r\n\tB\r\n\t\t\tC\r\n\tD\r\n");
    MessageRecorder messages;
    BrowseWindow b(dir.path());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown().first().text.contains(QStringLiteral("C")));
    EXPECT_EQ(scope(b.window()), QStringList({"B+"}));
}

using MainWindowOnData = BrowseWindowTest;

TEST_F(MainWindowOnData, ClickOnAnInnerEntryChangesNothing) {
    // Shows 内存 first, so there is a current kind and a page to compare against.
    b().clickLeaf(QStringLiteral("内存"));
    const QString page = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
    // Makes the first top-level entry current and calls the click handler directly; neither the
    // kind nor the page markup may change.
    control<QTreeWidget>(w(), "tv_tsList")
        ->setCurrentItem(control<QTreeWidget>(w(), "tv_tsList")->topLevelItem(0));
    w().tv_tsListClick();
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->currentKind(), QStringLiteral("内存"));
    EXPECT_EQ(pagesync::documentMarkup(*control<HtmlView>(w(), "WB")), page);
}

TEST_F(MainWindowOnData, LeafClickSetsTheKindAndForgetsTheSavedPage) {
    // A search saves the filter page; the next leaf click forgets it.
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().followLink(QStringLiteral("search://"));
    ASSERT_FALSE(part<PageCommands>(w(), "pageCommands")->lastFilterPage().isEmpty());
    b().clickLeaf(QStringLiteral("显卡"));
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->currentKind(), QStringLiteral("显卡"));
    EXPECT_TRUE(part<PageCommands>(w(), "pageCommands")->lastFilterPage().isEmpty());
    // The tree must be enabled again once the click's busy phase ends.
    EXPECT_TRUE(control<QTreeWidget>(w(), "tv_tsList")->isEnabled());
    // The filter page captions its rows with the display names.
    EXPECT_EQ(
        pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                           QStringLiteral("return document.getElementById('Field3').textContent;"))
            .toString(),
        QStringLiteral("显存带宽(GB/s)"));
}

TEST_F(MainWindowOnData, GroupsSwitchSearchModeAndEmptyTheMainView) {
    b().clickLeaf(QStringLiteral("显卡"));
    // Opening the search group turns search mode on; going back to the category group turns it off
    // but keeps the chosen kind.
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    EXPECT_TRUE(w().searchMode());
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    EXPECT_FALSE(w().searchMode());
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->currentKind(), QStringLiteral("显卡"));
    // Waits for the view to finish loading, so the markup read next is the page shown after the
    // switch.
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_FALSE(
        pagesync::documentMarkup(*control<HtmlView>(w(), "WB")).contains(QStringLiteral("<table")));
}

TEST_F(MainWindowOnData, EmblemAndSearchStripFollowTheWidth) {
    w().show();
    // At each width the emblem's right edge meets the header's right edge; geometry().right() is
    // one less than the end column, hence the +1.
    for (int width : {640, 792, 1100}) {
        w().resize(width, 534);
        QCoreApplication::processEvents();
        EXPECT_EQ(control<QLabel>(w(), "img_RightSign")->geometry().right() + 1,
                  control<GradientPanel>(w(), "pnl_Head")->width())
            << width;
    }
    // With the search group open, the splitter gives the group column two widths; the keyword edit
    // and the search link must both end 5 pixels short of the strip's right side.
    for (int groupWidth : {245, 320}) {
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
        control<QSplitter>(w(), "Splitter1")->setSizes({groupWidth, 600});
        QCoreApplication::processEvents();
        const int strip = control<QFrame>(w(), "RzPanel2")->width();
        EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->geometry().right() + 1, strip - 5)
            << groupWidth;
        EXPECT_EQ(control<LinkLabel>(w(), "btn_Search")->geometry().right() + 1, strip - 5)
            << groupWidth;
    }
    // Returns to the category group and hides the window.
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    w().hide();
}

TEST_F(MainWindowOnData, LeafClickIsBusyWhileItWorks) {
    // What the window looks like each time the tree's state changes during the click.
    struct BusyWatch : QObject {
        QList<std::pair<bool, bool>> seen; // tree enabled, wait cursor
        // Records one pair each time the tree's enabled state changes, and returns false so the
        // event still reaches the tree.
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::EnabledChange) {
                seen.append({static_cast<QWidget*>(watched)->isEnabled(),
                             QApplication::overrideCursor() != nullptr &&
                                 QApplication::overrideCursor()->shape() == Qt::WaitCursor});
            }
            return false;
        }
    } watch;
    // The filter is installed only around the click, so only that click's enable changes are
    // recorded.
    control<QTreeWidget>(w(), "tv_tsList")->installEventFilter(&watch);
    b().clickLeaf(QStringLiteral("内存"));
    control<QTreeWidget>(w(), "tv_tsList")->removeEventFilter(&watch);
    // Exactly two changes: disabled with the wait cursor set, then enabled with the cursor already
    // gone. So the cursor is restored before the tree is enabled again.
    ASSERT_EQ(watch.seen.size(), 2);
    EXPECT_EQ(watch.seen[0], std::make_pair(false, true));
    EXPECT_EQ(watch.seen[1], std::make_pair(true, false));
    EXPECT_TRUE(control<QTreeWidget>(w(), "tv_tsList")->isEnabled());
    // No override cursor may be left on the application's stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowOnData, CommandOfThePreviousKindsPageDoesNothing) {
    // The 显卡 page asks for its next drop-down; before the command is handled, the user
    // clicks another kind.
    b().clickLeaf(QStringLiteral("显卡"));
    // Counts the navigations so far, so only those after the kind switch are measured.
    const int before = int(b().navigations().size());
    // Sets value1 on the 显卡 page to 甲 and fires a change event, so the page sends its command; the
    // call does not wait for it to be handled.
    control<HtmlView>(w(), "WB")->post(
        QStringLiteral("var s = document.getElementById('value1'); s.value = '甲';"
                       "s.dispatchEvent(new Event('change'));"));
    b().clickLeaf(QStringLiteral("处理器"));
    // A choice on the new page: handled once whatever the old page sent has come before it
    // (the view's commands arrive in order), and the old page's command was dropped.
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    ASSERT_EQ(b().navigations().size(), before + 1);
    EXPECT_EQ(b().navigations().last().address, QStringLiteral("selectchanged://1/"));
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->currentKind(), QStringLiteral("处理器"));
    // The second row's caption comes from the 处理器 kind, so the page was not rebuilt for 显卡.
    EXPECT_EQ(b().text(QStringLiteral("Field2")), QStringLiteral("型号"));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(MainWindowOnData, ControlsShowTheSongFaceOfThePages) {
    b().clickLeaf(QStringLiteral("显卡"));
    // Drop-downs and buttons of the page, as the engine lays them out.
    const QVariantList faces =
        pagesync::evaluate(
            *control<HtmlView>(w(), "WB"),
            QStringLiteral(
                "return ['value1', 'mytable'].map(function (id) {"
                "  var s = getComputedStyle(document.getElementById(id));"
                "  return s.fontFamily + ' ' + s.fontSize; })"
                ".concat([getComputedStyle(document.querySelector('input')).fontFamily + ' ' +"
                "  getComputedStyle(document.querySelector('input')).fontSize]);"))
            .toList();
    EXPECT_EQ(faces, QVariantList({QStringLiteral("宋体 12px"), QStringLiteral("宋体 12px"),
                                   QStringLiteral("宋体 12px")}));
    // The keyword edit and the lists of the window.
    for (QWidget* widget : QList<QWidget*>{control<QLineEdit>(w(), "edt_Search"),
                                           control<QListWidget>(w(), "chk_Search"),
                                           control<QTreeWidget>(w(), "tv_tsList")}) {
        // QFontInfo reports the font actually matched, so each widget's font must resolve to a
        // UMing family at 12 pixels.
        const QFontInfo info(widget->font());
        EXPECT_TRUE(info.family().contains(QStringLiteral("UMing"))) << info.family().toStdString();
        EXPECT_EQ(info.pixelSize(), 12);
    }
}

TEST_F(MainWindowOnData, NamedControlsAreWhereTheWindowPutsThem) {
    // Each named control: its class and the named control it lies in.
    const struct {
        const char* name;
        const char* className;
        const char* inside;
    } cases[] = {
        {"pnl_Head", "GradientPanel", "frm_ts"},
        {"img_SerialName", "QLabel", "pnl_Head"},
        {"img_RightSign", "QLabel", "pnl_Head"},
        {"btn_Data", "QToolButton", "pnl_Head"},
        {"Splitter1", "QSplitter", "frm_ts"},
        {"RzGroupBar1", "QToolBox", "Splitter1"},
        {"RzGroup1", "QWidget", "RzGroupBar1"},
        {"tv_tsList", "QTreeWidget", "RzGroup1"},
        {"RzGroup2", "QWidget", "RzGroupBar1"},
        {"pnl_Search", "QWidget", "RzGroup2"},
        {"RzPanel2", "QFrame", "pnl_Search"},
        {"edt_Search", "QLineEdit", "RzPanel2"},
        {"btn_Search", "LinkLabel", "RzPanel2"},
        {"chk_SearchAsYouType", "QCheckBox", "RzPanel2"},
        {"RzSeparator1", "QFrame", "pnl_Search"},
        {"RzPanel1", "QFrame", "pnl_Search"},
        {"btn_SelUnSelAll", "LinkLabel", "RzPanel1"},
        {"chk_Search", "QListWidget", "pnl_Search"},
        {"RzPanel3", "QFrame", "pnl_Search"},
        {"lbl_SearchResult", "QLabel", "RzPanel3"},
        {"tv_Search", "QTreeView", "pnl_Search"},
        {"WB", "HtmlView", "Splitter1"},
        {"Splitter2", "SplitterBar", "frm_ts"},
        {"pnl_Compare", "QFrame", "frm_ts"},
        {"pnl_Head_Compare", "GradientPanel", "pnl_Compare"},
        {"btn_Close_Compare", "QLabel", "pnl_Head_Compare"},
        {"RzToolbar1", "QFrame", "pnl_Compare"},
        {"btn_Clear_Compare", "QToolButton", "RzToolbar1"},
        {"btn_SetFields", "QToolButton", "RzToolbar1"},
        {"btn_DiffOnly", "QToolButton", "RzToolbar1"},
        {"wb_Compare", "HtmlView", "pnl_Compare"},
        {"frm_Select_Fields", "Tfrm_Select_Fields", "frm_ts"},
        {"frm_DispositionList", "Tfrm_DispositionList", "frm_ts"},
    };
    // The window itself is named frm_ts and is of class Tfrm_ts.
    EXPECT_EQ(w().objectName(), QStringLiteral("frm_ts"));
    EXPECT_TRUE(w().inherits("Tfrm_ts"));
    for (const auto& c : cases) {
        // The window's own, and the windows it owns; not the controls of those (the list
        // window has a "WB" of its own).
        QList<QWidget*> found;
        // findChildren returns every descendant with the name, including those inside windows the
        // main window owns. The filter keeps widgets that are windows themselves or that lie in
        // this window, so a same-named control inside an owned window is skipped.
        for (QWidget* child : w().findChildren<QWidget*>(QString::fromLatin1(c.name))) {
            if (child->isWindow() || child->window() == &w()) {
                found << child;
            }
        }
        // Exactly one match per name; inherits() also passes a subclass of the expected class.
        ASSERT_EQ(found.size(), 1) << c.name;
        EXPECT_TRUE(found.first()->inherits(c.className))
            << c.name << " is a " << found.first()->metaObject()->className();
        // The nearest ancestor with a name of the window's own (Qt names its inner
        // widgets "qt_...").
        const QWidget* outer = found.first()->parentWidget();
        // Stops at the first ancestor with a name of its own. If every ancestor lacks one, outer
        // becomes null and the assert fails.
        while (outer != nullptr && (outer->objectName().isEmpty() ||
                                    outer->objectName().startsWith(QStringLiteral("qt_")))) {
            outer = outer->parentWidget();
        }
        ASSERT_NE(outer, nullptr) << c.name;
        EXPECT_EQ(outer->objectName().toStdString(), c.inside) << c.name;
    }
}

TEST_F(MainWindowOnData, ComparisonPanelSpansTheWholeWidthBelowTheGroupBar) {
    w().show();
    auto* panel = control<QFrame>(w(), "pnl_Compare");
    auto* bar = control<SplitterBar>(w(), "Splitter2");
    auto* groups = control<QToolBox>(w(), "RzGroupBar1");
    // The bar and the panel start hidden, so both are shown to take part in the layout.
    bar->show();
    panel->show();
    for (int width : {700, 792, 1100}) {
        w().resize(width, 600);
        QCoreApplication::processEvents();
        // Each docked widget's top-left, mapped into the window, must sit at x 0, span the full
        // window width and lie at or below the group bar's bottom edge.
        for (QWidget* docked : {static_cast<QWidget*>(bar), static_cast<QWidget*>(panel)}) {
            const QRect inWindow(docked->mapTo(&w(), QPoint(0, 0)), docked->size());
            EXPECT_EQ(inWindow.x(), 0) << docked->objectName().toStdString() << " " << width;
            EXPECT_EQ(inWindow.width(), width) << docked->objectName().toStdString();
            EXPECT_GE(inWindow.y(), groups->mapTo(&w(), QPoint(0, groups->height())).y())
                << docked->objectName().toStdString();
        }
        // The panel's bottom reaches the window's bottom and the bar's bottom meets the panel's
        // top, so the bar sits directly above the panel.
        EXPECT_EQ(panel->mapTo(&w(), QPoint(0, panel->height())).y(), w().height()) << width;
        EXPECT_EQ(bar->mapTo(&w(), QPoint(0, bar->height())).y(),
                  panel->mapTo(&w(), QPoint(0, 0)).y());
        // The heights stay fixed at every width.
        EXPECT_EQ(panel->height(), 158);
        EXPECT_EQ(bar->height(), 3);
    }
    // Hides both again and restores the window's size of 792 by 534.
    panel->hide();
    bar->hide();
    w().resize(792, 534);
    w().hide();
}

TEST_F(MainWindowOnData, HeaderAndSearchStripsAtTheirSizes) {
    w().show();
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const struct {
        const char* name;
        QRect geometry; // in the parent; a width of 0: as wide as the parent
    } cases[] = {
        {"pnl_Head", {0, 0, 0, 65}},   {"img_SerialName", {10, 15, 267, 26}},
        {"RzPanel2", {0, 0, 0, 49}},   {"RzSeparator1", {0, 49, 0, 1}},
        {"RzPanel1", {0, 50, 0, 23}},  {"chk_Search", {0, 73, 0, 102}},
        {"RzPanel3", {0, 175, 0, 23}}, {"btn_SelUnSelAll", {72, 4, 0, 0}},
    };
    // The position is always checked. A width of 0 with a height means "as wide as the parent".
    // For btn_SelUnSelAll, {72, 4, 0, 0}, only the position is checked. The strips stack without
    // gaps: 0 to 49, 49 to 50, 50 to 73, 73 to 175, then 175 to 198.
    for (const auto& c : cases) {
        const QWidget* widget = control<QWidget>(w(), c.name);
        EXPECT_EQ(widget->pos(), c.geometry.topLeft()) << c.name;
        if (c.geometry.width() == 0 && c.geometry.height() > 0) {
            EXPECT_EQ(widget->width(), widget->parentWidget()->width()) << c.name;
        } else if (c.geometry.width() > 0) {
            EXPECT_EQ(widget->width(), c.geometry.width()) << c.name;
        }
        if (c.geometry.height() > 0) {
            EXPECT_EQ(widget->height(), c.geometry.height()) << c.name;
        }
    }
    const int strip = control<QFrame>(w(), "RzPanel2")->width();
    // The edit starts 80 in and 6 down, is 20 high and ends 5 before the strip's right edge, so
    // its width is the strip width less 85.
    EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->geometry(), QRect(80, 6, strip - 5 - 80, 20));
    EXPECT_EQ(control<LinkLabel>(w(), "btn_Search")->y(), 32);
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    w().hide();
}

// The columns a link's underline and its glyphs take, read from the label as drawn: the
// underline is the lowest row with ink, the glyphs the ink above it.
struct LinkInk {
    // A value of -1 means no ink was found for that part.
    int underlineLeft = -1, underlineRight = -1, textLeft = -1, textRight = -1;
};

LinkInk linkInk(LinkLabel& link) {
    // Grabs the label as drawn and takes its top-left pixel as the paper; any other colour counts
    // as ink.
    const QImage image = link.grab().toImage();
    const QColor paper = image.pixelColor(0, 0);
    const auto inked = [&](int x, int y) { return image.pixelColor(x, y) != paper; };
    LinkInk ink;
    int underline = -1;
    // Scans rows from the bottom up; the first row with any inked pixel is the underline. If the
    // image has no ink, underline stays -1, the second loop never runs and all four fields stay
    // -1.
    for (int y = image.height() - 1; y >= 0 && underline < 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (inked(x, y)) {
                underline = y;
                break;
            }
        }
    }
    // In the underline row, inked pixels set the underline columns; in every row above it they set
    // the text columns, as the leftmost and rightmost inked x.
    for (int y = 0; y <= underline; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inked(x, y)) {
                continue;
            }
            int& left = y == underline ? ink.underlineLeft : ink.textLeft;
            int& right = y == underline ? ink.underlineRight : ink.textRight;
            // left starts at -1, so the first inked pixel sets it directly; right needs no such
            // case because any x beats -1.
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x);
        }
    }
    return ink;
}

TEST_F(MainWindowOnData, LinksUnderlineTheirTextOnly) {
    w().show();
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const struct {
        const char* name;
        const char* text;
    } cases[] = {{"btn_Search", "立即检索"}, {"btn_SelUnSelAll", "取消全选"}};
    for (const auto& c : cases) {
        LinkLabel& link = *control<LinkLabel>(w(), c.name);
        EXPECT_EQ(link.text(), QString::fromUtf8(c.text));
        const LinkInk ink = linkInk(link);
        // A textLeft of -1 means no glyph ink lies above the underline.
        ASSERT_GE(ink.textLeft, 0) << c.name;
        // The underline starts no more than a glyph's own side bearing before the first
        // character (no blank underlined) and reaches the end of the last.
        EXPECT_GE(ink.underlineLeft, ink.textLeft - 2) << c.name;
        // Together with the previous line, the underline may start at most 2 columns before the
        // first glyph ink and never after it.
        EXPECT_LE(ink.underlineLeft, ink.textLeft) << c.name;
        EXPECT_GE(ink.underlineRight, ink.textRight) << c.name;
    }
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    w().hide();
}

// The keyboard reaches the group bar and the search centre: Tab stops at the groups'
// headers, and the headers' mnemonics open their groups.
TEST_F(MainWindowOnData, GroupHeadersAndSearchControlsTakeTheKeyboard) {
    w().show();
    w().activateWindow();
    // Alt mnemonics reach only an active window, so the test waits until it is one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    QToolBox& groups = *control<QToolBox>(w(), "RzGroupBar1");
    // The tool box's direct child buttons are its two group headers.
    const QList<QAbstractButton*> headers =
        groups.findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(headers.size(), 2);
    for (const QAbstractButton* header : headers) {
        EXPECT_TRUE(header->focusPolicy() & Qt::TabFocus) << header->text().toStdString();
    }
    const struct {
        Qt::Key key;
        int group;
    } cases[] = {{Qt::Key_S, 1}, {Qt::Key_C, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        QTest::keyClick(&w(), c.key, Qt::AltModifier);
        // A mnemonic clicks its header as the mouse would, a moment later.
        EXPECT_TRUE(waitFor([&] { return groups.currentIndex() == c.group; }));
    }
    // The links take Enter as a click: "取消全选" unchecks the scope.
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    // With the whole scope checked the link reads 取消全选. Return toggles it to 全选, and Space toggles
    // it back.
    LinkLabel& selectAll = *control<LinkLabel>(w(), "btn_SelUnSelAll");
    EXPECT_TRUE(selectAll.focusPolicy() & Qt::TabFocus);
    QTest::keyClick(&selectAll, Qt::Key_Return);
    EXPECT_EQ(selectAll.text(), QStringLiteral("全选"));
    QTest::keyClick(&selectAll, Qt::Key_Space);
    EXPECT_EQ(selectAll.text(), QStringLiteral("取消全选"));
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    w().hide();
}

TEST_F(MainWindowOnData, WindowKeepsASizeItsLayoutFits) {
    w().show();
    // A request smaller than the layout fits is clamped: asking for 400 by 300 leaves at least 700
    // by 500.
    w().resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_GE(w().width(), 700);
    EXPECT_GE(w().height(), 500);
    // Restores the window's size of 792 by 534.
    w().resize(792, 534);
    w().hide();
}

TEST(ProgramFonts, SongFaceDrawsChinese) {
    // The 宋体 family name must be matched to a UMing face at 12 pixels, and that face must hold the
    // glyph.
    QFont song(QStringLiteral("宋体"));
    song.setPixelSize(12);
    EXPECT_TRUE(QFontInfo(song).family().contains(QStringLiteral("UMing")))
        << QFontInfo(song).family().toStdString();
    EXPECT_TRUE(QFontMetrics(song).inFontUcs4(0x4E2D)); // 中
}

} // namespace
