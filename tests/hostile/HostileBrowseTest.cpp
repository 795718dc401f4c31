// The program's whole path over the hostile data set: every leaf, the cascade to each
// product, the search and the comparison show exactly what the database holds, run no
// text of the data as markup or script, and leave the data files as they were.
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "configlist/DispositionList_Unit.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/hostile/HostileData.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/PdfText.h"
#include "tests/support/WaitFor.h"
#include "widgets/LinkLabel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QString kAll = QStringLiteral("所有");

// Texts of the page read exactly as the document holds them (textContent), and what the
// data may have made of the page: elements, and navigations it started by itself.
const QString kFind = QStringLiteral(
    "function find(key) {"
    "  var all = document.querySelectorAll('[id],[name]');"
    "  for (var i = 0; i < all.length; ++i)"
    "    if (all[i].id === key || all[i].getAttribute('name') === key) return all[i];"
    "  return null;"
    "}");

// One window over one written data set serves every test of the suite, so the data, its snapshot
// and the window are static and live from SetUpTestSuite to TearDownTestSuite; each test starts
// from whatever the previous one left and re-selects its leaf before it reads anything.
class HostileBrowse : public ::testing::Test {
protected:
    // The order matters: the set is written and snapshotted before the window opens, so any file
    // the window makes or changes differs from `before_`.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        hostile::writeSet(dir_->path());
        before_ = new QMap<QString, QByteArray>(hostile::snapshot(dir_->path()));
        browse_ = new BrowseWindow(dir_->path());
    }
    // The window is deleted before the comparison, so files it writes while closing are also
    // caught.
    static void TearDownTestSuite() {
        delete browse_;
        browse_ = nullptr;
        // Nothing written, nothing made beside the data files, also after the window closed.
        EXPECT_EQ(hostile::snapshot(dir_->path()), *before_);
        delete before_;
        delete dir_;
    }
    // Every modal dialog the program opens during a test is answered at once by clicking its
    // "btn_OK" button; the runner in place before is kept in `previous_` for TearDown.
    void SetUp() override {
        previous_ = setModalRunner([](QDialog& dialog) {
            dialog.show();
            (*control<QPushButton>(dialog, "btn_OK")).click();
            dialog.hide();
            return dialog.result();
        });
    }
    // Besides restoring the dialog runner, each test fails if any message was recorded, and every
    // navigation the window recorded must start with one of the program's own addresses; anything
    // else means a text of the data started it.
    void TearDown() override {
        setModalRunner(previous_);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
        // No text of the data ever made the page navigate by itself.
        const QStringList own = {QStringLiteral("selectchanged://"), QStringLiteral("search:///"),
                                 QStringLiteral("goback:///"), QStringLiteral("AddToList:///"),
                                 QStringLiteral("AddToCompare:///")};
        for (const BrowseWindow::Navigation& n : b().navigations()) {
            EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const QString& a) {
                return n.address.startsWith(a);
            })) << n.address.toStdString();
        }
    }

    static BrowseWindow& b() { return *browse_; }
    static Tfrm_ts& w() { return browse_->window(); }

    // The script body is run in the main "WB" view with `kFind` put in front, so the body can call
    // find(); `args` reach it as `arguments`.
    QVariant page(const QString& body, const QVariantList& args = {}) {
        return pagesync::evaluate(*control<HtmlView>(w(), "WB"), kFind + body, args);
    }
    // Looks the element up by id or name through find() and returns its textContent, which shows
    // entities, markup and blanks exactly as stored rather than as rendered.
    QString exactText(const QString& id) {
        return page(QStringLiteral(
                        "var e = find(arguments[0]); return e === null ? null : e.textContent;"),
                    {id})
            .toString();
    }
    // Elements that only markup in the data could have made.
    int foreignElements() {
        // Counts elements of the four tag names; the expectations are always zero, so any such
        // element on the page would have come from the data.
        return page(QStringLiteral("return document.querySelectorAll('b, i, img, script').length;"))
            .toInt();
    }
    // Reads the "compare_table" of the comparison view as one list of cell texts per row, header
    // row first; with no table the answer is an empty list, so no rows.
    QList<QStringList> comparisonTexts() {
        QList<QStringList> rows;
        const QVariant answer = pagesync::evaluate(
            *control<HtmlView>(w(), "wb_Compare"),
            QStringLiteral("var t = document.getElementById('compare_table');"
                           "if (t === null) return [];"
                           "return Array.from(t.rows, function (row) {"
                           "  return Array.from(row.cells, function (c) { return c.textContent; });"
                           "});"));
        for (const QVariant& row : answer.toList()) {
            rows << row.toStringList();
        }
        return rows;
    }

    MessageRecorder messages_;
    ModalRunner previous_;

private:
    static TempDir* dir_;
    static QMap<QString, QByteArray>* before_;
    static BrowseWindow* browse_;
};

TempDir* HostileBrowse::dir_ = nullptr;
QMap<QString, QByteArray>* HostileBrowse::before_ = nullptr;
BrowseWindow* HostileBrowse::browse_ = nullptr;

TEST_F(HostileBrowse, EveryLeafShowsItsPage) {
    // Same names as the 500 columns of the wide kind's table, "参数1" to "参数500".
    QStringList wideCaptions;
    for (int i = 1; i <= 500; ++i) {
        wideCaptions << QStringLiteral("参数%1").arg(i);
    }
    QStringList namesCaptions = hostile::hostileColumnNames();
    // The last column of the names kind is expected on the page as "(GB/s)", not as its stored
    // name.
    namesCaptions.last() = QStringLiteral("(GB/s)");
    // For each kind: the captions expected in rows Field1 to FieldN of "mytable", and the options
    // expected in the first drop-down.
    const struct {
        QString kind;
        QStringList captions;
        QStringList firstOptions;
    } cases[] = {
        {hostile::kValuesKind, {"品牌", "型号", "备注"}, {}},
        {hostile::kNamesKind, namesCaptions, {kAll, hostile::hostileColumnNames().first()}},
        {hostile::kMissingKind, {}, {}},
        {hostile::kEmptyKind, {"品牌", "型号", "备注"}, {kAll}},
        {hostile::kIdOnlyKind, {}, {}},
        {hostile::kTwoColumnKind, {"品牌"}, {kAll, "<i>唯一</i>", "唯二&"}},
        {hostile::kWideKind, wideCaptions, {kAll, "值1-1", "值2-1", "值3-1"}},
        {hostile::kKeywordKind, hostile::keywordColumnNames(), {kAll, "选二", "选一"}},
        {hostile::markupKind(), {"品牌", "型号"}, {kAll, "甲"}},
    };
    // Every leaf of the category file has its case.
    QStringList leaves;
    for (const auto& c : cases) {
        leaves << c.kind;
    }
    // The cases must be the category file's leaves in file order, so a kind added to the data
    // without a case stops the test here.
    ASSERT_EQ(leaves, hostile::kinds());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        b().clickLeaf(c.kind);
        EXPECT_EQ(w().browseState().CurrentTable, c.kind);
        // The row count must match first: the missing and id-only kinds show no rows, and the row
        // loop below then reads nothing.
        ASSERT_EQ(b().count(QStringLiteral("table#mytable tr")), c.captions.size());
        for (int row = 1; row <= c.captions.size(); ++row) {
            ASSERT_EQ(exactText(QStringLiteral("Field%1").arg(row)), c.captions[row - 1]) << row;
        }
        // The values kind's first drop-down holds the hostile texts and is not compared here.
        if (c.kind != hostile::kValuesKind) {
            EXPECT_EQ(b().options(QStringLiteral("value1")), c.firstOptions);
        }
        EXPECT_EQ(foreignElements(), 0);
    }
}

// For each text: select its maker, then its model, and the remark in "area3" and the comparison
// must both show the text unchanged.
TEST_F(HostileBrowse, CascadeReachesEachProductWithItsExactTexts) {
    for (const hostile::Text& t : hostile::texts()) {
        SCOPED_TRACE(t.label);
        // Clicking the leaf again resets the cascade left by the previous text.
        b().clickLeaf(hostile::kValuesKind);
        // A missing text is reported and skipped, so the remaining texts are still checked.
        if (!b().options(QStringLiteral("value1")).contains(t.text)) {
            ADD_FAILURE() << "not offered in value1";
            continue;
        }
        b().choose(QStringLiteral("value1"), t.text);
        const QStringList models = b().options(QStringLiteral("value2"));
        // Three entries are expected, among them the maker's two models: its own text and
        // otherModel().
        ASSERT_EQ(models.size(), 3);
        EXPECT_TRUE(models.contains(hostile::otherModel(t.text)));
        if (!models.contains(t.text)) {
            ADD_FAILURE() << "not offered in value2";
            continue;
        }
        b().choose(QStringLiteral("value2"), t.text);
        // The first product's remark is the text itself.
        EXPECT_EQ(exactText(QStringLiteral("area3")), t.text);
        EXPECT_EQ(foreignElements(), 0);

        // The comparison shows the product as stored.
        b().addToCompare();
        // Only a header row and this product's row are expected, so each product added shows alone
        // in the comparison.
        EXPECT_EQ(comparisonTexts(),
                  (QList<QStringList>{{"品牌", "型号", "备注"}, {t.text, t.text, t.text}}));
    }
}

TEST_F(HostileBrowse, ListKeepsEachProductExactlyDeletesAnyKindAndPrints) {
    Tfrm_DispositionList& list = (*control<Tfrm_DispositionList>(w(), "frm_DispositionList"));
    HtmlView& listView = (*control<HtmlView>(list, "WB"));
    QPushButton& print = (*control<QPushButton>(list, "btn_Print"));
    // Each list row read as its first cell's text and the text of the first child of its second
    // cell, the kind and the product.
    const auto items = [&listView] {
        QList<QStringList> rows;
        for (const QVariant& row :
             pagesync::evaluate(
                 listView, QStringLiteral("return Array.from(document.getElementById('list').rows,"
                                          "  function (r) { return [r.cells[0].textContent,"
                                          "    r.cells[1].firstChild.textContent]; });"))
                 .toList()) {
            rows << row.toStringList();
        }
        return rows;
    };
    // The list starts empty, so each row seen below comes from this test.
    list.ResetList();
    {
        // Every product replaces the one before: they are all of one kind.
        MessageRecorder yes(true);
        for (const hostile::Text& t : hostile::texts()) {
            SCOPED_TRACE(t.label);
            b().clickLeaf(hostile::kValuesKind);
            b().choose(QStringLiteral("value1"), t.text);
            b().choose(QStringLiteral("value2"), t.text);
            b().addToList();
            // Every product is of the values kind, so after each add the list holds a single row
            // with the newest text.
            EXPECT_EQ(items(), (QList<QStringList>{{hostile::kValuesKind, t.text}}));
            EXPECT_EQ(
                pagesync::evaluate(
                    listView,
                    QStringLiteral("return document.querySelectorAll('#list b, #list i, #list img, "
                                   "#list script').length;")),
                0);
        }
        for (const QString& text : yes.texts()) {
            EXPECT_EQ(text,
                      hostile::kValuesKind + QStringLiteral("已存在于配置单中，是否要替换？"));
        }
    }
    // A kind of markup, quotes and an SQL comment goes by its own delete link.
    list.AddItem(hostile::markupKind(), QStringLiteral("甲"));
    ASSERT_EQ(items().size(), 2);
    pagesync::evaluate(listView, QStringLiteral("document.getElementById('list').rows[1]"
                                                ".querySelector('a').click();"));
    EXPECT_TRUE(waitFor([&] { return items().size() == 1; }));

    // Printed: the list's texts and its footer, not its links.
    TempDir out;
    const QString file = out.file(QStringLiteral("list.pdf"));
    // A kind and product of markup, quotes and placeholders, which the PDF must hold as plain
    // text.
    list.AddItem(QStringLiteral("<b>\"类'</b>--"), QStringLiteral("%1 %s ? & <i>"));
    // The print dialog is replaced by a callback that sends the output to a PDF file and accepts;
    // it is removed again after the print.
    listView.setPrintDialog([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    print.click();
    // The button comes back when the print has ended.
    ASSERT_TRUE(waitFor([&] { return print.isEnabled(); }));
    listView.setPrintDialog(nullptr);
    const QString printed = pdfPageTexts(file).join(QLatin1Char('\n'));
    for (const QString& part :
         {QStringLiteral("我的配置单"), QStringLiteral("<b>\"类'</b>--"),
          QStringLiteral("%1 %s ? & <i>"), QStringLiteral("官方网址:http://www.parvex2010.cn")}) {
        EXPECT_TRUE(printed.contains(part)) << part.toStdString() << "\n" << printed.toStdString();
    }
    // The text of the delete links must not be printed.
    EXPECT_FALSE(printed.contains(QStringLiteral("删除")));
}

// For each text: choose its maker, open the search results, go back, then check that the rebuilt
// filter page still holds the choice and still offers the model.
TEST_F(HostileBrowse, GoingBackFromTheResultsKeepsTheExactTexts) {
    for (const hostile::Text& t : hostile::texts()) {
        SCOPED_TRACE(t.label);
        b().clickLeaf(hostile::kValuesKind);
        b().choose(QStringLiteral("value1"), t.text);
        b().followLink(QStringLiteral("search://"));
        pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
        b().followLink(QStringLiteral("goback://"));
        pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
        // The filter page as it was, from its saved markup: the choice, and the next step.
        EXPECT_EQ(b().selected(QStringLiteral("value1")), t.text);
        EXPECT_TRUE(b().options(QStringLiteral("value2")).contains(t.text));
        b().choose(QStringLiteral("value2"), t.text);
        EXPECT_EQ(exactText(QStringLiteral("area3")), t.text);
    }
}

TEST_F(HostileBrowse, ColumnsWithHostileNamesCascade) {
    // Each product's values are the column names themselves: the one maker leaves one
    // product, whose values fill the rows after the first.
    b().clickLeaf(hostile::kNamesKind);
    const QStringList names = hostile::hostileColumnNames();
    // Choosing the first name as maker leaves a single product; rows 2 and later must show the
    // remaining names in column order.
    b().choose(QStringLiteral("value1"), names.first());
    for (int row = 2; row <= names.size(); ++row) {
        EXPECT_EQ(exactText(QStringLiteral("area%1").arg(row)), names[row - 1]) << row;
    }
    EXPECT_EQ(foreignElements(), 0);
}

// The maker "选一" has two products, so two models are offered with `kAll` first; choosing "值二"
// selects the second product, whose values fill rows 3 to 6, e.g. "area3" must read
// keywordProducts()[1][2], "表二".
TEST_F(HostileBrowse, ColumnsNamedLikeThePageOrSqlCascade) {
    b().clickLeaf(hostile::kKeywordKind);
    b().choose(QStringLiteral("value1"), QStringLiteral("选一"));
    EXPECT_EQ(b().options(QStringLiteral("value2")), (QStringList{kAll, "值二", "值一"}));
    b().choose(QStringLiteral("value2"), QStringLiteral("值二"));
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(exactText(QStringLiteral("area%1").arg(row)),
                  hostile::keywordProducts()[1][row - 1])
            << row;
    }
}

// Runs on the search page of the tool box (index 1) and returns to page 0 at the end, so later
// tests find the browse page.
TEST_F(HostileBrowse, SearchFindsEachTextAndShowsItsProduct) {
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    for (const hostile::Text& t : hostile::texts()) {
        if (t.text.trimmed().isEmpty()) {
            continue; // a keyword of blanks only is refused
        }
        SCOPED_TRACE(t.label);
        // Within the longest pattern the database's LIKE takes (50,000 bytes).
        control<QLineEdit>(w(), "edt_Search")->setText(t.text.left(20000));
        b().search();
        // The kind's node holds the models of the products with the text; the text's own
        // product is among them.
        QTreeView* tree = control<QTreeView>(w(), "tv_Search");
        const QAbstractItemModel& nodes = *tree->model();
        const QModelIndex kind = modelnodes::find(nodes, hostile::kValuesKind);
        ASSERT_TRUE(kind.isValid());
        QModelIndex own;
        // Looks among the kind's children for the model equal to the text; if several match, the
        // last one is used.
        for (int i = 0; i < nodes.rowCount(kind); ++i) {
            if (nodes.index(i, 0, kind).data().toString() == t.text) {
                own = nodes.index(i, 0, kind);
            }
        }
        ASSERT_TRUE(own.isValid());
        tree->setCurrentIndex(own);
        // Selecting the index alone does not open the product; the click signal is what loads it
        // into "WB".
        emit tree->clicked(own);
        pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
        // The second cell of every row of "mytable" holds the product's values: maker, model and
        // remark are all the text.
        EXPECT_EQ(
            page(QStringLiteral("return Array.from(document.querySelectorAll('table#mytable "
                                "td:nth-child(2)'), function (c) { return c.textContent; });"))
                .toStringList(),
            (QStringList{t.text, t.text, t.text}));
        EXPECT_EQ(foreignElements(), 0);
    }
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
}

} // namespace
