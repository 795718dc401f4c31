// The comparison table on a real offscreen view, and the field chooser dialog.
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "pages/ComparePage.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/compare/CompareTableReader.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class CompareTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        view = new HtmlView;
        view->resize(600, 200);
        compare = new TParamCompare(*view);
    }
    static void TearDownTestSuite() {
        delete compare;
        delete view;
    }

    static QList<QStringList> table() { return comparisonShown(*view); }

    static inline HtmlView* view = nullptr;
    static inline TParamCompare* compare = nullptr;
};

TEST_F(CompareTable, RowsAreAddedAsTextUnderTheHeader) {
    compare->Clear();
    EXPECT_FALSE(compare->HasTable());
    compare->AddRow({"x"}); // no table: nothing
    compare->ShowFields({"x"});
    compare->CreateTable({"型号", "a<b & \"c\""});
    EXPECT_TRUE(compare->HasTable());
    compare->AddRow({"GT-1", "<img src=x onerror=1>"});
    compare->AddRow({"GT-1", "<img src=x onerror=1>"}); // the same product twice
    EXPECT_EQ(table(), (QList<QStringList>{{"型号", "a<b & \"c\""},
                                           {"GT-1", "<img src=x onerror=1>"},
                                           {"GT-1", "<img src=x onerror=1>"}}));
    EXPECT_EQ(pagesync::evaluate(*view, QStringLiteral("return document.images.length")).toInt(),
              0);
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral("return document.getElementById('compare_table').rows[0]"
                                        ".style.backgroundColor"))
                  .toString(),
              QStringLiteral("rgb(217, 217, 217)"));
    // A new table drops the rows.
    compare->CreateTable({"品牌"});
    EXPECT_EQ(table(), (QList<QStringList>{{"品牌"}}));
    compare->Clear();
    EXPECT_FALSE(compare->HasTable());
    EXPECT_EQ(table(), QList<QStringList>{}); // the view holds no table
    compare->AddRow({"x"});
    EXPECT_FALSE(compare->HasTable());
    EXPECT_EQ(table(), QList<QStringList>{});
}

TEST_F(CompareTable, ShowFieldsHidesTheColumnsNotChosen) {
    compare->CreateTable({"型号", "a<b", "Cpu"});
    compare->AddRow({"1", "2", "3"});
    compare->AddRow({"4"});                // shorter than the header: skipped where missing
    compare->AddRow({"5", "6", "7", "8"}); // longer: the extra cell stays shown
    const struct {
        QStringList chosen;
        QList<QStringList> expected;
    } cases[] = {
        // Whole names, any letter case, markup in a name matched as text.
        {{"A<B", "cpu"},
         {{"-型号", "a<b", "Cpu"}, {"-1", "2", "3"}, {"-4"}, {"-5", "6", "7", "8"}}},
        {{"型号 ", "cp"},
         {{"-型号", "-a<b", "-Cpu"}, {"-1", "-2", "-3"}, {"-4"}, {"-5", "-6", "-7", "8"}}},
        {{}, {{"-型号", "-a<b", "-Cpu"}, {"-1", "-2", "-3"}, {"-4"}, {"-5", "-6", "-7", "8"}}},
        // Every call starts by showing everything.
        {{"型号", "a<b", "cpu"},
         {{"型号", "a<b", "Cpu"}, {"1", "2", "3"}, {"4"}, {"5", "6", "7", "8"}}},
    };
    for (const auto& c : cases) {
        compare->ShowFields(c.chosen);
        EXPECT_EQ(table(), c.expected) << c.chosen.join('|').toStdString();
    }
}

TEST_F(CompareTable, ShownCellsStayInTheirRow) {
    compare->CreateTable({"型号", "接口"});
    compare->AddRow({"A1", "PCIe"});
    compare->ShowFields({"型号"});
    compare->ShowFields({"型号", "接口"});
    // Both cells of the product side by side, as table cells.
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral("var r = document.getElementById('compare_table').rows[1];"
                                        "return [getComputedStyle(r.cells[1]).display,"
                                        "  r.cells[0].getBoundingClientRect().top ==="
                                        "  r.cells[1].getBoundingClientRect().top];"))
                  .toList(),
              QVariantList({QStringLiteral("table-cell"), true}));
}

TEST_F(CompareTable, EmptyHeaderRowHidesNothing) {
    compare->CreateTable({});
    compare->AddRow({"1", "2"});
    compare->ShowFields({});
    EXPECT_EQ(table(), (QList<QStringList>{{}, {"1", "2"}}));
}

TEST_F(CompareTable, DifferencesHideEqualColumnsAndMarkOtherValues) {
    compare->CreateTable({"型号", "接口", "显存", "备注"});
    compare->AddRow({"A1", "PCIe", "100", "一"});
    compare->ShowFields({"型号", "接口", "显存"});
    compare->ShowDifferences(true); // one product: nothing to compare
    EXPECT_EQ(table(), (QList<QStringList>{{"型号", "接口", "显存", "-备注"},
                                           {"A1", "PCIe", "100", "-一"}}));
    compare->AddRow({"A2", "PCIe", "200", "二"});
    compare->AddRow({"A3", "PCIe", "100"});
    compare->ShowFields({"型号", "接口", "显存"});
    compare->ShowDifferences(true);
    EXPECT_EQ(table(), (QList<QStringList>{{"型号", "-接口", "显存", "-备注"},
                                           {"A1", "-PCIe", "100", "-一"},
                                           {"*A2", "-PCIe", "*200", "-二"},
                                           {"*A3", "-PCIe", "100"}}));
    // Off: exactly the table of the chosen columns.
    compare->ShowDifferences(false);
    compare->ShowFields({"型号", "接口", "显存"});
    EXPECT_EQ(table(), (QList<QStringList>{{"型号", "接口", "显存", "-备注"},
                                           {"A1", "PCIe", "100", "-一"},
                                           {"A2", "PCIe", "200", "-二"},
                                           {"A3", "PCIe", "100"}}));
}

TEST_F(CompareTable, TransposedShowsAParameterARowWithTheSameChoiceAndDifferences) {
    compare->SetTransposed(false);
    compare->CreateTable({"型号", "接口", "显存", "备注"});
    compare->AddRow({"A1", "PCIe", "100", "<b>一</b>"});
    compare->AddRow({"A2", "PCIe", "200", "二"});
    compare->ShowFields({"型号", "接口", "显存"});
    compare->ShowDifferences(true);
    const QList<QStringList> rowsShown = {{"型号", "-接口", "显存", "-备注"},
                                          {"A1", "-PCIe", "100", "-<b>一</b>"},
                                          {"*A2", "-PCIe", "*200", "-二"}};
    EXPECT_EQ(table(), rowsShown);

    compare->SetTransposed(true);
    EXPECT_TRUE(compare->Transposed());
    const QList<QStringList> transposed = {{"", "移除", "移除"},
                                           {"型号", "A1", "*A2"},
                                           {"-接口", "PCIe", "PCIe"},
                                           {"显存", "100", "*200"},
                                           {"-备注", "<b>一</b>", "二"}};
    EXPECT_EQ(transposedShown(*view), transposed);
    // Added, chosen and compared on the transposed table, as on the other.
    compare->AddRow({"A3", "AGP", "100", "三"});
    compare->ShowDifferences(false);
    compare->ShowFields({"型号", "接口", "显存"});
    EXPECT_EQ(transposedShown(*view), (QList<QStringList>{{"", "移除", "移除", "移除"},
                                                          {"型号", "A1", "A2", "A3"},
                                                          {"接口", "PCIe", "PCIe", "AGP"},
                                                          {"显存", "100", "200", "100"},
                                                          {"-备注", "<b>一</b>", "二", "三"}}));
    // Off: exactly the table of the chosen columns, a product a row.
    compare->SetTransposed(false);
    EXPECT_EQ(table(), (QList<QStringList>{{"型号", "接口", "显存", "-备注"},
                                           {"A1", "PCIe", "100", "-<b>一</b>"},
                                           {"A2", "PCIe", "200", "-二"},
                                           {"A3", "AGP", "100", "-三"}}));
    // The layout outlives the table.
    compare->SetTransposed(true);
    compare->Clear();
    EXPECT_TRUE(compare->Transposed());
    compare->CreateTable({"型号"});
    compare->AddRow({"B1"});
    EXPECT_EQ(transposedShown(*view), (QList<QStringList>{{"", "移除"}, {"型号", "B1"}}));
    compare->SetTransposed(false);
}

TEST_F(CompareTable, RemoveLinkTakesOutThatProductOnly) {
    const struct {
        bool transposed;
        QList<QStringList> after;
    } cases[] = {
        {false, {{"型号", "接口"}, {"A1", "PCIe"}, {"B2", "AGP"}}},
        {true, {{"", "移除", "移除"}, {"型号", "A1", "B2"}, {"接口", "PCIe", "AGP"}}},
    };
    for (const auto& c : cases) {
        compare->SetTransposed(c.transposed);
        compare->CreateTable({"型号", "接口"});
        compare->AddRow({"A1", "PCIe"});
        compare->AddRow({"A1", "PCIe"}); // the same product twice
        compare->AddRow({"B2", "AGP"});
        // One link per product, none in the header row, no cell of the table.
        EXPECT_EQ(pagesync::evaluate(*view, QStringLiteral("return document.querySelectorAll("
                                                           "'a.pvx-remove').length;"))
                      .toInt(),
                  3);
        clickRemoveLink(*view, 1);
        const auto shown = [&] { return c.transposed ? transposedShown(*view) : table(); };
        EXPECT_TRUE(waitFor([&] { return shown() == c.after; })) << c.transposed;
        EXPECT_EQ(shown(), c.after);
        // The links that are left still take out their own product.
        clickRemoveLink(*view, 0);
        EXPECT_TRUE(waitFor([&] {
            return shown().size() == (c.transposed ? 3 : 2) && shown().last().last() == "AGP";
        })) << c.transposed;
    }
    compare->SetTransposed(false);
}

TEST_F(CompareTable, NamesStayInViewCellsKeepTheirWordsAndLongTablesScroll) {
    QStringList headers;
    QStringList values;
    for (int i = 1; i <= 25; ++i) {
        // A name with break chances of its own (before "(", after "-") stays on one line.
        headers << QStringLiteral("USB-HUB包装形式(%1)").arg(i);
        values << QStringLiteral("塑料盒装%1").arg(i);
    }
    // A cell's lines, the view's scroll room, and where the names stand once the view has
    // scrolled halfway right and halfway down.
    const QString measure = QStringLiteral(
        "var t = document.getElementById('compare_table');"
        "var lines = 1;"
        "Array.from(t.rows).forEach(function (row) {"
        "  Array.from(row.cells).forEach(function (c) {"
        "    var r = document.createRange(); r.selectNodeContents(c);"
        "    var tops = new Set(Array.from(r.getClientRects(), function (x) {"
        "      return Math.round(x.top); }));"
        "    lines = Math.max(lines, tops.size);"
        "  });"
        "});"
        "var e = document.scrollingElement;"
        "var room = [e.scrollWidth > e.clientWidth, e.scrollHeight > e.clientHeight];"
        "window.scrollTo(e.scrollWidth / 2, e.scrollHeight / 2);"
        "var name = arguments[0] ? t.rows[t.rows.length - 1].cells[0] : t.rows[0].cells[0];"
        "var box = name.getBoundingClientRect();"
        "var at = arguments[0] ? Math.round(box.left) : Math.round(box.top);"
        "window.scrollTo(0, 0);"
        "return [lines].concat(room, [at]);");
    for (const bool transposed : {false, true}) {
        compare->SetTransposed(transposed);
        compare->CreateTable(headers);
        for (int i = 0; i < 12; ++i) {
            compare->AddRow(values);
        }
        // One line a cell; the table scrolls both ways; the header row stays at the top
        // (transposed: the names' column at the left).
        EXPECT_EQ(pagesync::evaluate(*view, measure, {transposed}).toList(),
                  QVariantList({1, true, true, 0}))
            << transposed;
    }
    compare->SetTransposed(false);
}

// A product a row: each row is one line however long its values (the table scrolls
// sideways), and its remove link comes first and stays in view when the table scrolls.
TEST_F(CompareTable, AProductRowIsOneLineWithItsRemoveLinkFirstAndInView) {
    compare->SetTransposed(false);
    compare->CreateTable({"型号", "指令集", "接口"});
    for (int i = 0; i < 4; ++i) {
        compare->AddRow({QStringLiteral("XR7-/2110"),
                         QStringLiteral("MMX / SSE / SSE2 / SSE3 / SSSE3 / SSE4.1 / SSE4.2 / AVX / "
                                        "AVX2 / FMA3 / AES-NI / VT-x / VT-d / TXT"),
                         QStringLiteral("PCI Express 3.0 x16")});
    }
    // Per product row: whether it is as high as the names' row, whether its link stands
    // left of its first cell, and the link's left edge once the page has scrolled right.
    const QString measure =
        QStringLiteral("var t = document.getElementById('compare_table');"
                       "var names = t.rows[0].getBoundingClientRect().height;"
                       "var e = document.scrollingElement;"
                       "var out = [e.scrollWidth > e.clientWidth];"
                       "window.scrollTo(e.scrollWidth, 0);"
                       "for (var i = 1; i < t.rows.length; ++i) {"
                       "  var row = t.rows[i], link = row.querySelector('a.pvx-remove');"
                       "  window.scrollTo(0, 0);"
                       "  var before = link.getBoundingClientRect().right <= "
                       "    row.cells[0].getBoundingClientRect().left;"
                       "  window.scrollTo(e.scrollWidth, 0);"
                       "  out.push([row.getBoundingClientRect().height === names, before,"
                       "    Math.round(link.getBoundingClientRect().left)]);"
                       "}"
                       "window.scrollTo(0, 0);"
                       "return out;");
    const QVariantList row = {true, true, 0};
    EXPECT_EQ(pagesync::evaluate(*view, measure).toList(),
              QVariantList({true, row, row, row, row}));
    // The values read as before: the link is no cell of its row.
    EXPECT_EQ(table().value(1).value(0), QStringLiteral("XR7-/2110"));
    compare->Clear();
}

TEST(RemoveAddress, NamesTheProductOfItsLinkOnly) {
    EXPECT_EQ(comparepage::removeAddress(7), QStringLiteral("remove://7"));
    // As the view hands addresses on: in canonical form, with a "/" after the id.
    const struct {
        const char* address;
        int id;
    } cases[] = {
        {"remove://7/", 7},   {"REMOVE://12/", 12}, {"remove://7", -1},
        {"remove://7/8", -1}, {"remove://x/", -1},  {"remove:///", -1},
        {"del://7/", -1},     {"xremove://7/", -1}, {"remove://99999999999/", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(comparepage::removedProduct(QString::fromLatin1(c.address)), c.id) << c.address;
    }
}

// ---- the field chooser -------------------------------------------------------------------

QListWidget& fields(const Tfrm_Select_Fields& d) {
    return (*control<QListWidget>(d, "chk_Fields"));
}
QPushButton& okButton(const Tfrm_Select_Fields& d) {
    return (*control<QPushButton>(d, "btn_OK"));
}
QPushButton& selectAllButton(const Tfrm_Select_Fields& d) {
    return (*control<QPushButton>(d, "btn_SelAll"));
}

QStringList marks(const Tfrm_Select_Fields& d) {
    QStringList out;
    for (int i = 0; i < fields(d).count(); ++i) {
        out << (fields(d).item(i)->checkState() == Qt::Checked ? "+" : "-") +
                   fields(d).item(i)->text();
    }
    return out;
}

TEST(FieldChooser, LooksAsDesigned) {
    Tfrm_Select_Fields d;
    d.show(); // its parts stand where its layout puts them
    EXPECT_EQ(d.windowTitle(), QStringLiteral("选择显示字段"));
    EXPECT_EQ(d.size(), QSize(228, 246));
    EXPECT_EQ(fields(d).geometry(), QRect(8, 8, 209, 201));
    EXPECT_EQ(okButton(d).text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(okButton(d).pos(), QPoint(144, 216));
    EXPECT_EQ(selectAllButton(d).text(), QStringLiteral("全选(&A)"));
    EXPECT_EQ(selectAllButton(d).geometry().topLeft(), QPoint(48, 216));
    EXPECT_EQ(selectAllButton(d).width(), 91);
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinMaxButtonsHint);
    // Tab goes from the list to OK to select-all.
    const auto nextByTab = [](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != from && !(w->focusPolicy() & Qt::TabFocus)) {
            w = w->nextInFocusChain();
        }
        return w;
    };
    EXPECT_EQ(nextByTab(&fields(d)), &okButton(d));
    EXPECT_EQ(nextByTab(&okButton(d)), &selectAllButton(d));
}

TEST(FieldChooser, LoadsOnceAllButTheFirstChecked) {
    Tfrm_Select_Fields d;
    d.LoadFields({"品牌", "型号", "接口"});
    EXPECT_EQ(marks(d), QStringList({"-品牌", "+型号", "+接口"}));
    d.LoadFields({"别的"}); // a list with entries stays
    EXPECT_EQ(marks(d), QStringList({"-品牌", "+型号", "+接口"}));
    QStringList checked{"before"};
    d.GetCheckedFields(checked);
    EXPECT_EQ(checked, QStringList({"before", "型号", "接口"}));
    d.ClearFields();
    EXPECT_EQ(fields(d).count(), 0);
    d.LoadFields({"品牌"}); // one parameter: nothing checked
    EXPECT_TRUE(d.NoneChecked());
}

TEST(FieldChooser, SelectAllFollowsTheMarksAndOkNeverLeavesNone) {
    Tfrm_Select_Fields d;
    d.LoadFields({"品牌", "型号"});
    selectAllButton(d).click();
    EXPECT_EQ(marks(d), QStringList({"+品牌", "+型号"}));
    EXPECT_EQ(selectAllButton(d).text(), QStringLiteral("取消全选(&A)"));
    selectAllButton(d).click();
    EXPECT_EQ(marks(d), QStringList({"-品牌", "-型号"}));
    EXPECT_EQ(selectAllButton(d).text(), QStringLiteral("全选(&A)"));
    // The user's own toggles set the caption.
    fields(d).item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(selectAllButton(d).text(), QStringLiteral("全选(&A)"));
    fields(d).item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(selectAllButton(d).text(), QStringLiteral("取消全选(&A)"));
    selectAllButton(d).click();
    // OK with nothing checked checks everything, then closes accepted.
    const ModalRunner previous = setModalRunner([](QDialog& dialog) {
        dialog.show();
        okButton(static_cast<Tfrm_Select_Fields&>(dialog)).click();
        return dialog.result();
    });
    EXPECT_EQ(execModal(d), QDialog::Accepted);
    setModalRunner(previous);
    EXPECT_EQ(marks(d), QStringList({"+品牌", "+型号"}));
    EXPECT_FALSE(d.isVisible());
}

} // namespace
