/*
 * Builds the data the main window reads and drives that window through its kind tree, its HTML
 * view and its search panel. BrowseData::write puts a category file and a vdb database into a
 * folder. BrowseWindow opens a Tfrm_ts over that folder and listens to its signals, recording each
 * navigation that its PageCommands handles and counting each search that its SearchCentre starts
 * and finishes. Every page action first notes how many navigations there were and then waits for
 * the count to grow, so the action returns only after the window has dealt with it.
 * BrowseWindowTest shares one folder and one window across a whole suite, made in SetUpTestSuite
 * and deleted in TearDownTestSuite.
 */
#include "tests/main/BrowseFixture.h"

#include "platform/view/PageScripts.h"
#include "tests/support/Controls.h"

#include "pages/BrowseCommandState.h"
#include "platform/text/GbkCodec.h"
#include "widgets/LinkLabel.h"

#include "main/PageCommands.h"
#include "main/SearchCentre.h"
#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"
#include "tools/VdbWriter.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Elements are found as the program's own scripts find them.
QString script(const char* body) {
    // pagescript::findElement is put before each body so that the body can call find(...).
    return pagescript::findElement() + QString::fromUtf8(body);
}

} // namespace

void BrowseData::write(const TempDir& dir, bool withDatabase, bool withCategories) {
    if (withCategories) {
        // Top-level names are followed by tab-indented children. 不存在的类 gets no table in the
        // database written below.
        writeCategoryFile(dir.file(QStringLiteral("class.lst")),
                          {QStringLiteral("电脑配件"), QStringLiteral("\t显卡"),
                           QStringLiteral("\t内存"), QStringLiteral("\t处理器"),
                           QStringLiteral("外部设备"), QStringLiteral("\t鼠标"),
                           QStringLiteral("\t不存在的类")});
    }
    // Without the database the folder holds at most the category file, for tests of a window with
    // missing data.
    if (!withDatabase) {
        return;
    }
    VdbWriter db(dir.file(QStringLiteral("velmora.vdb")));
    const QString card = QStringLiteral("显卡");
    db.createTable(card, {QStringLiteral("品牌"), QStringLiteral("型号"),
                          QStringLiteral("显存带宽【GBs】"), QStringLiteral("接口"),
                          QStringLiteral("备注")});
    // The rows include a repeated brand and model (甲 A1 twice), a brand with a quote, values that
    // equal or contain column words ("型号", "所有者", "全部所有"), and & < > in brands and models.
    const QList<QStringList> cards = {
        {"甲", "A1", "100", "PCIe", "一"},          {"甲", "A1", "200", "PCIe", "二"},
        {"甲", "A2", "300", "AGP", "三"},           {"乙", "B1", "100", "AGP", "四"},
        {"他\"说", "Q1", "400", "PCIe", "五"},      {"型号", "M1", "500", "PCIe", "六"},
        {"所有者", "S1", "600", "USB", "七"},       {"丙", "全部所有", "700", "PCIe", "八"},
        {"丙", "C1", "800", "PCIe", "九"},          {"丁", "D&<1>", "900", "PCIe", "十"},
        {"R&D <新>", "N1", "1000", "PCIe", "十一"},
    };
    // Row ids start at 1, in list order.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        db.insertRow(card, i + 1, cards[i]);
    }
    const QString memory = QStringLiteral("内存");
    db.createTable(memory, {QStringLiteral("品牌"), QStringLiteral("型号")});
    db.insertRow(memory, 1, {QStringLiteral("甲"), QStringLiteral("R1")});
    db.insertRow(memory, 2, {QStringLiteral("甲"), QStringLiteral("R2")});
    db.insertRow(memory, 3, {QStringLiteral("乙"), QStringLiteral("R3")});
    // Markup in a stored value is text to show, never markup to run.
    db.insertRow(memory, 4,
                 {QStringLiteral("戊"),
                  QStringLiteral("<img src=x onerror=\"window.location='AddToList://'\">")});
    db.insertRow(memory, 5, {QStringLiteral("戊"), QStringLiteral("a<b")});
    // Line ends in a stored value, which a page must keep as they are.
    db.insertRow(memory, 6, {QStringLiteral("己\r\n庚"), QStringLiteral("R6")});
    db.insertRow(memory, 7, {QStringLiteral("辛\r壬"), QStringLiteral("R7")});
    // A value cut in the middle of a character: its last byte is not GBK.
    db.insertRow(memory, 8, {gbk::decode(QByteArray("\xB9\xEF\xB9")), QStringLiteral("R8")});
    // Columns without a declared type: numbers stored as integers and reals.
    const QString cpu = QStringLiteral("处理器");
    db.createTable(cpu,
                   {QStringLiteral("品牌"), QStringLiteral("型号"), QStringLiteral("核心数"),
                    QStringLiteral("主频"), QStringLiteral("总线带宽"), QStringLiteral("备注")},
                   VdbWriter::Columns::Untyped);
    const QList<QStringList> cpus = {
        {"甲", "P1", "4", "3.0", "1.0", "一"},
        {"甲", "P2", "4", "3.2", "1.0", "二"},
        {"甲", "P3", "6", "3.0", "2.0", "三"},
        {"乙", "P4", "2", "2.8", "1.0", "四"},
    };
    for (qsizetype i = 0; i < cpus.size(); ++i) {
        db.insertRow(cpu, i + 1, cpus[i]);
    }
    const QString mouse = QStringLiteral("鼠标");
    db.createTable(mouse, {QStringLiteral("品牌")});
    db.insertRow(mouse, 1, {QStringLiteral("甲")});
    // This is called once, after every table and row.
    db.finish();
}

BrowseWindow::BrowseWindow(const QString& dataDir, MainWindowOptions options)
    : window_(std::make_unique<Tfrm_ts>(dataDir, testMessageBoxes(), options)) {
    // The window's own signals tell what it did: the navigations of its main view, as its
    // page commands handled them, and the searches of its search centre.
    auto* commands = part<PageCommands>(*window_, "pageCommands");
    // Each time a navigation arrives, beforeCommand_ is run if it is set, so a test can act at
    // that moment.
    QObject::connect(commands, &PageCommands::navigationArrived, [this] {
        if (beforeCommand_) {
            beforeCommand_();
        }
    });
    // Each handled navigation is stored with its address and whether it was cancelled;
    // waitForNavigation counts these.
    QObject::connect(commands, &PageCommands::navigationHandled,
                     [this](const QString& address, bool cancel) {
                         navigations_.append({address, cancel});
                     });
    auto* centre = control<SearchCentre>(*window_, "pnl_Search");
    // Only busyChanged(true) adds to the started count. Finishes are counted from searchFinished
    // instead.
    QObject::connect(centre, &SearchCentre::busyChanged,
                     [this](bool busy) { searchesStarted_ += busy ? 1 : 0; });
    QObject::connect(centre, &SearchCentre::searchFinished, [this] { ++searchesFinished_; });
}

BrowseWindow::~BrowseWindow() = default;

void BrowseWindow::clickLeaf(const QString& kind) {
    // The kind is matched by exact text anywhere in the tree. It is made current and itemClicked
    // is emitted as a user's click would, then the method waits until the view has loaded.
    const QList<QTreeWidgetItem*> found =
        control<QTreeWidget>(*window_, "tv_tsList")
            ->findItems(kind, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty()) << kind.toStdString();
    control<QTreeWidget>(*window_, "tv_tsList")->setCurrentItem(found.first());
    emit control<QTreeWidget>(*window_, "tv_tsList")->itemClicked(found.first(), 0);
    pagesync::waitUntilLoaded(*control<HtmlView>(*window_, "WB"));
}

void BrowseWindow::waitForNavigation(int before) {
    // The wait ends when more navigations than before have been recorded, or when waitFor gives
    // up, which fails the test.
    ASSERT_TRUE(waitFor([&] { return navigations_.size() > before; }))
        << "the main view reported no navigation";
}

void BrowseWindow::choose(const QString& id, const QString& value) {
    const int before = int(navigations_.size());
    // The script sets the select's value and fires change. A value with no matching option does
    // not stick, so the read-back comparison returns false for it.
    const QVariant found = pagesync::evaluate(*control<HtmlView>(*window_, "WB"),
                                              script("var s = find(arguments[0]);"
                                                     "if (s === null) return false;"
                                                     "s.value = arguments[1];"
                                                     "if (s.value !== arguments[1]) return false;"
                                                     "s.dispatchEvent(new Event('change'));"
                                                     "return true;"),
                                              {id, value});
    ASSERT_TRUE(found.toBool()) << "no option " << value.toStdString() << " in "
                                << id.toStdString();
    waitForNavigation(before);
}

void BrowseWindow::followLink(const QString& address) {
    const int before = int(navigations_.size());
    // A temporary link is added, clicked and removed, so the address goes through the view's own
    // navigation handling like a link on the page.
    pagesync::evaluate(*control<HtmlView>(*window_, "WB"),
                       QStringLiteral("var a = document.createElement('a');"
                                      "a.href = arguments[0];"
                                      "a.textContent = 'link';"
                                      "document.body.appendChild(a);"
                                      "a.click();"
                                      "a.remove();"),
                       {address});
    waitForNavigation(before);
}

void BrowseWindow::addToList() {
    // Both add commands are page links, so they wait for a navigation like any followed link.
    followLink(QStringLiteral("AddToList://"));
}

void BrowseWindow::addToCompare() {
    followLink(QStringLiteral("AddToCompare://"));
}

void BrowseWindow::showAllProducts() {
    const int before = int(navigations_.size());
    // If no 显示全部产品 button exists, nothing is clicked and the wait below fails.
    pagesync::evaluate(
        *control<HtmlView>(*window_, "WB"),
        QStringLiteral("var b = document.querySelector('input[value=\"显示全部产品\"]');"
                       "if (b !== null) b.click();"));
    waitForNavigation(before);
}

QString BrowseWindow::text(const QString& id) {
    // A missing element gives null, which toString turns into an empty string.
    return pagesync::evaluate(*control<HtmlView>(*window_, "WB"),
                              script("var e = find(arguments[0]);"
                                     "return e === null ? null : e.innerText;"),
                              {id})
        .toString();
}

bool BrowseWindow::hasSelect(const QString& id) {
    return pagesync::evaluate(*control<HtmlView>(*window_, "WB"),
                              script("var e = find(arguments[0]);"
                                     "return e !== null && e.tagName === 'SELECT';"),
                              {id})
        .toBool();
}

QStringList BrowseWindow::options(const QString& id) {
    // The result is the options' values, not their labels, and [] for a missing element.
    return pagesync::evaluate(*control<HtmlView>(*window_, "WB"),
                              script("var e = find(arguments[0]);"
                                     "if (e === null) return [];"
                                     "return Array.prototype.map.call(e.options, function (o) {"
                                     "  return o.value; });"),
                              {id})
        .toStringList();
}

QString BrowseWindow::selected(const QString& id) {
    return pagesync::evaluate(
               *control<HtmlView>(*window_, "WB"),
               script("var e = find(arguments[0]); return e === null ? null : e.value;"), {id})
        .toString();
}

int BrowseWindow::count(const QString& selector) {
    // Any CSS selector works, matched over the whole document.
    return pagesync::evaluate(
               *control<HtmlView>(*window_, "WB"),
               QStringLiteral("return document.querySelectorAll(arguments[0]).length;"), {selector})
        .toInt();
}

// Both are shared by every test of the suite and exist only between SetUpTestSuite and
// TearDownTestSuite.
TempDir* BrowseWindowTest::dir_ = nullptr;
BrowseWindow* BrowseWindowTest::browse_ = nullptr;

void BrowseWindowTest::SetUpTestSuite() {
    // The data is written before the window is made over the folder.
    dir_ = new TempDir;
    BrowseData::write(*dir_);
    browse_ = new BrowseWindow(dir_->path());
}

void BrowseWindowTest::TearDownTestSuite() {
    // The window is deleted before the folder it reads.
    delete browse_;
    browse_ = nullptr;
    delete dir_;
    dir_ = nullptr;
}

void BrowseWindow::search() {
    // before is the finished count. If the counts were equal before the click, a started count
    // above it means this click began a search.
    const int before = searchesFinished_;
    emit control<LinkLabel>(window(), "btn_Search")->clicked();
    // A refused search (no keyword, no scope) starts nothing.
    if (searchesStarted_ > before) {
        EXPECT_TRUE(waitFor([&] { return searchesFinished_ > before; }));
    }
}

bool BrowseWindow::waitForSearch() {
    // Returns true once every started search has finished, and false if waitFor gives up first.
    return waitFor([this] { return searchesFinished_ == searchesStarted_; });
}

ProductOnPage BrowseWindowTest::shownProduct() {
    // What the page sends with its add commands.
    return ProductOnPage::fromState(pagesync::evaluate(*control<HtmlView>(w(), "WB"),
                                                       pages::browseCommandStateScript(),
                                                       {QStringLiteral("addtocompare:///")}));
}
