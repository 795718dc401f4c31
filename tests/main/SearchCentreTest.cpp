// The search centre on a real main window (offscreen) over GBK fixture files: the keyword
// search over the checked kinds, the grouped result tree, its clicks, the scope with its
// select-all label, and a long search's progress and Escape.
#include "main/SearchCentre.h"
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "main/PageCommands.h"
#include "main/SearchController.h"
#include "main/SearchIndexKeeper.h"
#include "main/SearchResultModel.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/text/GbkCodec.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"
#include "tools/VdbWriter.h"
#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString kSearching = QStringLiteral("正在搜索，请稍等……");
const QString kNoHit = QStringLiteral("未检索到你要查询的产品！");

// The category tree: two kinds under one category; kinds under a category "配件" in two
// branches; a kind at the top level; a category whose text is also a kind's; a kind named
// twice. 鼠标 has too few columns, 不存在的类 no table, 坏表 fails when read, 大表 takes
// a while to read.
const QStringList kCategoryLines = {
    QStringLiteral("电脑配件"),        QStringLiteral("\t大表"),   QStringLiteral("\t显卡"),
    QStringLiteral("\t内存"),          QStringLiteral("\t鼠标"),   QStringLiteral("\t不存在的类"),
    QStringLiteral("\t坏表"),          QStringLiteral("台式机"),   QStringLiteral("\t配件"),
    QStringLiteral("\t\t液晶 显示器"), QStringLiteral("笔记本"),   QStringLiteral("\t配件"),
    QStringLiteral("\t\t触摸板"),      QStringLiteral("扫描仪"),   QStringLiteral("内存"),
    QStringLiteral("\t内存条"),        QStringLiteral("外部设备"), QStringLiteral("\t显卡"),
};

QString gbkBytes(const char* bytes) {
    return gbk::decode(QByteArray(bytes));
}

// 丄 is GBK 81 41: its second byte is the letter A.
const QString kTrailA = gbkBytes("\x81\x41");

void writeSearchData(const TempDir& dir) {
    writeCategoryFile(dir.file(QStringLiteral("class.lst")), kCategoryLines);
    VdbWriter db(dir.file(QStringLiteral("velmora.vdb")));
    const QString card = QStringLiteral("显卡");
    db.createTable(card, {QStringLiteral("品牌"), QStringLiteral("型号"),
                          QStringLiteral("显存带宽【GBs】"), QStringLiteral("接口"),
                          QStringLiteral("备注\"说明")});
    db.insertRow(card, 1, {"甲", "GTX中国版", "128", "PCIe", "说\"hi\""});
    db.insertRow(card, 2, {"乙", "A2", "256", "AGP", "无"});
    db.insertRow(card, 3, {"丙", "B 1", "100", "PCIe", "3年 有限保修"});
    db.insertRow(card, 4, {"丁", "1_0", "1000", "PCIe", "100%"});
    // A second product of the model A2: their tooltips tell them apart.
    db.insertRow(card, 5, {"戊", "A2", "640", "AGP", "双风扇"});
    // Exactly the columns a hit needs.
    const QString memory = QStringLiteral("内存");
    db.createTable(memory, {QStringLiteral("品牌"), QStringLiteral("型号")});
    db.insertRow(memory, 1, {QStringLiteral("甲"), QStringLiteral("R1")});
    db.insertRow(memory, 2, {QStringLiteral("中国"), QStringLiteral("R2")});
    db.insertRow(memory, 3, {kTrailA, QStringLiteral("R3")});
    db.createTable(QStringLiteral("鼠标"), {QStringLiteral("品牌")});
    db.insertRow(QStringLiteral("鼠标"), 1, {QStringLiteral("甲")});
    // Reading its last column overflows, for a keyword the first two do not hold.
    db.exec(QStringLiteral("CREATE VIEW \"坏表\" AS SELECT 1 AS id, '甲' AS 品牌, 'Z1' AS 型号, "
                           "abs(-9223372036854775807 - 1) AS 数值"));
    db.exec(QStringLiteral("CREATE VIEW \"大表\" AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 300000) "
                           "SELECT i AS id, '甲' AS 品牌, 'M' || i AS 型号 FROM n"));
    for (const auto& [kind, model] :
         {std::pair{QStringLiteral("液晶 显示器"), QStringLiteral("M1")},
          std::pair{QStringLiteral("触摸板"), QStringLiteral("T1")},
          std::pair{QStringLiteral("扫描仪"), QStringLiteral("S1")},
          std::pair{QStringLiteral("内存条"), QStringLiteral("RR1")}}) {
        db.createTable(kind, {QStringLiteral("品牌"), QStringLiteral("型号")});
        db.insertRow(kind, 1, {QStringLiteral("甲"), model});
    }
    db.finish();
}

class SearchCentre : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startWindow({}); }
    static void startWindow(MainWindowOptions options) {
        dir_ = new TempDir;
        writeSearchData(*dir_);
        browse_ = new BrowseWindow(dir_->path(), options);
        w().resize(900, 700);
        w().show();
        // The search centre open: search mode.
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    }
    static void TearDownTestSuite() {
        delete browse_;
        browse_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    void SetUp() override {
        previousRunner_ = setModalRunner([](QDialog& dialog) {
            (*control<QPushButton>(dialog, "btn_OK")).click();
            return dialog.result();
        });
    }
    void TearDown() override { setModalRunner(previousRunner_); }

    static BrowseWindow& b() { return *browse_; }
    static Tfrm_ts& w() { return browse_->window(); }
    // The number of fields the field chooser offers.
    static int chooserFields() {
        auto* chooser = control<Tfrm_Select_Fields>(w(), "frm_Select_Fields");
        return control<QListWidget>(*chooser, "chk_Fields")->count();
    }
    static QTreeView& tree() { return *control<QTreeView>(w(), "tv_Search"); }
    static const QAbstractItemModel& nodes() { return *tree().model(); }
    // Empties the result tree, so that what a search shows is its own.
    static void clearTree() {
        static_cast<SearchResultModel*>(tree().model())->showMessage(QString());
        ASSERT_EQ(nodes().rowCount(), 0);
    }

    // Checks exactly the scope entries with these texts, as the program does (no change
    // of the user's).
    static void setScope(const QStringList& kinds) {
        const QSignalBlocker quiet(control<QListWidget>(w(), "chk_Search"));
        for (int i = 0; i < control<QListWidget>(w(), "chk_Search")->count(); ++i) {
            QListWidgetItem* entry = control<QListWidget>(w(), "chk_Search")->item(i);
            entry->setCheckState(kinds.contains(entry->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }

    static void search(const QString& keyword, const QStringList& kinds) {
        setScope(kinds);
        control<QLineEdit>(w(), "edt_Search")->setText(keyword);
        b().search();
    }

    // The tree, a line a node, indented by two blanks a level.
    static QStringList treeLines() { return modelnodes::lines(nodes()); }

    // The product nodes as "kind/model", in tree order; with their tooltips after ": ".
    static QStringList products(bool withToolTips = false) {
        QStringList found;
        for (const QModelIndex& node : modelnodes::all(nodes())) {
            if (!nodes().hasChildren(node) && node.parent().isValid()) {
                found << node.parent().data().toString() + QLatin1Char('/') +
                             node.data().toString() +
                             (withToolTips
                                  ? QStringLiteral(": ") + node.data(Qt::ToolTipRole).toString()
                                  : QString());
            }
        }
        return found;
    }

    // The first node with `text`; the test ends when there is none.
    static QModelIndex node(const QString& text) {
        const QModelIndex found = modelnodes::find(nodes(), text);
        if (!found.isValid()) {
            throw std::runtime_error("no node " + text.toStdString());
        }
        return found;
    }

    // A click of the mouse on the node, as the user makes it.
    static void click(const QModelIndex& target) {
        tree().scrollTo(target);
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {},
                          tree().visualRect(target).center());
    }

    // The name and value cells of the main view's parameter tables.
    static QStringList pageCells() {
        return pagesync::evaluate(
                   *control<HtmlView>(w(), "WB"),
                   QStringLiteral("return Array.from(document.querySelectorAll('#mytable td'),"
                                  "  function (c) { return c.innerText; });"))
            .toStringList();
    }

    static int compareRows() {
        return pagesync::evaluate(*control<HtmlView>(w(), "wb_Compare"),
                                  QStringLiteral("var t = document.getElementById('compare_table');"
                                                 "return t === null ? -1 : t.rows.length;"))
            .toInt();
    }

    // Searches with their expected trees, run on windows with and without an index.
    void expectHitsGroupedByCategoryAndKind();
    void expectKeywordsWithTheirTooltips();

    MessageRecorder messages_;

private:
    static TempDir* dir_;
    static BrowseWindow* browse_;
    ModalRunner previousRunner_;
};

TempDir* SearchCentre::dir_ = nullptr;
BrowseWindow* SearchCentre::browse_ = nullptr;

const QStringList kAllButBroken = {QStringLiteral("显卡"),        QStringLiteral("内存"),
                                   QStringLiteral("鼠标"),        QStringLiteral("不存在的类"),
                                   QStringLiteral("液晶 显示器"), QStringLiteral("触摸板"),
                                   QStringLiteral("扫描仪"),      QStringLiteral("内存条")};

TEST_F(SearchCentre, RefusalsLeaveTheTreeAsItWas) {
    search(QStringLiteral("R1"), {QStringLiteral("内存")});
    const QStringList before = {QStringLiteral("电脑配件"), QStringLiteral("  内存"),
                                QStringLiteral("    R1")};
    ASSERT_EQ(treeLines(), before);
    struct Case {
        QString keyword;
        QStringList scope;
        QString refusal;
    };
    const Case cases[] = {
        {QString(), kAllButBroken, QStringLiteral("请输入要查询的参数！")},
        {QStringLiteral("   "), kAllButBroken, QStringLiteral("请输入要查询的参数！")},
        {QStringLiteral("\t "), kAllButBroken, QStringLiteral("请输入要查询的参数！")},
        {QStringLiteral("甲"), {}, QStringLiteral("请选择检索范围！")},
        // Blanks are refused before the scope is looked at.
        {QStringLiteral(" "), {}, QStringLiteral("请输入要查询的参数！")},
    };
    for (const Case& c : cases) {
        messages_.clear();
        search(c.keyword, c.scope);
        ASSERT_EQ(messages_.shown().size(), 1) << c.keyword.toStdString();
        EXPECT_EQ(messages_.shown()[0].caption, QStringLiteral("信息"));
        EXPECT_EQ(messages_.shown()[0].text, c.refusal);
        EXPECT_EQ(messages_.shown()[0].icon, MessageBoxes::Icon::Error);
        EXPECT_EQ(treeLines(), before) << c.keyword.toStdString();
    }
}

void SearchCentre::expectHitsGroupedByCategoryAndKind() {
    search(QStringLiteral("甲"), kAllButBroken + QStringList{QStringLiteral("显卡")});
    // 鼠标 (two columns) and 不存在的类 (no table) are left out; the kinds under the two
    // categories "配件" share one group; 扫描仪, at the top level, hangs under an empty
    // group; the category 内存 is a group apart from the kind 内存; 显卡, named twice, is
    // searched once and grouped where it first stands.
    const QStringList expected = {
        QStringLiteral("电脑配件"),
        QStringLiteral("  显卡"),
        QStringLiteral("    GTX中国版"),
        QStringLiteral("  内存"),
        QStringLiteral("    R1"),
        QStringLiteral("配件"),
        QStringLiteral("  液晶 显示器"),
        QStringLiteral("    M1"),
        QStringLiteral("  触摸板"),
        QStringLiteral("    T1"),
        QString(),
        QStringLiteral("  扫描仪"),
        QStringLiteral("    S1"),
        QStringLiteral("内存"),
        QStringLiteral("  内存条"),
        QStringLiteral("    RR1"),
    };
    EXPECT_EQ(treeLines(), expected);
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
    // A product node keeps its product's id.
    EXPECT_EQ(node(QStringLiteral("GTX中国版")).data(Qt::UserRole).toLongLong(), 1);
    EXPECT_EQ(node(QStringLiteral("R1")).data(Qt::UserRole).toLongLong(), 1);
    // The number of hits: of each kind on its node, in all on the results' caption.
    EXPECT_EQ(node(QStringLiteral("显卡")).data(Qt::ToolTipRole).toString(),
              QStringLiteral("1 个产品"));
    EXPECT_EQ(control<QLabel>(w(), "lbl_SearchResult")->toolTip(), QStringLiteral("共 6 个产品"));
}

void SearchCentre::expectKeywordsWithTheirTooltips() {
    const QStringList scope = {QStringLiteral("显卡"), QStringLiteral("内存")};
    struct Case {
        const char* what;
        QString keyword;
        // "kind/model: tooltip" of each product found.
        QStringList found;
    };
    const Case cases[] = {
        {"blank before, part of the keyword",
         QStringLiteral(" 有限"),
         {QStringLiteral("显卡/B 1: 备注\"说明：3年 有限保修")}},
        {"blank after, part of the keyword", QStringLiteral("有限 "), {}},
        {"_ is any one character",
         QStringLiteral("1_0"),
         {QStringLiteral("显卡/B 1: 显存带宽(GB/s)：100"), QStringLiteral("显卡/1_0: 型号：1_0")}},
        {"% is any run",
         QStringLiteral("G%中"),
         {QStringLiteral("显卡/GTX中国版: 型号：GTX中国版")}},
        {"a double quote is a character",
         QStringLiteral("\""),
         {QStringLiteral("显卡/GTX中国版: 备注\"说明：说\"hi\"")}},
        {"Chinese inside Chinese",
         QStringLiteral("国"),
         {QStringLiteral("显卡/GTX中国版: 型号：GTX中国版"),
          QStringLiteral("内存/R2: 品牌：中国")}},
        {"a letter is not the second byte of 丄, in either case; two products of one model",
         QStringLiteral("a"),
         {QStringLiteral("显卡/A2: 型号：A2\n品牌：乙\n显存带宽(GB/s)：256\n备注\"说明：无"),
          QStringLiteral("显卡/A2: 型号：A2\n品牌：戊\n显存带宽(GB/s)：640\n备注\"说明：双风扇")}},
        {"letters in any case",
         QStringLiteral("gtx"),
         {QStringLiteral("显卡/GTX中国版: 型号：GTX中国版")}},
        {"the first column holding it names the hit",
         QStringLiteral("12"),
         {QStringLiteral("显卡/GTX中国版: 显存带宽(GB/s)：128")}},
        {"no product holds it", QStringLiteral("主板"), {}},
    };
    for (const Case& c : cases) {
        search(c.keyword, scope);
        EXPECT_EQ(products(true), c.found) << c.what;
        if (c.found.isEmpty()) {
            EXPECT_EQ(treeLines(), QStringList{kNoHit}) << c.what;
        }
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
}

TEST_F(SearchCentre, HitsGroupedByCategoryAndKind) {
    expectHitsGroupedByCategoryAndKind();
}

TEST_F(SearchCentre, KeywordsWithTheirTooltips) {
    expectKeywordsWithTheirTooltips();
}

// The same searches on a window whose index of the file has been made at start: the same
// hits, and the index kept in the user's cache folder.
class SearchCentreIndexed : public SearchCentre {
protected:
    static void SetUpTestSuite() {
        cacheHome_ = new TempDir;
        qputenv("XDG_CACHE_HOME", cacheHome_->path().toUtf8());
        MainWindowOptions options;
        options.searchIndex = true;
        startWindow(options);
    }
    static void TearDownTestSuite() {
        SearchCentre::TearDownTestSuite();
        qunsetenv("XDG_CACHE_HOME");
        delete cacheHome_;
        cacheHome_ = nullptr;
    }
    void SetUp() override {
        SearchCentre::SetUp();
        auto* keeper = w().findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"));
        ASSERT_NE(keeper, nullptr);
        ASSERT_TRUE(waitFor([keeper] { return keeper->isReady(); }));
    }
    static QStringList cacheFiles() {
        return QDir(cacheHome_->file(QStringLiteral("parvex"))).entryList(QDir::Files);
    }

private:
    static TempDir* cacheHome_;
};

TempDir* SearchCentreIndexed::cacheHome_ = nullptr;

TEST_F(SearchCentreIndexed, HitsGroupedByCategoryAndKind) {
    expectHitsGroupedByCategoryAndKind();
    ASSERT_EQ(cacheFiles().size(), 1);
    EXPECT_TRUE(cacheFiles()[0].startsWith(QStringLiteral("search-")));
}

TEST_F(SearchCentreIndexed, KeywordsWithTheirTooltips) {
    expectKeywordsWithTheirTooltips();
}

TEST_F(SearchCentre, FailingKindEndsTheSearchKeepingEarlierHits) {
    search(QStringLiteral("x"),
           {QStringLiteral("显卡"), QStringLiteral("坏表"), QStringLiteral("内存条")});
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("integer overflow"));
    EXPECT_EQ(treeLines(), (QStringList{QStringLiteral("电脑配件"), QStringLiteral("  显卡"),
                                        QStringLiteral("    GTX中国版")}));
    EXPECT_TRUE(tree().updatesEnabled());
    // Failing before any hit: an empty tree, not the word that nothing was found.
    messages_.clear();
    search(QStringLiteral("x"), {QStringLiteral("坏表"), QStringLiteral("内存条")});
    EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("integer overflow")});
    EXPECT_EQ(treeLines(), QStringList{});
    // The next search works as ever.
    messages_.clear();
    search(QStringLiteral("RR"), {QStringLiteral("内存条")});
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存条/RR1")});
    EXPECT_TRUE(messages_.shown().isEmpty());
}

// A database that did not open at start-up: the search says why and ends.
TEST(SearchCentreWithoutDatabase, SearchReportsTheDatabase) {
    TempDir dir;
    writeCategoryFile(dir.file(QStringLiteral("class.lst")), kCategoryLines);
    MessageRecorder messages;
    BrowseWindow browse(dir.path());
    Tfrm_ts& w = browse.window();
    ASSERT_EQ(messages.texts(), QStringList{QStringLiteral("数据库打开失败！")});
    messages.clear();
    control<QLineEdit>(w, "edt_Search")->setText(QStringLiteral("甲"));
    browse.search();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("无法打开数据库")))
        << messages.shown()[0].text.toStdString();
    EXPECT_EQ(control<QTreeView>(w, "tv_Search")->model()->rowCount(), 0);
    EXPECT_TRUE(control<QTreeView>(w, "tv_Search")->updatesEnabled());
}

TEST_F(SearchCentre, EnterSearchesAndGoesOnToTheEdit) {
    clearTree();
    setScope({QStringLiteral("内存")});
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R2"));
    QSignalSpy returns(control<QLineEdit>(w(), "edt_Search"), &QLineEdit::returnPressed);
    QTest::keyClick(control<QLineEdit>(w(), "edt_Search"), Qt::Key_Return);
    ASSERT_TRUE(b().waitForSearch());
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R2")});
    EXPECT_EQ(returns.count(), 1);

    clearTree();
    QTest::keyClick(control<QLineEdit>(w(), "edt_Search"), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(b().waitForSearch());
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R2")});
    // Other keys only edit.
    QTest::keyClick(control<QLineEdit>(w(), "edt_Search"), Qt::Key_3);
    EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->text(), QStringLiteral("R23"));
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R2")});
}

// "边输边搜": off at start; when on, the results follow the keyword after a pause, a
// keyword of blanks is passed over without a word, and an emptied edit empties the tree.
TEST_F(SearchCentre, SearchAsYouTypeFollowsTheKeywordWhenOn) {
    auto* asYouType = control<QCheckBox>(w(), "chk_SearchAsYouType");
    auto* pause = w().findChild<QTimer*>(QStringLiteral("typingPause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(asYouType->isChecked());
    EXPECT_EQ(asYouType->text(), QStringLiteral("边输边搜(&T)"));
    clearTree();
    setScope({QStringLiteral("内存")});
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R2"));
    EXPECT_FALSE(pause->isActive()) << "off: a change of the keyword searches nothing";
    EXPECT_EQ(nodes().rowCount(), 0);

    asYouType->setChecked(true);
    EXPECT_TRUE(waitFor([] { return products() == QStringList{QStringLiteral("内存/R2")}; }));
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R1"));
    EXPECT_TRUE(waitFor([] { return products() == QStringList{QStringLiteral("内存/R1")}; }));
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("  "));
    ASSERT_TRUE(waitFor([pause] { return !pause->isActive(); }));
    EXPECT_TRUE(b().waitForSearch());
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R1")});
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
    control<QLineEdit>(w(), "edt_Search")->clear();
    EXPECT_EQ(nodes().rowCount(), 0);
    EXPECT_FALSE(pause->isActive());
    // The link works as ever while it is on.
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R3"));
    b().search();
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R3")});

    asYouType->setChecked(false);
    EXPECT_FALSE(pause->isActive());
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R2"));
    EXPECT_FALSE(pause->isActive());
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R3")});
}

TEST_F(SearchCentre, TheLinkBlinksWhileThereIsAKeyword) {
    control<QLineEdit>(w(), "edt_Search")->clear();
    EXPECT_FALSE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    QTest::keyClicks(control<QLineEdit>(w(), "edt_Search"), QStringLiteral("R"));
    EXPECT_TRUE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    control<QLineEdit>(w(), "edt_Search")->clear();
    EXPECT_FALSE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral(" "));
    EXPECT_TRUE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    // A search stops it, also when it is refused.
    setScope({QStringLiteral("内存")});
    QTest::mouseClick(control<LinkLabel>(w(), "btn_Search"), Qt::LeftButton);
    EXPECT_FALSE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    ASSERT_EQ(messages_.texts(), QStringList{QStringLiteral("请输入要查询的参数！")});
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R3"));
    EXPECT_TRUE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    QTest::mouseClick(control<LinkLabel>(w(), "btn_Search"), Qt::LeftButton);
    EXPECT_FALSE(control<LinkLabel>(w(), "btn_Search")->isBlinking());
    ASSERT_TRUE(b().waitForSearch());
    EXPECT_EQ(products(), QStringList{QStringLiteral("内存/R3")});
}

TEST_F(SearchCentre, SelectAllLabelThroughItsStates) {
    setScope(kAllButBroken + QStringList{QStringLiteral("坏表")});
    QListWidget* scope = control<QListWidget>(w(), "chk_Search");
    LinkLabel* label = control<LinkLabel>(w(), "btn_SelUnSelAll");
    const auto marks = [&] {
        QString s;
        for (int i = 0; i < scope->count(); ++i) {
            s += scope->item(i)->checkState() == Qt::Checked ? QLatin1Char('x') : QLatin1Char('.');
        }
        return s;
    };
    const QString all(scope->count(), QLatin1Char('x'));
    const QString none(scope->count(), QLatin1Char('.'));
    ASSERT_EQ(label->text(), QStringLiteral("取消全选"));
    ASSERT_EQ(label->Tag, 0);
    QSignalSpy changes(scope, &QListWidget::itemChanged);

    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(marks(), none);
    EXPECT_EQ(label->text(), QStringLiteral("全选"));
    EXPECT_EQ(label->Tag, 1);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(marks(), all);
    EXPECT_EQ(label->text(), QStringLiteral("取消全选"));
    EXPECT_EQ(label->Tag, 0);
    // The label's own changes of the marks are not the user's.
    EXPECT_EQ(changes.count(), 0);

    // The user unchecks the third entry and checks it again, with the space key.
    scope->setFocus();
    scope->setCurrentRow(2);
    QTest::keyClick(scope, Qt::Key_Space);
    EXPECT_EQ(marks(), QStringLiteral("xx.") + all.mid(3));
    EXPECT_EQ(label->text(), QStringLiteral("全选"));
    EXPECT_EQ(label->Tag, 1);
    QTest::keyClick(scope, Qt::Key_Space);
    EXPECT_EQ(marks(), all);
    EXPECT_EQ(label->text(), QStringLiteral("取消全选"));
    EXPECT_EQ(label->Tag, 0);

    // From a part checked, "全选" checks all.
    QTest::keyClick(scope, Qt::Key_Space);
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(marks(), all);
    EXPECT_EQ(label->text(), QStringLiteral("取消全选"));
    // Unchecking every entry by hand and checking the last one back.
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(marks(), none);
    for (int i = 0; i < scope->count(); ++i) {
        scope->setCurrentRow(i);
        QTest::keyClick(scope, Qt::Key_Space);
        EXPECT_EQ(label->text(),
                  i + 1 == scope->count() ? QStringLiteral("取消全选") : QStringLiteral("全选"))
            << i;
    }
    EXPECT_EQ(label->Tag, 0);
}

TEST_F(SearchCentre, ResultClicks) {
    search(QStringLiteral("1"), {QStringLiteral("显卡"), QStringLiteral("内存")});
    ASSERT_EQ(products(), (QStringList{QStringLiteral("显卡/GTX中国版"), QStringLiteral("显卡/B 1"),
                                       QStringLiteral("显卡/1_0"), QStringLiteral("内存/R1")}));
    // A kind without hits clicked and searched: its name and its saved filter page.
    b().clickLeaf(QStringLiteral("鼠标"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().followLink(QStringLiteral("search://"));
    const QString savedPage = part<PageCommands>(w(), "pageCommands")->lastFilterPage();
    ASSERT_TRUE(savedPage.contains(QStringLiteral("value1")));

    // A product: its result page; its button "参数比较" adds it without the model check.
    click(node(QStringLiteral("B 1")));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(pageCells(), (QStringList{"品牌", "丙", "型号", "B 1", "显存带宽(GB/s)", "100",
                                        "接口", "PCIe", "备注\"说明", "3年 有限保修"}));
    b().followLink(QStringLiteral("AddToCompare://"));
    ASSERT_TRUE(waitFor([] { return compareRows() == 2; }));
    EXPECT_EQ(chooserFields(), 5);

    // Another product: nothing is reset.
    click(node(QStringLiteral("R1")));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    EXPECT_EQ(pageCells(), (QStringList{"品牌", "甲", "型号", "R1"}));
    EXPECT_EQ(compareRows(), 2);
    EXPECT_EQ(chooserFields(), 5);
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->currentKind(), QStringLiteral("鼠标"));
    EXPECT_EQ(part<PageCommands>(w(), "pageCommands")->lastFilterPage(), savedPage);

    // A kind node, then a group node: the comparison emptied and the chooser reset, the
    // main view left alone.
    for (const QString& text : {QStringLiteral("显卡"), QStringLiteral("电脑配件")}) {
        b().followLink(QStringLiteral("AddToCompare://"));
        ASSERT_TRUE(waitFor([] { return compareRows() >= 2; })) << text.toStdString();
        const QString page = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
        click(node(text));
        EXPECT_EQ(compareRows(), -1) << text.toStdString();
        EXPECT_EQ(chooserFields(), 0) << text.toStdString();
        EXPECT_EQ(pagesync::documentMarkup(*control<HtmlView>(w(), "WB")), page)
            << text.toStdString();
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
}

TEST_F(SearchCentre, TheKeywordIsMarkedOnTheClickedProductsPage) {
    const struct {
        const char* keyword;
        const char* product;
        QStringList marked; // the marked texts, in page order
        QStringList cells;  // the page's texts, unchanged by the marks
    } cases[] = {
        {"1",
         "B 1",
         {"1", "1"},
         {"品牌", "丙", "型号", "B 1", "显存带宽(GB/s)", "100", "接口", "PCIe", "备注\"说明",
          "3年 有限保修"}},
        {"r1", "R1", {"R1"}, {"品牌", "甲", "型号", "R1"}},
    };
    for (const auto& c : cases) {
        search(QString::fromUtf8(c.keyword), {QStringLiteral("显卡"), QStringLiteral("内存")});
        click(node(QString::fromUtf8(c.product)));
        HtmlView& view = *control<HtmlView>(w(), "WB");
        const QString read = QStringLiteral(
            "return Array.from(document.querySelectorAll('#mytable span.pvx-keyword'),"
            "  function (s) { return s.textContent + ' ' + s.style.backgroundColor; });");
        ASSERT_TRUE(waitFor([&] {
            return pagesync::evaluate(view, read).toStringList().size() == c.marked.size();
        })) << c.keyword;
        QStringList expected;
        for (const QString& text : c.marked) {
            expected << text + QStringLiteral(" rgb(255, 255, 102)");
        }
        EXPECT_EQ(pagesync::evaluate(view, read).toStringList(), expected) << c.keyword;
        EXPECT_EQ(pageCells(), c.cells) << c.keyword;
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
}

// The share of an item's ink that is grey (neither paper nor full ink), as the tree draws it.
double greyShare(QTreeView& tree, const QModelIndex& node) {
    tree.clearSelection(); // the selection's colour is no ink
    tree.scrollTo(node);
    const QImage image = tree.viewport()->grab(tree.visualRect(node)).toImage();
    int ink = 0, grey = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = image.pixelColor(x, y).lightness();
            ink += lightness < 200 ? 1 : 0;
            grey += lightness >= 60 && lightness < 200 ? 1 : 0;
        }
    }
    return ink == 0 ? 1.0 : double(grey) / ink;
}

TEST_F(SearchCentre, HitsAreDrawnLikeTheCategoryTree) {
    search(QStringLiteral("1"), {QStringLiteral("显卡"), QStringLiteral("内存")});
    w().show();
    auto& categories = *control<QTreeWidget>(w(), "tv_tsList");
    const QFontInfo hits(tree().font()), kinds(categories.font());
    EXPECT_EQ(hits.family(), kinds.family());
    EXPECT_EQ(hits.pixelSize(), kinds.pixelSize());
    // Latin models and Chinese names alike in crisp black ink: smoothing made the models'
    // letters grey, unlike the names of the category tree.
    const struct {
        QTreeView* tree;
        const char* text;
    } cases[] = {{&tree(), "GTX中国版"}, {&tree(), "B 1"}, {&tree(), "R1"}, {&categories, "显卡"}};
    for (const auto& c : cases) {
        const QModelIndex found = modelnodes::find(*c.tree->model(), QString::fromUtf8(c.text));
        ASSERT_TRUE(found.isValid()) << c.text;
        EXPECT_LT(greyShare(*c.tree, found), 0.1) << c.text;
    }
    w().hide();
}

TEST_F(SearchCentre, MessageNodesDoNothingWhenClicked) {
    search(QStringLiteral("R1"), {QStringLiteral("内存")});
    click(node(QStringLiteral("R1")));
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    const QString page = pagesync::documentMarkup(*control<HtmlView>(w(), "WB"));
    search(QStringLiteral("主板"), {QStringLiteral("内存")});
    ASSERT_EQ(treeLines(), QStringList{kNoHit});
    click(nodes().index(0, 0));
    EXPECT_TRUE(tree().selectionModel()->selectedIndexes().isEmpty());
    emit tree().clicked(nodes().index(0, 0));
    EXPECT_EQ(pagesync::documentMarkup(*control<HtmlView>(w(), "WB")), page);
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(SearchCentre, ResultsStayWhileTheCategoriesAreOpen) {
    search(QStringLiteral("R1"), {QStringLiteral("内存")});
    const QStringList results = treeLines();
    ASSERT_EQ(results.size(), 3);
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    EXPECT_FALSE(w().searchMode());
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    EXPECT_TRUE(w().searchMode());
    EXPECT_EQ(treeLines(), results);
}

TEST_F(SearchCentre, SelectingANodeExpandsItAndFoldsThePreviousOne) {
    search(QStringLiteral("1"), kAllButBroken);
    const QModelIndex computer = node(QStringLiteral("电脑配件"));
    const QModelIndex parts = node(QStringLiteral("配件"));
    const QModelIndex card = node(QStringLiteral("显卡"));
    // The search opened its first kind.
    EXPECT_TRUE(tree().isExpanded(computer));
    EXPECT_TRUE(tree().isExpanded(card));
    tree().collapseAll();
    click(computer);
    EXPECT_TRUE(tree().isExpanded(computer));
    EXPECT_FALSE(tree().isExpanded(card));
    // A node inside the one before leaves that one open.
    click(card);
    EXPECT_TRUE(tree().isExpanded(computer));
    EXPECT_TRUE(tree().isExpanded(card));
    click(parts);
    EXPECT_TRUE(tree().isExpanded(parts));
    EXPECT_FALSE(tree().isExpanded(card));
}

// The user of a long search: records what the result tree shows at its root as it is
// put there or changed, and once the progress node has changed `afterChanges` times,
// presses Escape, after typing into the keyword edit and clicking the select-all label,
// which must not get through.
class PressesEscape {
public:
    PressesEscape(Tfrm_ts& w, int afterChanges) : w_(w) {
        control<::SearchCentre>(w, "pnl_Search")->controller().setTimings({0, 0});
        QAbstractItemModel* model = control<QTreeView>(w, "tv_Search")->model();
        connections_ << QObject::connect(model, &QAbstractItemModel::modelReset, [this, model] {
            if (model->rowCount() > 0) {
                shown << model->index(0, 0).data().toString();
            }
        });
        connections_ << QObject::connect(model, &QAbstractItemModel::dataChanged,
                                         [this, afterChanges](const QModelIndex& index) {
                                             shown << index.data().toString();
                                             if (++changes_ == afterChanges) {
                                                 press();
                                             }
                                         });
    }
    ~PressesEscape() {
        for (const QMetaObject::Connection& c : connections_) {
            QObject::disconnect(c);
        }
        control<::SearchCentre>(w_, "pnl_Search")->controller().setTimings({});
    }
    QStringList shown;

private:
    void press() {
        QLineEdit* edit = control<QLineEdit>(w_, "edt_Search");
        LinkLabel* selectAll = control<LinkLabel>(w_, "btn_SelUnSelAll");
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
        const QPointF centre = QRectF(selectAll->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                selectAll, new QMouseEvent(type, centre, selectAll->mapToGlobal(centre),
                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
        QCoreApplication::postEvent(
            edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }

    Tfrm_ts& w_;
    int changes_ = 0;
    QList<QMetaObject::Connection> connections_;
};

// Escape between two kinds keeps what was found; no other input gets through.
TEST_F(SearchCentre, EscapeStopsALongSearchBetweenKinds) {
    setScope({QStringLiteral("显卡"), QStringLiteral("内存"), QStringLiteral("内存条")});
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("甲"));
    const QString caption = control<LinkLabel>(w(), "btn_SelUnSelAll")->text();
    QStringList shown;
    {
        PressesEscape user(w(), 1);
        b().search();
        shown = user.shown;
    }
    EXPECT_EQ(shown, (QStringList{kSearching, QStringLiteral("正在搜索 1/3 类，按 Esc 停止"),
                                  QStringLiteral("电脑配件")}));
    EXPECT_EQ(treeLines(), (QStringList{QStringLiteral("电脑配件"), QStringLiteral("  显卡"),
                                        QStringLiteral("    GTX中国版")}));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
    EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->text(), QStringLiteral("甲"));
    EXPECT_EQ(control<LinkLabel>(w(), "btn_SelUnSelAll")->text(), caption);
    // Input reaches the window again.
    QTest::keyClick(control<QLineEdit>(w(), "edt_Search"), Qt::Key_2);
    EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->text(), QStringLiteral("甲2"));
}

// Escape while a kind's statement runs ends the statement; that is no failure.
TEST_F(SearchCentre, EscapeStopsALongSearchInsideAKind) {
    setScope({QStringLiteral("大表"), QStringLiteral("内存")});
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R"));
    QStringList shown;
    {
        PressesEscape user(w(), 1);
        b().search();
        shown = user.shown;
    }
    EXPECT_EQ(shown,
              (QStringList{kSearching, QStringLiteral("正在搜索 0/2 类，按 Esc 停止"), kNoHit}));
    EXPECT_EQ(treeLines(), QStringList{kNoHit});
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
    EXPECT_EQ(control<QLineEdit>(w(), "edt_Search")->text(), QStringLiteral("R"));
}

// Searching as one types, a key typed while a search runs gets through: that search stops
// without showing its hits, and the search of the new keyword follows the pause.
TEST_F(SearchCentre, AKeyTypedWhileSearchingAsOneTypesStartsTheSearchAgain) {
    setScope({QStringLiteral("大表"), QStringLiteral("内存")});
    auto* asYouType = control<QCheckBox>(w(), "chk_SearchAsYouType");
    QLineEdit* edit = control<QLineEdit>(w(), "edt_Search");
    edit->setText(QStringLiteral("R"));
    ::SearchCentre& centre = *control<::SearchCentre>(w(), "pnl_Search");
    centre.controller().setTimings({0, 0});
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    QStringList searched; // the keyword of each search, as its progress is first told
    bool typed = false;
    const QMetaObject::Connection typing =
        QObject::connect(&centre.controller(), &SearchController::progress, [&] {
            if (searched.isEmpty() || searched.last() != edit->text()) {
                searched << edit->text();
            }
            if (!typed) {
                typed = true;
                QCoreApplication::postEvent(edit,
                                            new QKeyEvent(QEvent::KeyPress, Qt::Key_2,
                                                          Qt::NoModifier, QStringLiteral("2")));
            }
        });
    asYouType->setChecked(true);
    EXPECT_TRUE(waitFor(
        [&] {
            return !centre.controller().isRunning() &&
                   products() == QStringList{QStringLiteral("内存/R2")};
        },
        30000))
        << treeLines().join('|').toStdString();
    QObject::disconnect(typing);
    centre.controller().setTimings({});
    asYouType->setChecked(false);
    EXPECT_EQ(edit->text(), QStringLiteral("R2"));
    EXPECT_EQ(searched, (QStringList{QStringLiteral("R"), QStringLiteral("R2")}));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join(' ').toStdString();
}

} // namespace
