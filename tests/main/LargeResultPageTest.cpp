// A search result of 300 products on a real main window and view: the page starts with
// the first products, the rest arrive in order as the view scrolls (also when the page
// must draw them shorter than they are), parts far from the view leave the document,
// the buttons stay last and work, each product's own commands hand on that product, a
// model link brings its product's table into view, going back works, and a replaced
// page's parts are gone.
#include "browse/RawResultRows.h"
#include "configlist/DispositionList_Unit.h"
#include "main/PageCommands.h"
#include "pages/BrowsePages.h"
#include "pages/PagedResultPage.h"
#include "pages/ProductPage.h"
#include "pages/ResultPageParts.h"
#include "platform/db/ParamDb.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/ResultPageViewport.h"
#include "tests/support/WaitFor.h"
#include "tools/VdbWriter.h"

#include <QPushButton>
#include <QSet>
#include <QSplitter>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Readable failures: texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const int kProducts = 300;
const QString kKind = QStringLiteral("硬盘");

// Product i (from 1) of the kind: its values, column by column.
QStringList valuesOf(int i) {
    const QString number = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return {QStringList{"甲", "乙", "丙"}[(i - 1) % 3],
            QStringLiteral("HD-") + number,
            QStringLiteral("%1GB").arg(i * 10),
            QStringLiteral("7200"),
            QStringLiteral("64MB"),
            i % 50 == 7 ? QString() : QStringLiteral("SATA"),
            QStringLiteral("3.5\""),
            QStringLiteral("第%1号 <新> & 旧").arg(number)};
}

// How the page shows product i: each row's name and value, as "name=value|name=value...".
QString shownAs(int i) {
    static const QStringList names = {"品牌", "型号", "容量", "转速",
                                      "缓存", "接口", "尺寸", "传输率(MB/s)"};
    const QStringList values = valuesOf(i);
    QStringList rows;
    for (int r = 0; r < names.size(); ++r) {
        rows << names[r] + "=" + values[r];
    }
    return rows.join('|');
}

// Where `seen` first differs from every product in order; empty when it does not.
std::string differenceFromAll(const QStringList& seen);

QStringList allShown() {
    QStringList out;
    for (int i = 1; i <= kProducts; ++i) {
        out << shownAs(i);
    }
    return out;
}

std::string differenceFromAll(const QStringList& seen) {
    const QStringList all = allShown();
    for (qsizetype i = 0; i < std::max(seen.size(), all.size()); ++i) {
        if (seen.value(i) != all.value(i)) {
            return "product " + std::to_string(i + 1) + ": seen " + seen.value(i).toStdString() +
                   ", expected " + all.value(i).toStdString() + " (seen " +
                   std::to_string(seen.size()) + " products)";
        }
    }
    return {};
}

void writeData(const TempDir& dir) {
    writeCategoryFile(dir.file(QStringLiteral("class.lst")),
                      {QStringLiteral("存储设备"), QStringLiteral("\t") + kKind});
    VdbWriter db(dir.file(QStringLiteral("velmora.vdb")));
    db.createTable(kKind,
                   {"品牌", "型号", "容量", "转速", "缓存", "接口", "尺寸", "传输率【MBs】"});
    for (int i = 1; i <= kProducts; ++i) {
        db.insertRow(kKind, i, valuesOf(i));
    }
    db.finish();
}

// ---- reading and moving the view --------------------------------------------------------

// The products whose tables show in the viewport, in document order, as shownAs gives them.
QStringList visibleProducts(HtmlView& view) {
    return pagesync::evaluate(
               view, QStringLiteral(
                         "var out = [];"
                         "for (var t of document.querySelectorAll('table')) {"
                         "  var r = t.getBoundingClientRect();"
                         "  if (r.bottom <= 0 || r.top >= innerHeight) continue;"
                         "  out.push(Array.from(t.rows, function (row) {"
                         "    return row.cells[0].textContent + '=' + row.cells[1].textContent;"
                         "  }).join('|'));"
                         "}"
                         "return out;"))
        .toStringList();
}

// The page's own two buttons, after its products (each product of a search's page has its
// own two as well).
const QString kPageButtons = QStringLiteral("div[align=center] > input[type=button]");

int count(HtmlView& view, const QString& selector) {
    return pagesync::evaluate(
               view, QStringLiteral("return document.querySelectorAll(arguments[0]).length;"),
               {selector})
        .toInt();
}

bool atBottom(HtmlView& view) {
    return pagesync::evaluate(view, QStringLiteral("return innerHeight + scrollY >= "
                                                   "document.documentElement.scrollHeight - 1;"))
        .toBool();
}

// Scrolls as the user would: `script` moves the view, and the page gets the scroll event
// (with the next frame) before the test goes on.
void scroll(HtmlView& view, const QString& script) {
    pagesync::evaluate(view, script + QStringLiteral(";"
                                                     "window.__framed = false;"
                                                     "requestAnimationFrame(function () {"
                                                     "  window.__framed = true;"
                                                     "});"));
    ASSERT_TRUE(waitFor([&] {
        return pagesync::evaluate(view, QStringLiteral("return window.__framed;")).toBool();
    }));
}

void scrollTo(HtmlView& view, const QString& where) {
    scroll(view, QStringLiteral("window.scrollTo(0, ") + where + QStringLiteral(")"));
}

// The answer to a request of the page for `address`: [status, text]; status 0 when the
// request failed.
QVariantList request(HtmlView& view, const QString& address) {
    return pagesync::evaluate(
               view,
               QStringLiteral("var x = new XMLHttpRequest();"
                              "x.open('GET', arguments[0], false);"
                              "try { x.send(); } catch (e) { return [0, String(e)]; }"
                              "return [x.status, x.responseText];"),
               {address})
        .toList();
}

// ---- the pages under test ---------------------------------------------------------------

class LargeResult : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        writeData(*dir_);
        browse_ = new BrowseWindow(dir_->path());
        browse_->window().resize(1024, 768);
        browse_->window().show();
        plain_ = new HtmlView;
        plain_->resize(800, 600);
        plain_->show();
    }
    static void TearDownTestSuite() {
        delete plain_;
        delete browse_;
        delete dir_;
    }

    static BrowseWindow& b() { return *browse_; }
    static HtmlView& mainView() { return *control<HtmlView>(browse_->window(), "WB"); }
    // A view of its own, for pages made here.
    static HtmlView& plainView() { return *plain_; }

    // The search of all products of the kind through the page command.
    static HtmlView& searchAll() {
        b().clickLeaf(kKind);
        b().followLink(QStringLiteral("search://"));
        pagesync::waitUntilLoaded(mainView());
        return mainView();
    }

    static inline const QStringList kNames = {"品牌", "型号", "容量", "转速",
                                              "缓存", "接口", "尺寸", "传输率(MB/s)"};

    // The first `products` products of the kind, read whole.
    static ProductRows readProducts(int products) {
        ParamDb db;
        db.setDatabasePath(dir_->file(QStringLiteral("velmora.vdb")));
        db.RunQuery(QStringLiteral("SELECT * FROM ") + ParamDb::quoteIdentifier(kKind));
        QStringList columns;
        db.GetColumnNames(kKind, columns);
        columns.removeFirst();
        QList<int> indexes;
        for (const QString& column : columns) {
            indexes << db.FieldIndex(column);
        }
        auto rows = std::make_shared<RawResultRows>(int(columns.size()));
        rows->readFrom(db, indexes, products);
        return {columns, rows};
    }

    // The same result as a page that may draw only `maxHeight` pixels for the parts, in a
    // view of its own.
    static HtmlView& pageDrawnShorter(int maxHeight) {
        const ProductRows rows = readProducts(kProducts);
        ResultPageLayout layout = ResultPageLayout::forParameters(int(rows.columns.size()));
        layout.maxPixelHeight = maxHeight;
        QList<QStringList> first;
        for (int i = 0; i < layout.firstProducts; ++i) {
            first << rows.rows->decodedRow(i);
        }
        plain_->loadHtml(pages::pagedResultPage(kNames, first, kProducts, layout),
                         std::make_shared<ResultPageParts>(kNames, ResultProducts(rows), layout));
        pagesync::waitUntilLoaded(*plain_);
        return *plain_;
    }

    MessageRecorder messages_;

private:
    static inline TempDir* dir_ = nullptr;
    static inline BrowseWindow* browse_ = nullptr;
    static inline HtmlView* plain_ = nullptr;
};

// The two ways a large result is drawn: at its full height, as the search command shows
// it, and shorter than it is, as a result too tall for the engine is drawn.
struct PageCase {
    const char* name;
    bool drawnShorter;
};
const PageCase kPages[] = {{"FullHeight", false}, {"Shorter", true}};

class LargeResultPages : public LargeResult, public ::testing::WithParamInterface<PageCase> {
protected:
    HtmlView& show() { return GetParam().drawnShorter ? pageDrawnShorter(20000) : searchAll(); }
};

TEST_P(LargeResultPages, StartsWithTheFirstProductsAndTheButtonsAfterThePlaceOfTheRest) {
    HtmlView& view = show();
    // The first products' tables are in the document as soon as it has loaded; the first
    // "mytable" is the first product's.
    EXPECT_TRUE(
        pagesync::evaluate(
            view, QStringLiteral("return document.getElementsByName('mytable').length > 0 &&"
                                 " document.getElementsByName('mytable')[0] ==="
                                 " document.querySelector('table');"))
            .toBool());
    EXPECT_EQ(
        pagesync::item(view, QStringLiteral("mytable")).rows().item(1).cells().item(1).innerText(),
        QStringLiteral("HD-001"));
    EXPECT_EQ(count(view, QStringLiteral("body > table")), 5);
    // The buttons come after every product: after the place of the rest, and no table
    // after them.
    EXPECT_EQ(
        pagesync::evaluate(
            view, QStringLiteral("var buttons = document.querySelectorAll(arguments[0]);"
                                 "var rest = document.getElementById('pvx-rest');"
                                 "return [buttons.length, buttons[0].value, buttons[1].value,"
                                 " !!(rest.compareDocumentPosition(buttons[0]) &"
                                 "    Node.DOCUMENT_POSITION_FOLLOWING),"
                                 " document.querySelectorAll('div[align=center] ~ * table,"
                                 " div[align=center] ~ table').length];"),
            {kPageButtons})
            .toList(),
        QVariantList({2, "添加到配置单", "参数比较", true, 0}));
}

// Scrolls down from where the view stands to the end, the better part of a screen at a
// time, and gives each product once, in the order the products came into view; the most
// tables the page held on the way go to `mostTables`.
QStringList scrollDownToTheEnd(HtmlView& view, int* mostTables = nullptr) {
    QStringList seen;
    QSet<QString> known;
    for (int step = 0; step < 2000; ++step) {
        if (!waitFor([&] { return viewportFilled(view); })) {
            ADD_FAILURE() << "the view stayed unfilled at step " << step;
            break;
        }
        for (const QString& product : visibleProducts(view)) {
            if (!known.contains(product)) {
                known.insert(product);
                seen << product;
            }
        }
        if (mostTables != nullptr) {
            *mostTables = std::max(*mostTables, count(view, QStringLiteral("table")));
        }
        if (atBottom(view)) {
            break;
        }
        scroll(view, QStringLiteral("window.scrollBy(0, innerHeight * 0.8)"));
    }
    return seen;
}

TEST_P(LargeResultPages, ScrollingDownShowsEveryProductInOrderAndLetsFarPartsGo) {
    HtmlView& view = show();
    int mostTables = 0;
    const QStringList seen = scrollDownToTheEnd(view, &mostTables);
    EXPECT_EQ(differenceFromAll(seen), "");
    // At the end: the last product, then the buttons, both in view.
    EXPECT_EQ(visibleProducts(view).value(visibleProducts(view).size() - 1), shownAs(kProducts));
    EXPECT_TRUE(pagesync::evaluate(
                    view, QStringLiteral("var r = document.querySelector(arguments[0])"
                                         ".getBoundingClientRect();"
                                         "return r.top > 0 && r.bottom <= innerHeight;"),
                    {kPageButtons})
                    .toBool());
    // Parts far above have left the document; it never held more than a part of the result.
    EXPECT_EQ(count(view, QStringLiteral("[data-part=\"1\"]")), 0);
    EXPECT_LT(mostTables, kProducts / 3);
}

TEST_P(LargeResultPages, ScrollingUpFromTheEndShowsEveryProductInOrder) {
    HtmlView& view = show();
    scrollTo(view, QStringLiteral("document.documentElement.scrollHeight"));
    QStringList seen;
    QSet<QString> known;
    for (int step = 0; step < 2000; ++step) {
        ASSERT_TRUE(waitFor([&] { return viewportFilled(view); })) << "step " << step;
        const QStringList visible = visibleProducts(view);
        for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
            if (!known.contains(*it)) {
                known.insert(*it);
                seen.prepend(*it);
            }
        }
        if (pagesync::evaluate(view, QStringLiteral("return scrollY;")).toDouble() < 1) {
            break;
        }
        scroll(view, QStringLiteral("window.scrollBy(0, -innerHeight * 0.8)"));
    }
    EXPECT_EQ(differenceFromAll(seen), "");
}

TEST_P(LargeResultPages, AJumpGoesToTheProportionalPlace) {
    HtmlView& view = show();
    const struct {
        const char* where;
        int from; // the first product in view lies between these
        int to;
    } jumps[] = {
        {"document.documentElement.scrollHeight / 2", 110, 190},
        {"document.documentElement.scrollHeight", 290, 300},
        {"document.documentElement.scrollHeight / 4", 30, 100},
        {"0", 1, 1},
    };
    for (const auto& jump : jumps) {
        SCOPED_TRACE(jump.where);
        scrollTo(view, QString::fromLatin1(jump.where));
        ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
        const QStringList visible = visibleProducts(view);
        ASSERT_FALSE(visible.isEmpty());
        const int first = int(allShown().indexOf(visible.first())) + 1;
        EXPECT_GE(first, jump.from);
        EXPECT_LE(first, jump.to);
        // What shows there is consecutive products.
        EXPECT_EQ(visible, allShown().mid(first - 1, visible.size()));
    }
}

TEST_P(LargeResultPages, AfterTheWidthChangesWhatShowsStaysAndScrollingGoesOnInOrder) {
    HtmlView& view = show();
    scrollTo(view, QStringLiteral("document.documentElement.scrollHeight / 3"));
    ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
    const QString top = visibleProducts(view).value(0);
    const QString tableHeight =
        QStringLiteral("return document.querySelector('table').offsetHeight;");
    const int tallBefore = pagesync::evaluate(view, tableHeight).toInt();
    // Narrow enough that names wrap, so that every product grows taller: the main window's
    // view as the user narrows it, through the splitter beside it; a view of its own by
    // its size.
    QSplitter* splitter = control<QSplitter>(b().window(), "Splitter1");
    const bool inMainWindow = &view == &mainView();
    const QList<int> sizes = splitter->sizes();
    const QSize size = view.size();
    if (inMainWindow) {
        splitter->setSizes({sizes[0] + sizes[1] - 240, 240});
    } else {
        view.resize(240, size.height());
    }
    ASSERT_TRUE(
        waitFor([&] { return pagesync::evaluate(view, tableHeight).toInt() > tallBefore; }));
    scroll(view, QStringLiteral("void 0"));
    ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
    // The product at the top is still there (or next to it: the lines between the tables
    // keep their height).
    const qsizetype stays = visibleProducts(view).indexOf(top);
    EXPECT_GE(stays, 0);
    EXPECT_LE(stays, 1);
    const QStringList seen = scrollDownToTheEnd(view);
    if (inMainWindow) {
        splitter->setSizes(sizes);
    } else {
        view.resize(size);
    }
    ASSERT_FALSE(seen.isEmpty());
    const qsizetype from = allShown().indexOf(seen.first());
    EXPECT_EQ(seen, allShown().mid(from)) << "from product " << from + 1;
}

INSTANTIATE_TEST_SUITE_P(Drawn, LargeResultPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LargeResult, PartsAreTheProductsTablesAsTheResultPageWritesThem) {
    HtmlView& view = searchAll();
    const QString address =
        pagesync::evaluate(view, QStringLiteral("return document.URL;")).toString();
    // Part 1: products 6 to 30 (the page itself holds 5), names and values escaped, each
    // table numbered and followed by its product's commands.
    const QVariantList part = request(view, address + QStringLiteral("/part/1"));
    ASSERT_EQ(part.value(0).toInt(), 200);
    const QString text = part.value(1).toString();
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<table data-product=\"5\" id=\"mytable\" name=\"mytable\" "
        "style=\"border:solid 1px black;\" "
        "width=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">"
        "<tr class=\"rows2\"><td class=\"ltd\" width=\"25%\">品牌</td>"
        "<td width=\"75%\">丙</td></tr>"
        "<tr class=\"rows1\"><td class=\"ltd\" width=\"25%\">型号</td>"
        "<td width=\"75%\">HD-006</td></tr>"
        "<tr class=\"rows2\"><td class=\"ltd\" width=\"25%\">容量</td>"
        "<td width=\"75%\">60GB</td></tr>"
        "<tr class=\"rows1\"><td class=\"ltd\" width=\"25%\">转速</td>"
        "<td width=\"75%\">7200</td></tr>"
        "<tr class=\"rows2\"><td class=\"ltd\" width=\"25%\">缓存</td>"
        "<td width=\"75%\">64MB</td></tr>"
        "<tr class=\"rows1\"><td class=\"ltd\" width=\"25%\">接口</td>"
        "<td width=\"75%\">SATA</td></tr>"
        "<tr class=\"rows2\"><td class=\"ltd\" width=\"25%\">尺寸</td>"
        "<td width=\"75%\">3.5&quot;</td></tr>"
        "<tr class=\"rows1\"><td class=\"ltd\" width=\"25%\">传输率(MB/s)</td>"
        "<td width=\"75%\">第006号 &lt;新&gt; &amp; 旧</td></tr></table>"
        "<div class=\"pvx-product-commands\"><input "
        "onclick=\"javascript:window.location='AddToList://5';\" type=\"button\" "
        "value=\"添加到配置单\" />&nbsp;<input "
        "onclick=\"javascript:window.location='AddToCompare://5';\" type=\"button\" "
        "value=\"参数比较\" /></div><br />"
        "<table data-product=\"6\" id=\"mytable\"")))
        << text.left(400).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<table ")), 25);
    EXPECT_TRUE(text.endsWith(
        QStringLiteral("第030号 &lt;新&gt; &amp; 旧</td></tr></table>"
                       "<div class=\"pvx-product-commands\"><input "
                       "onclick=\"javascript:window.location='AddToList://29';\" "
                       "type=\"button\" value=\"添加到配置单\" />&nbsp;<input "
                       "onclick=\"javascript:window.location='AddToCompare://29';\" "
                       "type=\"button\" value=\"参数比较\" /></div><br />")));
    // The last part of tables holds the last 20.
    const QVariantList last = request(view, address + QStringLiteral("/part/12"));
    ASSERT_EQ(last.value(0).toInt(), 200);
    EXPECT_EQ(last.value(1).toString().count(QStringLiteral("<table ")), 20);
    EXPECT_TRUE(last.value(1).toString().contains(QStringLiteral(">HD-300<")));
    // After it, the models as links, a hundred a part.
    const QVariantList links = request(view, address + QStringLiteral("/part/13"));
    ASSERT_EQ(links.value(0).toInt(), 200);
    EXPECT_EQ(links.value(1).toString().count(QStringLiteral("<a ")), 100);
    EXPECT_TRUE(links.value(1).toString().startsWith(
        QStringLiteral("<a href=\"#\" data-product=\"0\" title=\"HD-001\">HD-001</a>"
                       "<a href=\"#\" data-product=\"1\" title=\"HD-002\">HD-002</a>")));
    EXPECT_TRUE(request(view, address + QStringLiteral("/part/15"))
                    .value(1)
                    .toString()
                    .endsWith(QStringLiteral(
                        "<a href=\"#\" data-product=\"299\" title=\"HD-300\">HD-300</a>")));
    EXPECT_EQ(request(view, address + QStringLiteral("/part/16")).value(0).toInt(), 0);
    EXPECT_EQ(request(view, address + QStringLiteral("/part/0")).value(0).toInt(), 0);
}

// The product commands of the tables shown, by their model: "HD-007" -> its two buttons.
QString clickCommandOf(const QString& model, int button) {
    return QStringLiteral(
               "for (var t of document.querySelectorAll('table[data-product]')) {"
               "  if (t.rows[1].cells[1].textContent !== '%1') continue;"
               "  t.nextElementSibling.querySelectorAll('input')[%2].click();"
               "  return true;"
               "}"
               "return false;")
        .arg(model)
        .arg(button);
}

TEST_F(LargeResult, EachProductsOwnCommandsHandOnThatProduct) {
    // The comparison's first product asks for its columns: all of them.
    const ModalRunner previousRunner = setModalRunner([](QDialog& dialog) {
        (*control<QPushButton>(dialog, "btn_OK")).click();
        return dialog.result();
    });
    QList<ProductOnPage> listed;
    QList<ProductOnPage> compared;
    auto* commands = part<PageCommands>(b().window(), "pageCommands");
    const QMetaObject::Connection toList =
        QObject::connect(commands, &PageCommands::addToListRequested,
                         [&](const ProductOnPage& page) { listed << page; });
    const QMetaObject::Connection toCompare =
        QObject::connect(commands, &PageCommands::addToCompareRequested,
                         [&](const ProductOnPage& page) { compared << page; });
    HtmlView& view = searchAll();
    // A product the page came with, and one of a part that came in as the view scrolled.
    scrollTo(view, QStringLiteral("document.documentElement.scrollHeight / 2"));
    ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
    const QString middle = visibleProducts(view).value(0).section('|', 1, 1).section('=', 1);
    ASSERT_TRUE(middle.startsWith(QStringLiteral("HD-"))) << middle.toStdString();
    const int before = int(b().navigations().size());
    EXPECT_TRUE(pagesync::evaluate(view, clickCommandOf(middle, 1)).toBool());
    ASSERT_TRUE(waitFor([&] { return compared.size() == 1; }));
    scrollTo(view, QStringLiteral("0"));
    EXPECT_TRUE(pagesync::evaluate(view, clickCommandOf(QStringLiteral("HD-002"), 1)).toBool());
    ASSERT_TRUE(waitFor([&] { return compared.size() == 2; }));
    QObject::disconnect(toCompare);
    EXPECT_TRUE(pagesync::evaluate(view, clickCommandOf(QStringLiteral("HD-002"), 0)).toBool());
    ASSERT_TRUE(waitFor([&] { return listed.size() == 1; }));
    QObject::disconnect(toList);
    const int n = middle.mid(3).toInt();
    EXPECT_EQ(b().navigations()[before].address,
              QStringLiteral("AddToCompare://%1/").arg(n - 1));
    EXPECT_EQ(compared[0].values, valuesOf(n));
    EXPECT_EQ(compared[0].names, QStringList({"品牌", "型号", "容量", "转速", "缓存", "接口",
                                              "尺寸", "传输率(MB/s)"}));
    EXPECT_TRUE(compared[0].ofResult);
    EXPECT_EQ(compared[1].values, valuesOf(2));
    EXPECT_EQ(listed[0].model, QStringLiteral("HD-002"));
    EXPECT_EQ(listed[0].id, 2);
    // The list holds that product, by its id.
    auto& list = *control<Tfrm_DispositionList>(b().window(), "frm_DispositionList");
    ASSERT_TRUE(waitFor([&] { return list.Contents().items.size() == 1; }));
    EXPECT_EQ(list.Contents().items[0].kind, kKind);
    EXPECT_EQ(list.Contents().items[0].model, QStringLiteral("HD-002"));
    EXPECT_EQ(list.Contents().items[0].productId, std::optional<qint64>(2));
    list.ResetList();
    list.hide();
    // The window took them without asking for a model: no message.
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    setModalRunner(previousRunner);
}

TEST_F(LargeResult, AModelLinkBringsItsProductsTableIntoView) {
    HtmlView& view = searchAll();
    // The box at the top asks for the links it shows; the 251st is far down in it.
    ASSERT_TRUE(waitFor([&] { return count(view, QStringLiteral("#pvx-models a")) > 0; }));
    // The first links stand in the box's first row, one beside the other.
    EXPECT_EQ(pagesync::evaluate(
                  view, QStringLiteral("var r = document.getElementById('pvx-models')"
                                       ".getBoundingClientRect();"
                                       "return [0, 1].map(function (i) {"
                                       "  var a = document.elementFromPoint(r.left + 20 + i * 160,"
                                       "                                    r.top + 10);"
                                       "  return a ? a.textContent : null; });"))
                  .toStringList(),
              QStringList({"HD-001", "HD-002"}));
    // With PARVEX_RESULT_LINKS_SCREENSHOT naming a PNG file: the window, to look at.
    if (const QString picture = qEnvironmentVariable("PARVEX_RESULT_LINKS_SCREENSHOT");
        !picture.isEmpty()) {
        // Some frames, so that the picture shows the links that have come in.
        for (int frame = 0; frame < 10; ++frame) {
            scroll(view, QStringLiteral("void 0"));
        }
        b().window().grab().save(picture);
    }
    pagesync::evaluate(view, QStringLiteral("var box = document.getElementById('pvx-models');"
                                            "box.scrollTop = box.scrollHeight;"));
    const QString link = QStringLiteral("#pvx-models a[data-product=\"250\"]");
    ASSERT_TRUE(waitFor([&] { return count(view, link) == 1; }));
    EXPECT_EQ(pagesync::evaluate(view, QStringLiteral("return document.querySelector(arguments[0])"
                                                      ".textContent;"),
                                 {link})
                  .toString(),
              QStringLiteral("HD-251"));
    pagesync::evaluate(view, QStringLiteral("document.querySelector(arguments[0]).click();"),
                       {link});
    // Its part comes in and its table stands at the top of the view.
    ASSERT_TRUE(waitFor([&] {
        return pagesync::evaluate(
                   view, QStringLiteral("var t = document.querySelector("
                                        "'table[data-product=\"250\"]');"
                                        "return !!t && Math.abs(t.getBoundingClientRect().top)"
                                        " < 2;"))
            .toBool();
    }));
    ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
    EXPECT_EQ(visibleProducts(view).value(0), shownAs(251));
    // A product of the page's first ones is shown at once.
    pagesync::evaluate(view, QStringLiteral("var box = document.getElementById('pvx-models');"
                                            "box.scrollTop = 0;"));
    ASSERT_TRUE(waitFor(
        [&] { return count(view, QStringLiteral("#pvx-models a[data-product=\"2\"]")) == 1; }));
    pagesync::evaluate(view, QStringLiteral("document.querySelector('#pvx-models "
                                            "a[data-product=\"2\"]').click();"));
    ASSERT_TRUE(waitFor([&] { return visibleProducts(view).value(0) == shownAs(3); }));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(LargeResult, OnAWholePageAModelLinkScrollsToItsTable) {
    // 30 products of 8 parameters load as one page, with their model links.
    const ProductRows rows = readProducts(30);
    const ResultPageLayout layout = ResultPageLayout::forParameters(8);
    ASSERT_TRUE(layout.isWhole(30));
    pages::ResultPageExtras extras;
    extras.modelLinks = 30;
    extras.firstModelPart = 1;
    extras.modelsPerPart = ResultPageLayout::kModelsPerPart;
    QList<QStringList> products;
    for (int i = 0; i < 30; ++i) {
        products << rows.rows->decodedRow(i);
    }
    plainView().loadHtml(pages::resultPage(kNames, products, extras),
                     std::make_shared<ResultPageParts>(kNames, ResultProducts(rows), layout,
                                                       extras));
    pagesync::waitUntilLoaded(plainView());
    const QString link = QStringLiteral("#pvx-models a[data-product=\"24\"]");
    ASSERT_TRUE(waitFor([&] { return count(plainView(), link) == 1; }));
    EXPECT_EQ(count(plainView(), QStringLiteral("#pvx-models a")), 30);
    pagesync::evaluate(plainView(), QStringLiteral("document.querySelector(arguments[0]).click();"),
                       {link});
    ASSERT_TRUE(waitFor([&] { return visibleProducts(plainView()).value(0) == shownAs(25); }));
}

TEST_F(LargeResult, ButtonsGoBackAndLaterCommandsWorkAfterScrolling) {
    int lists = 0;
    int compares = 0;
    auto* commands = part<PageCommands>(b().window(), "pageCommands");
    const QMetaObject::Connection toList = QObject::connect(
        commands, &PageCommands::addToListRequested, [&](const ProductOnPage&) { ++lists; });
    const QMetaObject::Connection toCompare = QObject::connect(
        commands, &PageCommands::addToCompareRequested, [&](const ProductOnPage&) { ++compares; });
    HtmlView& view = searchAll();
    const QString resultAddress =
        pagesync::evaluate(view, QStringLiteral("return document.URL;")).toString();
    scrollTo(view, QStringLiteral("document.documentElement.scrollHeight / 2"));
    ASSERT_TRUE(waitFor([&] { return viewportFilled(view); }));
    const int before = int(b().navigations().size());
    pagesync::evaluate(view, QStringLiteral("document.querySelectorAll(arguments[0])[0].click();"),
                       {kPageButtons});
    ASSERT_TRUE(waitFor([&] { return b().navigations().size() >= before + 1; }));
    pagesync::evaluate(view, QStringLiteral("document.querySelectorAll(arguments[0])[1].click();"),
                       {kPageButtons});
    ASSERT_TRUE(waitFor([&] { return b().navigations().size() >= before + 2; }));
    EXPECT_EQ(b().navigations()[before].address, QStringLiteral("AddToList:///"));
    EXPECT_EQ(b().navigations()[before + 1].address, QStringLiteral("AddToCompare:///"));
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(compares, 1);
    QObject::disconnect(toList);
    QObject::disconnect(toCompare);
    // The window's own collectors got them too: the page shows many products, no model.
    EXPECT_EQ(messages_.texts(), QStringList(2, QStringLiteral("请选择产品型号！")));
    messages_.clear();
    // The first "mytable" is still the first product's, wherever the view stands.
    EXPECT_EQ(
        pagesync::item(view, QStringLiteral("mytable")).rows().item(1).cells().item(1).innerText(),
        QStringLiteral("HD-001"));

    // "返回" stands at the top and at the bottom; the bottom one is followed here.
    EXPECT_EQ(count(view, QStringLiteral(".pvx-back a[href=\"goback://\"]")), 2);
    EXPECT_TRUE(pagesync::evaluate(view, QStringLiteral(
                                             "var back = document.querySelectorAll('.pvx-back');"
                                             "return back[0].getBoundingClientRect().top <"
                                             " document.querySelector('table')"
                                             ".getBoundingClientRect().top;"))
                    .toBool());
    const int beforeBack = int(b().navigations().size());
    pagesync::evaluate(view, QStringLiteral("document.querySelectorAll('.pvx-back a')[1].click();"));
    ASSERT_TRUE(waitFor([&] { return b().navigations().size() > beforeBack; }));
    EXPECT_EQ(b().navigations().last().address, QStringLiteral("goback:///"));
    pagesync::waitUntilLoaded(view);
    EXPECT_EQ(b().selected(QStringLiteral("value1")), QStringLiteral("所有"));
    // The result page's parts went with it.
    EXPECT_EQ(request(view, resultAddress + QStringLiteral("/part/1")).value(0).toInt(), 0);
    // The filter page answers its commands as before.
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    EXPECT_EQ(b().options(QStringLiteral("value2")).size(), 1 + 100);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(LargeResult, OnlyAResultTooLargeForOnePageComesInParts) {
    const struct {
        const char* maker;
        const char* model; // nullptr: every model of the maker
        int tablesAtLoad;
        int scripts; // the scroller and the model links' box
        int productButtons;
    } cases[] = {{"乙", "HD-002", 1, 0, 0}, {"甲", nullptr, 5, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        b().clickLeaf(kKind);
        b().choose(QStringLiteral("value1"), QString::fromUtf8(c.maker));
        if (c.model != nullptr) {
            b().choose(QStringLiteral("value2"), QString::fromUtf8(c.model));
        }
        b().followLink(QStringLiteral("search://"));
        pagesync::waitUntilLoaded(mainView());
        // The tables the page came with: by now the scroller may be adding parts of the
        // rest into #pvx-rest, depending on how fast the machine is.
        EXPECT_EQ(count(mainView(), QStringLiteral("table:not(#pvx-rest table)")), c.tablesAtLoad);
        EXPECT_EQ(count(mainView(), QStringLiteral("script")), c.scripts);
        EXPECT_EQ(count(mainView(), QStringLiteral("#pvx-rest")), c.scripts > 0 ? 1 : 0);
        EXPECT_EQ(count(mainView(), kPageButtons), 2);
        EXPECT_EQ(count(mainView(), QStringLiteral("body > .pvx-product-commands input")),
                  c.tablesAtLoad * c.productButtons);
    }
}

} // namespace
