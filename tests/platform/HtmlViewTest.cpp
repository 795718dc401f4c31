// HtmlView on a real offscreen view: document operations, navigation reports, loading,
// stale handles, renderer crash recovery, printing.
#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"
#include "tests/support/RendererKill.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLayout>
#include <QMouseEvent>
#include <QPrinter>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

// Catches whatever the engine would hand to the desktop for the command schemes.
class DesktopCatcher : public QObject {
    Q_OBJECT
public:
    // Every address the desktop service was asked to open for one of the command schemes; TearDown
    // expects it empty after each test, so a command that leaves the view for the system fails
    // that test.
    QList<QUrl> opened;
public slots:
    // Reached by name ("open") through QDesktopServices::setUrlHandler, so it must stay a slot
    // with this signature.
    void open(const QUrl& url) { opened.append(url); }
};

// One view is shared by the whole suite; SetUp and TearDown reset its handler, print dialog and
// document, so each test starts with every navigation recorded in `seen` and cancelled.
class HtmlViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Keeps a second call from creating a second view and catcher while the first are still
        // registered.
        if (view)
            return;
        view = new HtmlView;
        view->resize(800, 600);
        view->show();
        desktop = new DesktopCatcher;
        // Registers the catcher for each command scheme, so an address the engine hands to the
        // desktop is recorded instead of opened; TearDownTestSuite unregisters the same list.
        for (const char* scheme :
             {"goback", "selectchanged", "addtolist", "addtocompare", "del", "search"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), desktop, "open");
        }
    }

    static void TearDownTestSuite() {
        // The handlers are removed before the catcher is deleted, so the desktop service keeps no
        // pointer to a freed object.
        for (const char* scheme :
             {"goback", "selectchanged", "addtolist", "addtocompare", "del", "search"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
        delete view;
        view = nullptr;
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override {
        seen.clear();
        cancelAll = true;
        // Records every reported address in order; with `cancelAll` set the navigation is
        // cancelled, so the current document stays and later checks can still read it.
        view->setNavigationHandler([this](const QString& address, bool& cancel) {
            seen.append(address);
            if (cancelAll)
                cancel = true;
        });
        // An empty callback undoes a print dialog that an earlier test installed.
        view->setPrintDialog({});
    }

    void TearDown() override {
        // Reports of one test must not reach the next: those of a replaced document are
        // dropped.
        load(QString());
        // The lambda set in SetUp captures `this`, which dies with the fixture; clearing it keeps
        // the shared view from calling into a destroyed test.
        view->setNavigationHandler(HtmlView::NavigationHandler{});
        EXPECT_TRUE(desktop->opened.isEmpty()) << "an address went to the desktop";
        desktop->opened.clear();
    }

    // Unlike a bare loadHtml, this returns only once the new document has loaded, so callers can
    // read it at once.
    static void load(const QString& html) {
        view->loadHtml(html);
        pagesync::waitUntilLoaded(*view);
    }

    // Runs `script` in the page and waits for `count` navigation reports.
    bool trigger(const QString& script, qsizetype count = 1) {
        pagesync::evaluate(*view, script);
        // `count` is the total size of `seen`, not a number of new reports, so a second trigger in
        // one test passes 2; false means the wait ran out.
        return waitFor([&] { return seen.size() >= count; });
    }

    static inline HtmlView* view = nullptr;
    static inline DesktopCatcher* desktop = nullptr;
    QStringList seen;
    bool cancelAll = true;
};

// The shared page: its table has two rows and four cells, the select and the button navigate to
// command addresses from their handlers, and "dup" is the name of the first span and the id of the
// second.
const QString kPage = QStringLiteral(
    "<html><head><title>t</title></head><body>\n"
    "<div id=\"head\">参数 <b>表</b></div>\n"
    "<form><table id=\"mytable\" name=\"mytable\" border=\"0\">\n"
    "<tr><td>型号</td><td><select name=\"value1\" size=\"1\" id=\"value1\" "
    "onchange=\"javascript:window.location='selectchanged://1'\">"
    "<option value=\"所有\">所有</option><option value=\"A 1\">A 1</option></select></td></tr>\n"
    "<tr><td>价格</td><td id=\"p\">100</td></tr>\n"
    "</table></form>\n"
    "<span name=\"dup\">first</span><span id=\"dup\">second</span>\n"
    "<div align=\"center\"><input id=\"add\" "
    "onclick=\"javascript:window.location='AddToList://';\" "
    "type=\"button\" value=\"添加到配置单\" /></div>\n"
    "</body></html>");

TEST(HtmlViewAddress, CanonicalForms) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"goback://", "goback:///"},
        {"selectchanged://1", "selectchanged://1/"},
        {"selectchanged://1/", "selectchanged://1/"},
        {"AddToList://", "AddToList:///"},
        {"DEL://显卡 X", "DEL://显卡 X/"},
        {"DEL://显卡 X/y", "DEL://显卡 X/y"},
        {"DEL://C#?x", "DEL://C#?x/"},
        {"about:blank", "about:blank"},
        {"http://example.com", "http://example.com/"},
        {"http://example.com?q=1", "http://example.com/?q=1"},
        {"http://example.com/a", "http://example.com/a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlView::canonicalAddress(QString::fromUtf8(c.in)), QString::fromUtf8(c.out))
            << c.in;
    }
}

// A view that was never given a document reports readyState 0, and every document operation,
// printing included, throws HtmlError.
TEST(HtmlViewFresh, NoDocumentYet) {
    HtmlView fresh;
    EXPECT_EQ(fresh.readyState(), 0);
    try {
        pagesync::requireHtmlDocument(fresh);
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_STREQ(e.what(), "It's not html document");
    }
    EXPECT_THROW(pagesync::item(fresh, QStringLiteral("x")), HtmlError);
    EXPECT_THROW(pagesync::documentMarkup(fresh), HtmlError);
    EXPECT_THROW(pagesync::evaluate(fresh, QStringLiteral("return 1")), HtmlError);
    EXPECT_THROW(pagesync::printToPdf(fresh, QStringLiteral("/tmp/never.pdf")), HtmlError);
}

TEST_F(HtmlViewTest, ViewSettings) {
    EXPECT_EQ(view->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view->engineView()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(view->layout()->contentsMargins(), QMargins());
    HtmlView other;
    other.setUserAgent(QStringLiteral("Mozilla"));
    EXPECT_EQ(other.userAgent(), QStringLiteral("Mozilla"));
    // evaluate runs right after loadHtml without an explicit wait, so it has to reach the new
    // document on its own.
    other.loadHtml(QStringLiteral("<p>x</p>"));
    EXPECT_EQ(pagesync::evaluate(other, QStringLiteral("return navigator.userAgent")).toString(),
              QStringLiteral("Mozilla"));
    // The agent set on `other` must not reach the shared view.
    EXPECT_NE(view->userAgent(), QStringLiteral("Mozilla")); // per view
}

TEST_F(HtmlViewTest, DocumentOperations) {
    load(kPage);
    EXPECT_EQ(view->readyState(), 4);
    EXPECT_NO_THROW(pagesync::requireHtmlDocument(*view));
    EXPECT_TRUE(pagesync::documentMarkup(*view).contains(QStringLiteral("<b>表</b>")));

    HtmlElement head = pagesync::item(*view, QStringLiteral("head"));
    ASSERT_FALSE(head.isNull());
    EXPECT_EQ(head.innerText(), QStringLiteral("参数 表"));
    EXPECT_EQ(head.innerHtml(), QStringLiteral("参数 <b>表</b>"));
    head.setInnerText(QStringLiteral("新 <文本>"));
    // setInnerText stores text, not markup: the angle brackets come back escaped from innerHtml.
    EXPECT_EQ(head.innerHtml(), QStringLiteral("新 &lt;文本&gt;"));
    head.setInnerHtml(QStringLiteral("<i id=\"it\">斜</i>"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("it")).innerText(), QStringLiteral("斜"));
    EXPECT_TRUE(pagesync::documentMarkup(*view).contains(QStringLiteral("<i id=\"it\">斜</i>")));

    head.setAttribute(QStringLiteral("title"), QStringLiteral("标题"));
    EXPECT_EQ(head.getAttribute(QStringLiteral("title")), QStringLiteral("标题"));
    EXPECT_TRUE(head.getAttribute(QStringLiteral("nothing")).isNull());
    head.setDisplay(QStringLiteral("none"));
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral("return document.getElementById('head').style.display"))
                  .toString(),
              QStringLiteral("none"));
    // An empty display value clears the inline style, so the attribute then reads as empty.
    head.setDisplay(QString());
    EXPECT_EQ(head.getAttribute(QStringLiteral("style")), QString());

    // item: id or name, in document order; null when none.
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("dup"), 0).innerText(), QStringLiteral("first"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("dup"), 1).innerText(),
              QStringLiteral("second"));
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("dup"), 2).isNull());
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("missing")).isNull());
    // A name holding quotes, a bracket and a backslash finds nothing and throws nothing; an empty
    // name and a negative index behave the same.
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("a\"b]\\")).isNull());
    EXPECT_TRUE(pagesync::item(*view, QString()).isNull());
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("head"), -1).isNull());
    // Ids repeated (the list window's "del" spans), names, both on one element, odd names.
    pagesync::evaluate(
        *view,
        QStringLiteral(
            "document.body.insertAdjacentHTML('beforeend', '<i id=\"r\">0</i><i name=\"r\">1</i>"
            "<i id=\"r\" name=\"r\">2</i><i id=\"r\">3</i><b id=\"1 x.y\">z</b>')"));
    // Five tags carry "r", but the one with both id and name counts once, so indexes 0–3 are the
    // four elements in document order and 4 is null.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pagesync::item(*view, QStringLiteral("r"), i).innerText(), QString::number(i));
    }
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("r"), 4).isNull());
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("1 x.y")).innerText(), QStringLiteral("z"));
    // A default-constructed handle is null, and using it throws rather than returning empty text.
    EXPECT_THROW(HtmlElement().innerText(), HtmlError);

    // Drop-down value.
    HtmlElement select = pagesync::item(*view, QStringLiteral("value1"));
    EXPECT_EQ(select.value(), QStringLiteral("所有"));
    pagesync::evaluate(*view,
                       QStringLiteral("document.getElementById('value1').selectedIndex = 1"));
    EXPECT_EQ(select.value(), QStringLiteral("A 1"));

    // Tables, rows, cells.
    HtmlElement table = pagesync::item(*view, QStringLiteral("mytable"));
    HtmlCollection rows = table.rows();
    EXPECT_EQ(rows.length(), 2);
    HtmlElement row = table.insertRow(-1);
    // `rows` was fetched before the insert and still sees the new row, so the collection is live,
    // not a snapshot; insertRow(-1) appends, which gives rowIndex 2.
    EXPECT_EQ(rows.length(), 3); // live
    EXPECT_EQ(row.rowIndex(), 2);
    HtmlElement cell = row.insertCell(0);
    cell.setInnerText(QStringLiteral("新格"));
    row.insertCell(1).setInnerText(QStringLiteral("值"));
    EXPECT_EQ(row.cells().length(), 2);
    EXPECT_EQ(row.cells().item(1).innerText(), QStringLiteral("值"));
    EXPECT_TRUE(row.cells().item(5).isNull());
    EXPECT_EQ(rows.item(1).cells().item(1).innerText(), QStringLiteral("100"));
    table.deleteRow(0);
    EXPECT_EQ(rows.length(), 2);
    // Deleting row 0 moves the appended row from index 2 to 1 and leaves the price row first.
    EXPECT_EQ(row.rowIndex(), 1);
    EXPECT_EQ(rows.item(0).cells().item(0).innerText(), QStringLiteral("价格"));

    // Script errors come as HtmlError with the engine's message.
    try {
        // Only two rows exist, so index 99 is out of range, and the engine's IndexSizeError text
        // is carried in the exception.
        table.insertRow(99);
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("IndexSizeError")))
            << e.what();
    }
    // Row and table calls on a div throw instead of returning defaults.
    EXPECT_THROW(head.insertCell(0), HtmlError);
    EXPECT_THROW(head.rowIndex(), HtmlError);
    EXPECT_THROW(head.rows().length(), HtmlError);
}

TEST_F(HtmlViewTest, Evaluate) {
    load(kPage);
    EXPECT_EQ(pagesync::evaluate(*view, QStringLiteral("return 1 + 2")).toInt(), 3);
    // Arguments arrive as JavaScript values: the string keeps its quotes and newline, and the list
    // arrives as an array whose length 3 the script appends to the string.
    EXPECT_EQ(pagesync::evaluate(*view, QStringLiteral("return arguments[0] + arguments[1].length"),
                                 {QStringLiteral("显卡 \"X\"\n"), QVariantList{1, 2, 3}})
                  .toString(),
              QStringLiteral("显卡 \"X\"\n3"));
    const QVariantMap map =
        pagesync::evaluate(*view,
                           QStringLiteral("return {a: arguments[0].k, b: [true, null, 'x']}"),
                           {QVariantMap{{QStringLiteral("k"), 7}}})
            .toMap();
    EXPECT_EQ(map.value(QStringLiteral("a")).toInt(), 7);
    EXPECT_EQ(map.value(QStringLiteral("b")).toList().size(), 3);
    // A script that returns undefined gives an invalid QVariant.
    EXPECT_FALSE(pagesync::evaluate(*view, QStringLiteral("return undefined")).isValid());
    // Reading many elements in one round trip.
    const QVariantList texts =
        pagesync::evaluate(*view,
                           QStringLiteral("return Array.from(document.querySelectorAll('td'), "
                                          "c => c.innerText)"))
            .toList();
    // kPage has four td cells: the two labels, the cell holding the select, and the price.
    EXPECT_EQ(texts.size(), 4);
    try {
        pagesync::evaluate(*view, QStringLiteral("throw new TypeError('坏了')"));
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("TypeError: 坏了")))
            << e.what();
    }
    try {
        // A script that cannot even be parsed fails through the same HtmlError path as one that
        // throws while running.
        pagesync::evaluate(*view, QStringLiteral("return ((("));
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("SyntaxError")))
            << e.what();
    }
}

// The names hold QString::arg placeholders and a quote-plus sequence, which would change meaning
// if a name were substituted into a script template. Each must still find exactly its own element,
// and values containing them must read back unchanged.
TEST_F(HtmlViewTest, NamesAndValuesReachThePageAsTheyAre) {
    // Names holding "%" and digits: the lookup finds exactly the element of each name.
    load(QStringLiteral("<i id=\"a0b\">zero</i><i id=\"a%2b\">percent</i><i id=\"%1\">one</i>"
                        "<i name=\"%1%2\">two</i><i id=\"'+x+'\">quote</i>"));
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"a0b", "zero"}, {"a%2b", "percent"}, {"%1", "one"}, {"%1%2", "two"}, {"'+x+'", "quote"},
    };
    for (const auto& c : cases) {
        const HtmlElement element = pagesync::item(*view, QString::fromUtf8(c.name));
        ASSERT_FALSE(element.isNull()) << c.name;
        EXPECT_EQ(element.innerText(), QString::fromUtf8(c.text)) << c.name;
    }
    HtmlElement one = pagesync::item(*view, QStringLiteral("%1"));
    one.setAttribute(QStringLiteral("title"), QStringLiteral("%1 \"%2\" \\ </script>"));
    EXPECT_EQ(one.getAttribute(QStringLiteral("title")), QStringLiteral("%1 \"%2\" \\ </script>"));
    one.setInnerText(QStringLiteral("%2%1"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("%1")).innerText(), QStringLiteral("%2%1"));
}

TEST_F(HtmlViewTest, PageScriptsCannotReachOrForgeTheProgramsCalls) {
    // The page replaces what a script of the program could lean on.
    load(
        QStringLiteral("<i id=\"real\">real</i><i id=\"fake\">fake</i><script>"
                       "var pageGlobal = 1;"
                       "window.__pvx = {call: function () { return [0, 'forged']; }};"
                       "try { Object.defineProperty(window, '__pvx', {value: null}); } catch (e) {}"
                       "Document.prototype.querySelectorAll = function () {"
                       "  return [document.getElementById('fake')]; };"
                       "Document.prototype.getElementsByName = function () { return []; };"
                       "Array.from = function () { return []; };"
                       "Function.prototype.apply = function () { return 'forged'; };"
                       "JSON.stringify = function () { return 'forged'; };"
                       "</script>"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("real")).innerText(), QStringLiteral("real"));
    EXPECT_TRUE(
        pagesync::documentMarkup(*view).contains(QStringLiteral("<i id=\"real\">real</i>")));
    // The page defined pageGlobal and replaced DOM and built-in functions, yet program scripts see
    // pageGlobal as undefined and the real querySelectorAll (2 elements), so they run apart from
    // the page's own globals.
    EXPECT_EQ(pagesync::evaluate(*view, QStringLiteral("return [typeof pageGlobal, "
                                                       "document.querySelectorAll('i').length]"))
                  .toList(),
              QVariantList({QStringLiteral("undefined"), 2}));
}

TEST_F(HtmlViewTest, NavigationOfAReplacedDocumentIsDropped) {
    // One click makes two navigations; the handler of the first replaces the document.
    load(QStringLiteral("<a id=\"t\" href=\"goback://\" "
                        "onclick=\"window.location='search://'\">x</a>"));
    view->setNavigationHandler([this](const QString& address, bool& cancel) {
        seen.append(address);
        cancel = true;
        load(QStringLiteral("<p id=\"other\">other</p>"));
    });
    pagesync::evaluate(*view, QStringLiteral("document.getElementById('t').click()"));
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    // Waiting until nothing is pending gives the dropped report its chance to arrive before `seen`
    // is compared.
    ASSERT_TRUE(waitFor([&] { return view->pendingNavigations() == 0; }));
    EXPECT_EQ(seen, QStringList({QStringLiteral("search:///")}));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("other")).innerText(), QStringLiteral("other"));
}

TEST_F(HtmlViewTest, CommandsComeOneAtATimeWithThePageAsTheOneBeforeLeftIt) {
    // The state: the drop-down's value and the text of "p", read when the command is sent.
    view->setCommandState(QStringLiteral(
        "return {command: arguments[0], value: document.getElementById('value1').value,"
        "        p: document.getElementById('p').textContent};"));
    load(kPage);
    QList<QVariantMap> states;
    // This handler form also receives what the command-state script returned; the command handed
    // to that script is the address as the page wrote it, without the canonical slash.
    view->setNavigationHandler([&](const QString&, const QVariant& state, bool& cancel) {
        cancel = true;
        states.append(state.toMap());
        // The answer to the first command changes the page, without waiting for it.
        if (states.size() == 1) {
            // Posted from inside the handler without waiting. The second command's state must
            // already show this change, so commands are delivered one at a time, after earlier
            // posts have run.
            view->post(QStringLiteral("document.getElementById('p').textContent = arguments[0];"),
                       {QStringLiteral("答 <1>")});
        }
    });
    // Two commands at once, the drop-down changed between them.
    pagesync::evaluate(*view,
                       QStringLiteral("var s = document.getElementById('value1');"
                                      "s.value = 'A 1'; s.dispatchEvent(new Event('change'));"
                                      "s.value = '所有'; s.dispatchEvent(new Event('change'));"));
    ASSERT_TRUE(waitFor([&] { return states.size() == 2; }));
    EXPECT_EQ(states[0].value(QStringLiteral("command")).toString(),
              QStringLiteral("selectchanged://1"));
    EXPECT_EQ(states[0].value(QStringLiteral("value")).toString(), QStringLiteral("A 1"));
    EXPECT_EQ(states[0].value(QStringLiteral("p")).toString(), QStringLiteral("100"));
    // The second was read after the answer to the first had reached the page.
    EXPECT_EQ(states[1].value(QStringLiteral("value")).toString(), QStringLiteral("所有"));
    EXPECT_EQ(states[1].value(QStringLiteral("p")).toString(), QStringLiteral("答 <1>"));
    // The command-state script belongs to the shared view, so it is reset for the tests that
    // follow.
    view->setCommandState(QStringLiteral("return null;"));
}

TEST_F(HtmlViewTest, CommandMadeWhileThePageStillLoadsIsNotLost) {
    // The choice is made by the page's own script while the document is parsed, before
    // the page has even finished loading (and before its channel is up).
    view->setCommandState(QStringLiteral("return document.getElementById('value1').value;"));
    QVariantList states;
    view->setNavigationHandler([&](const QString& address, const QVariant& state, bool& cancel) {
        cancel = true;
        seen.append(address);
        states.append(state);
    });
    // There is no wait for the load: the change fires from an inline script during parsing, and
    // the report must still carry the state read at that moment.
    view->loadHtml(
        QStringLiteral("<select id=\"value1\" onchange=\"window.location='selectchanged://1'\">"
                       "<option>所有</option><option>甲</option></select><script>"
                       "var s = document.getElementById('value1'); s.value = '甲';"
                       "s.dispatchEvent(new Event('change'));</script><p>rest of the page</p>"));
    ASSERT_TRUE(waitFor([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen, QStringList({QStringLiteral("selectchanged://1/")}));
    EXPECT_EQ(states, QVariantList({QStringLiteral("甲")}));
    view->setCommandState(QStringLiteral("return null;"));
}

TEST_F(HtmlViewTest, PageScriptsCannotReachTheCommandChannel) {
    view->setCommandState(QStringLiteral("return 'program';"));
    QVariantList states;
    view->setNavigationHandler([&](const QString&, const QVariant& state, bool& cancel) {
        cancel = true;
        states.append(state);
    });
    // The page's own script looks for the channel and the program's objects, and tries to
    // put a state of its own in the program's place.
    load(QStringLiteral(
        "<p id=\"r\"></p><a id=\"go\" href=\"search://\">go</a><script>"
        "window.__pvxState = function () { return 'forged'; };"
        "document.getElementById('r').textContent = [typeof qt, typeof window.__pvxCommands,"
        "  typeof QWebChannel].join(',');"
        "</script>"));
    // The page sees none of qt, __pvxCommands or QWebChannel, and its own __pvxState function goes
    // unused: the state comes from the program's script.
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("r")).innerText(),
              QStringLiteral("undefined,undefined,undefined"));
    pagesync::evaluate(*view, QStringLiteral("document.getElementById('go').click()"));
    ASSERT_TRUE(waitFor([&] { return states.size() == 1; }));
    EXPECT_EQ(states[0].toString(), QStringLiteral("program"));
    view->setCommandState(QStringLiteral("return null;"));
}

TEST_F(HtmlViewTest, PostedScriptsAnswerThroughTheEventLoop) {
    load(kPage);
    struct Answer {
        QVariant result;
        QString error;
    };
    QList<Answer> answers;
    const auto record = [&](const QVariant& result, const QString& error) {
        answers.append({result, error});
    };
    view->post(QStringLiteral("return arguments[0] + 1;"), {41}, record);
    // The fourth argument labels the operation; on failure the error text carries both that label
    // and the script's message.
    view->post(QStringLiteral("throw new Error('坏 <x>');"), {}, record, QStringLiteral("某操作"));
    // Nothing arrives inside the call.
    EXPECT_TRUE(answers.isEmpty());
    // waitFor runs the event loop, which is where both answers are delivered, in posting order.
    ASSERT_TRUE(waitFor([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[0].result.toInt(), 42);
    EXPECT_TRUE(answers[0].error.isEmpty());
    EXPECT_TRUE(answers[1].error.contains(QStringLiteral("某操作")))
        << answers[1].error.toStdString();
    EXPECT_TRUE(answers[1].error.contains(QStringLiteral("坏 <x>")))
        << answers[1].error.toStdString();
}

TEST_F(HtmlViewTest, NoTextSelection) {
    load(kPage);
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral("return getComputedStyle(document.body).userSelect"))
                  .toString(),
              QStringLiteral("none"));
    // dispatchEvent returns false when a listener cancelled the event, so selectstart is cancelled
    // as well as user-select being none.
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral(
                             "var r = document.createRange();"
                             "r.selectNodeContents(document.getElementById('head'));"
                             "var e = new Event('selectstart', {bubbles: true, cancelable: true});"
                             "return document.getElementById('head').dispatchEvent(e)"))
                  .toBool(),
              false);
}

TEST_F(HtmlViewTest, ChineseTextWhateverThePageDeclares) {
    // The meta tag declares gb2312, but the document is handed over as a QString, so its
    // characters must reach the page unchanged whatever charset it declares.
    load(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                        "charset=gb2312\"></head><body><p id=\"a\">显卡 “型号”</p></body></html>"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("a")).innerText(),
              QStringLiteral("显卡 “型号”"));
}

TEST_F(HtmlViewTest, LinesRejoinedWithCrLf) {
    load(QStringLiteral("<p id=\"a\">one\ntwo\r\nthree\rfour</p>"));
    const QString source =
        pagesync::evaluate(*view, QStringLiteral("var x = new XMLHttpRequest();"
                                                 "x.open('GET', location.href, false); x.send();"
                                                 "return x.responseText"))
            .toString();
    // Fetching the document's own address returns its source, where each of \n, \r\n and \r has
    // become \r\n.
    EXPECT_EQ(source, QStringLiteral("<p id=\"a\">one\r\ntwo\r\nthree\r\nfour</p>"));
}

TEST_F(HtmlViewTest, OperationsActOnTheNewDocument) {
    view->loadHtml(QStringLiteral("<p id=\"v\">1</p>"));
    view->loadHtml(QStringLiteral("<p id=\"v\">2</p>"));
    // Two loads in a row without waiting: readyState 1 shows the second is still loading, and the
    // operations that follow must wait for it and act on it, not on the first.
    EXPECT_EQ(view->readyState(), 1);
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("v")).innerText(), QStringLiteral("2"));
    view->loadHtml(QStringLiteral("<p id=\"v\">3</p>"));
    EXPECT_EQ(
        pagesync::evaluate(*view, QStringLiteral("return document.getElementById('v').innerText"))
            .toString(),
        QStringLiteral("3"));
    view->loadHtml(QStringLiteral("<p id=\"v\">4</p>"));
    // documentMarkup gives the root element's inner markup, which is why the expected text starts
    // at <head> with no <html> tag.
    EXPECT_EQ(pagesync::documentMarkup(*view),
              QStringLiteral("<head></head><body><p id=\"v\">4</p></body>"));
}

TEST_F(HtmlViewTest, HandleFromEarlierDocumentFails) {
    load(QStringLiteral("<p id=\"x\">old</p><table id=\"t\"><tr><td>1</td></tr></table>"));
    HtmlElement old = pagesync::item(*view, QStringLiteral("x"));
    HtmlCollection oldRows = pagesync::item(*view, QStringLiteral("t")).rows();
    EXPECT_EQ(old.innerText(), QStringLiteral("old"));
    view->loadHtml(
        QStringLiteral("<p id=\"x\">new</p><table id=\"t\"><tr><td>1</td></tr></table>"));
    // Handles stay tied to the document they came from; after a new load every use of them, read
    // or write, element or collection, throws the HtmlError checked here.
    try {
        old.setInnerText(QStringLiteral("changed"));
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("页面已不再显示")))
            << e.what();
    }
    EXPECT_THROW(old.innerText(), HtmlError);
    EXPECT_THROW(oldRows.length(), HtmlError);
    EXPECT_THROW(oldRows.item(0), HtmlError);
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("x")).innerText(), QStringLiteral("new"));
    // A handle whose view is gone fails too.
    HtmlElement orphan;
    {
        HtmlView shortLived;
        shortLived.loadHtml(QStringLiteral("<p id=\"y\">y</p>"));
        orphan = pagesync::item(shortLived, QStringLiteral("y"));
        EXPECT_EQ(orphan.innerText(), QStringLiteral("y"));
    }
    // The handle outlives its view: it is still not null, but using it throws instead of reaching
    // a destroyed view.
    EXPECT_FALSE(orphan.isNull());
    EXPECT_THROW(orphan.innerText(), HtmlError);
}

TEST_F(HtmlViewTest, LoadsDocumentsOverTwoMegabytes) {
    QString html = QStringLiteral("<div id=\"big\" style=\"display:none\">");
    // That is 3 × 1024 × 1024 = 3,145,728 characters; the hidden div must keep every one and the
    // paragraph after it must still be parsed, so the document arrives whole.
    html += QString(3 * 1024 * 1024, QLatin1Char('x'));
    html += QStringLiteral("</div><p id=\"tail\">尾巴</p>");
    load(html);
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("tail")).innerText(), QStringLiteral("尾巴"));
    EXPECT_EQ(pagesync::evaluate(
                  *view, QStringLiteral("return document.getElementById('big').textContent.length"))
                  .toInt(),
              3 * 1024 * 1024);
}

// ---- navigation reports --------------------------------------------------------------

struct NavigationCase {
    const char* markup;
    const char* script; // how the page is made to navigate
    // The address the handler must receive: as written in the page, with the canonical slash
    // added.
    const char* address;
};

TEST_F(HtmlViewTest, NavigationAddressesArriveAsWritten) {
    const NavigationCase cases[] = {
        {"<a id=\"t\" href=\"goback://\">返回重新设置</a>", "document.getElementById('t').click()",
         "goback:///"},
        {"<input id=\"t\" onclick=\"javascript:window.location='AddToList://';\" type=\"button\" "
         "value=\"添加到配置单\" />",
         "document.getElementById('t').click()", "AddToList:///"},
        {"<input id=\"t\" onclick=\"javascript:window.location='AddToCompare://';\" "
         "type=\"button\" value=\"参数比较\" />",
         "document.getElementById('t').click()", "AddToCompare:///"},
        {"<select name=\"value1\" id=\"t\" "
         "onchange=\"javascript:window.location='selectchanged://1'\">"
         "<option value=\"所有\">所有</option><option value=\"b\">b</option></select>",
         "var s = document.getElementById('t'); s.value = 'b';"
         "s.dispatchEvent(new Event('change', {bubbles: true}))",
         "selectchanged://1/"},
        {"<SELECT size=\"1\" name=\"value12\", id=\"t\" onchange=\"javascript:window.location="
         "'selectchanged://12'\"><OPTION VALUE=\"所有\">所有</OPTION><OPTION VALUE=\"x\">x</OPTION>"
         "</SELECT>",
         "var s = document.getElementById('t'); s.selectedIndex = 1;"
         "s.dispatchEvent(new Event('change'))",
         "selectchanged://12/"},
        {"<a id=\"t\" href='DEL://显卡 X'>删除</a>", "document.getElementById('t').click()",
         "DEL://显卡 X/"},
        {"<a id=\"t\" href='DEL://显卡 X/y'>删除</a>", "document.getElementById('t').click()",
         "DEL://显卡 X/y"},
        {"<span id=\"del\">[<a href='DEL://ABC'><b id=\"t\">删除</b></a>]</span>",
         "document.getElementById('t').click()", "DEL://ABC/"},
        {"<a id=\"t\" href=\"about:blank\">x</a>", "document.getElementById('t').click()",
         "about:blank"},
        {"<button id=\"t\" onclick=\"window.location.href='selectchanged://3'\">x</button>",
         "document.getElementById('t').click()", "selectchanged://3/"},
        {"<button id=\"t\" onclick=\"location.assign('Search://')\">x</button>",
         "document.getElementById('t').click()", "Search:///"},
        {"<button id=\"t\" onclick=\"self.location.replace('GoBack://')\">x</button>",
         "document.getElementById('t').click()", "GoBack:///"},
        {"<button id=\"t\" onclick=\"location = 'Search://'\">x</button>",
         "document.getElementById('t').click()", "Search:///"},
        {"<button id=\"t\" onclick=\"location.href = 'DEL://显卡 X'\">x</button>",
         "document.getElementById('t').click()", "DEL://显卡 X/"},
        {"<a id=\"t\" href=\"other.html\">x</a>", "document.getElementById('t').click()",
         "parvex://doc/other.html"},
        {"<form method=\"post\" action=\"search://\"><input type=\"submit\" id=\"t\"></form>",
         "document.getElementById('t').click()", "search:///"},
        {"<form action=\"Search://\"><input name=\"q\" value=\"显卡 X\"><input type=\"submit\" "
         "id=\"t\"></form>",
         "document.getElementById('t').click()", "Search:///?q=%E6%98%BE%E5%8D%A1+X"},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.markup);
        seen.clear();
        load(QStringLiteral("<p id=\"mark\">kept</p>") + QString::fromUtf8(c.markup));
        ASSERT_TRUE(trigger(QString::fromUtf8(c.script)));
        EXPECT_EQ(seen.value(0), QString::fromUtf8(c.address));
        EXPECT_EQ(seen.size(), 1);
        // Cancelled: the document stays as it was.
        EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(),
                  QStringLiteral("kept"));
    }
}

TEST_F(HtmlViewTest, DeleteLinksDifferingInCaseStayDistinct) {
    load(QStringLiteral("<table><tr><td>m1<span id=\"del\">[<a id=\"u\" href='DEL://ABC'>删除</a>]"
                        "</span></td></tr><tr><td>m2<span id=\"del\">[<a id=\"l\" href='DEL://abc'>"
                        "删除</a>]</span></td></tr></table>"));
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('u').click();"
                                       "document.getElementById('l').click()"),
                        2));
    // Lower-casing the host would give both rows' delete links the same address; the order of
    // `seen` follows the order of the clicks.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("DEL://ABC/"), QStringLiteral("DEL://abc/")}));
}

TEST_F(HtmlViewTest, RealMouseClickOnALinkIsReported) {
    // An address whose engine form would differ ("del://abc/"): the page itself reported.
    load(QStringLiteral("<body style=\"margin:0\"><a id=\"t\" href=\"DEL://ABC\" "
                        "style=\"display:block;width:300px;height:100px\">返回</a></body>"));
    // Mouse events go to the engine view's focus proxy, the widget that takes input; a press and a
    // release at one point make a click on the block link.
    QWidget* target = view->engineView()->focusProxy();
    ASSERT_NE(target, nullptr);
    const QPoint at(50, 50);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.value(0), QStringLiteral("DEL://ABC/"));
}

TEST_F(HtmlViewTest, PageCancelledClickIsNotReported) {
    load(QStringLiteral("<a id=\"t\" href=\"goback://\" onclick=\"return false\">x</a>"
                        "<a id=\"u\" href=\"AddToList://\">y</a>"));
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('t').click();"
                                       "document.getElementById('u').click()")));
    // The first link's onclick returns false, which cancels its default action, so only the second
    // link's address is reported.
    EXPECT_EQ(seen, QStringList{QStringLiteral("AddToList:///")});
}

TEST_F(HtmlViewTest, ScriptNavigationFallsBackToTheEnginesAddress) {
    // A function of a page script sees the real window: the engine reports, lossily.
    load(QStringLiteral("<script>function go(a) { window.location = a; }</script>"
                        "<p id=\"mark\">kept</p>"
                        "<button id=\"g1\" onclick=\"go('goback://')\">1</button>"
                        "<button id=\"g2\" onclick=\"go('AddToList://')\">2</button>"));
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('g1').click()")));
    EXPECT_EQ(seen.value(0), QStringLiteral("goback:///"));
    // g2's report is the second in `seen`, hence the count 2; its scheme arrives lower-cased,
    // unlike the as-written form of reports made by the page itself.
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('g2').click()"), 2));
    EXPECT_EQ(seen.value(1), QStringLiteral("addtolist:///")); // QUrl lower-cases the scheme
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(), QStringLiteral("kept"));

    // The window's events written on <body> run without the element's scope; and a
    // navigation rejected while the document loads must not leave the load unfinished.
    seen.clear();
    QElapsedTimer clock;
    clock.start();
    view->loadHtml(QStringLiteral("<body onload=\"window.location='AddToList://'\">"
                                  "<p id=\"mark\">still</p></body>"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(), QStringLiteral("still"));
    // A navigation rejected during the load must not stall it: item answers within 5 seconds, and
    // readyState ends at 4 below.
    EXPECT_LT(clock.elapsed(), 5000);
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.value(0), QStringLiteral("addtolist:///"));
    EXPECT_EQ(view->readyState(), 4);
}

TEST_F(HtmlViewTest, HandlerMayUseTheViewSynchronously) {
    load(kPage);
    QString valueSeen;
    // The handler reads the select and changes the page while the navigation is still being
    // decided; the value it reads is the one set just before the change event.
    view->setNavigationHandler([&](const QString& address, bool& cancel) {
        seen.append(address);
        cancel = true;
        valueSeen = pagesync::item(*view, QStringLiteral("value1")).value();
        pagesync::item(*view, QStringLiteral("p")).setInnerText(QStringLiteral("变了"));
    });
    ASSERT_TRUE(
        trigger(QStringLiteral("var s = document.getElementById('value1'); s.selectedIndex = 1;"
                               "s.dispatchEvent(new Event('change'))")));
    EXPECT_EQ(seen.value(0), QStringLiteral("selectchanged://1/"));
    EXPECT_EQ(valueSeen, QStringLiteral("A 1"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("p")).innerText(), QStringLiteral("变了"));
}

TEST_F(HtmlViewTest, AcceptedCommandAddressGoesNowhere) {
    cancelAll = false;
    load(QStringLiteral("<p id=\"mark\">kept</p><a id=\"t\" href=\"goback://\">x</a>"
                        "<script>function go() { location.href = 'DEL://abc'; }</script>"
                        "<button id=\"g\" onclick=\"go()\">g</button>"));
    ASSERT_TRUE(
        trigger(QStringLiteral(
                    "document.getElementById('t').click(); document.getElementById('g').click()"),
                2));
    // The handler let both go on: carrying them out (or not) follows it at once, so a load
    // it had started would be pending now.
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(), QStringLiteral("kept"));
    // With cancelAll off both navigations are accepted, yet the marker stays and readyState is 4,
    // so accepting a command address starts no load.
    EXPECT_EQ(view->readyState(), 4);
}

TEST_F(HtmlViewTest, AcceptedNavigationToAboutBlankHappens) {
    cancelAll = false;
    load(QStringLiteral(
        "<p id=\"mark\">kept</p>"
        "<input id=\"t\" type=\"button\" onclick=\"window.location='about:blank'\">"));
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('t').click()")));
    EXPECT_EQ(seen.value(0), QStringLiteral("about:blank"));
    // The accepted navigation happens later, so the test polls location.href until the engine is
    // on about:blank; the old document is then gone and the markup is empty.
    ASSERT_TRUE(waitFor([] {
        return pagesync::evaluate(*view, QStringLiteral("return location.href")).toString() ==
               QStringLiteral("about:blank");
    }));
    EXPECT_TRUE(pagesync::item(*view, QStringLiteral("mark")).isNull());
    EXPECT_EQ(pagesync::documentMarkup(*view), QStringLiteral("<head></head><body></body>"));
}

TEST_F(HtmlViewTest, AcceptedFormPostIsCarriedOut) {
    cancelAll = false;
    // No action: the form posts to the document's own address, which serves it again.
    load(QStringLiteral("<form method=\"post\"><input name=\"q\" value=\"1\">"
                        "<input type=\"submit\" id=\"t\"></form><p id=\"mark\">kept</p>"));
    // Changing the marker first means that seeing "kept" again proves the post reloaded the
    // document from its source instead of leaving the old one in place.
    pagesync::item(*view, QStringLiteral("mark")).setInnerText(QStringLiteral("changed"));
    const QString address =
        pagesync::evaluate(*view, QStringLiteral("return location.href")).toString();
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('t').click()")));
    // With no action, the reported address is the document's own location, exactly as the page
    // reports it.
    EXPECT_EQ(seen.value(0), address);
    // The post's load is the page's, not one the view waits for: read until it is there.
    ASSERT_TRUE(waitFor([] {
        try {
            return pagesync::evaluate(*view,
                                      QStringLiteral("var m = document.getElementById('mark');"
                                                     "return m ? m.innerText : ''"))
                       .toString() == QStringLiteral("kept");
        } catch (const HtmlError&) {
            return false; // between the two documents
        }
    }));
}

TEST_F(HtmlViewTest, MetaRefreshAndScriptNavigationToAboutBlankAreReported) {
    // These never reach the engine's navigation hook; the page runtime catches them.
    load(QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=about:blank\">"
                        "<p id=\"mark\">kept</p>"));
    // Nothing is triggered here: the refresh fires by itself after the load, and the cancelled
    // report leaves the marker in place.
    ASSERT_TRUE(waitFor([&] { return !seen.isEmpty(); }));
    EXPECT_EQ(seen.value(0), QStringLiteral("about:blank"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(), QStringLiteral("kept"));
    load(QStringLiteral("<script>function go() { location = 'about:blank'; }</script>"
                        "<p id=\"mark\">kept</p><button id=\"g\" onclick=\"go()\">g</button>"));
    // `seen` accumulates across the three loads, so the counts awaited are 2 and then 3.
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('g').click()"), 2));
    EXPECT_EQ(seen.value(1), QStringLiteral("about:blank"));
    // A meta refresh to a command address comes through the engine.
    load(QStringLiteral("<meta http-equiv=\"refresh\" content=\"0;url=goback://\">"
                        "<p id=\"mark\">kept</p>"));
    ASSERT_TRUE(waitFor([&] { return seen.size() >= 3; }));
    EXPECT_EQ(seen.value(2), QStringLiteral("goback:///"));
    EXPECT_EQ(pagesync::item(*view, QStringLiteral("mark")).innerText(), QStringLiteral("kept"));
}

TEST_F(HtmlViewTest, ProgramNavigationIsNotReported) {
    // A navigation the program starts itself loads at once and is never reported.
    view->navigate(QStringLiteral("about:blank"));
    EXPECT_EQ(pagesync::documentMarkup(*view), QStringLiteral("<head></head><body></body>"));
    load(kPage);
    // A navigation of the page, reported after the loads: it is the first one seen.
    ASSERT_TRUE(trigger(QStringLiteral("document.getElementById('add').click()")));
    EXPECT_EQ(seen, QStringList({QStringLiteral("AddToList:///")}));
    // Loading a command address from the program throws instead of being reported.
    EXPECT_THROW(view->navigate(QStringLiteral("goback://")), HtmlError);
}

TEST_F(HtmlViewTest, CarriesTextsAPageCannotHold) {
    // NUL and the GBK codec's escapes of bytes that are no GBK character come back as they
    // went in: from the document, and through a script's arguments and result.
    const QString escapeFF = QString(QChar(char16_t(0xF7FF)));
    const QString texts[] = {
        QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后"),
        QStringLiteral("坏") + escapeFF + QStringLiteral("字") + QChar(char16_t(0xF781)),
        QString(QChar(char16_t(0xF780))) + QChar(u'\0'),
    };
    for (const QString& text : texts) {
        load(QStringLiteral("<p id=\"x\">") + text +
             QStringLiteral("</p><select id=\"s\">"
                            "<option value=\"") +
             text + QStringLiteral("\">t</option></select>"));
        EXPECT_EQ(pagesync::evaluate(
                      *view, QStringLiteral("return [document.getElementById('x').textContent,"
                                            " document.getElementById('s').value];"))
                      .toStringList(),
                  QStringList({text, text}));
        EXPECT_EQ(
            pagesync::evaluate(*view, QStringLiteral("return arguments[0];"), {text}).toString(),
            text);
    }
}

// ---- renderer crash, printing ----------------------------------------------------------

TEST_F(HtmlViewTest, RecoversWhenTheRendererDies) {
    HtmlView crashy;
    crashy.loadHtml(QStringLiteral("<p id=\"x\">还在</p>"));
    HtmlElement before = pagesync::item(crashy, QStringLiteral("x"));
    const qint64 pid = crashy.engineView()->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    // SIGKILL ends the renderer without warning; waiting for a different process id shows that a
    // new renderer has taken over.
    ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return crashy.engineView()->page()->renderProcessPid() != pid; }));
    // The same document is back in the new renderer, so a fresh lookup finds its text, while
    // handles from before the crash fail.
    EXPECT_EQ(pagesync::item(crashy, QStringLiteral("x")).innerText(), QStringLiteral("还在"));
    EXPECT_THROW(before.innerText(), HtmlError);
    // And the view keeps working.
    crashy.loadHtml(QStringLiteral("<p id=\"x\">新</p>"));
    EXPECT_EQ(pagesync::item(crashy, QStringLiteral("x")).innerText(), QStringLiteral("新"));
}

TEST_F(HtmlViewTest, DocumentsAfterARendererDiedStillSendCommandsWithTheirState) {
    // The renderer that replaces a dead one must give new documents the page runtime and
    // the program's commands again; without them a click would reach the program without
    // the page's state (or as the engine's rewritten address). Several deaths in a row,
    // each followed at once by a new document, as a window that rebuilds its page does.
    HtmlView crashy;
    crashy.setCommandState(QStringLiteral("return document.getElementById('v').textContent;"));
    QStringList got;
    crashy.setNavigationHandler([&](const QString& address, const QVariant& state, bool& cancel) {
        cancel = true;
        got.append(address + QLatin1Char(' ') + state.toString());
    });
    const auto show = [&](int round) {
        crashy.loadHtml(QStringLiteral("<p id=\"v\">第%1次</p><a id=\"go\" href=\"del://显卡/\">"
                                       "删除</a>")
                            .arg(round));
    };
    show(0);
    pagesync::waitUntilLoaded(crashy);
    for (int round = 1; round <= 6; ++round) {
        // Each round kills the renderer and loads a new document at once, without waiting. The
        // click must still be reported with that round's state, so six rounds give six reports in
        // order.
        ASSERT_TRUE(killRendererNow(crashy));
        show(round);
        pagesync::evaluate(crashy, QStringLiteral("document.getElementById('go').click();"));
        ASSERT_TRUE(waitFor([&] { return got.size() == round; })) << round;
        EXPECT_EQ(got.last(), QStringLiteral("del://显卡/ 第%1次").arg(round));
    }
}

TEST_F(HtmlViewTest, WaitsAreBounded) {
    HtmlView slow;
    slow.loadHtml(QStringLiteral("<p id=\"x\">x</p>"));
    pagesync::waitUntilLoaded(slow);
    // The timeout is set through pagesync, not on this view, so it is restored to 20000 once the
    // timed-out case is done.
    pagesync::setWaitTimeout(300);
    QElapsedTimer clock;
    clock.start();
    try {
        pagesync::evaluate(
            slow, QStringLiteral("var end = Date.now() + 3000; while (Date.now() < end) {}"));
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("页面在 0.3 秒内没有响应：运行页面脚本")))
            << e.what();
    }
    // The script spins for 3000 ms; failing before 2500 ms shows the 300 ms limit ended the wait,
    // and the message states that limit as 0.3 seconds.
    EXPECT_LT(clock.elapsed(), 2500); // well before the script would have answered
    pagesync::setWaitTimeout(20000);
    EXPECT_EQ(pagesync::item(slow, QStringLiteral("x")).innerText(),
              QStringLiteral("x")); // usable again

    // The renderer dying during a wait ends the wait with an error; the view recovers.
    const qint64 pid = slow.engineView()->page()->renderProcessPid();
    // The renderer is killed 200 ms into a script that never returns, so only its death can end
    // this wait, and the error must name it.
    QTimer::singleShot(200, [pid] { ::kill(static_cast<pid_t>(pid), SIGKILL); });
    try {
        pagesync::evaluate(slow, QStringLiteral("while (true) {}"));
        FAIL() << "no error";
    } catch (const HtmlError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("页面的渲染进程意外结束")))
            << e.what();
    }
    EXPECT_EQ(pagesync::item(slow, QStringLiteral("x")).innerText(), QStringLiteral("x"));
}

TEST_F(HtmlViewTest, PrintingToPdfEndsWhenTheRendererDies) {
    HtmlView printing;
    QString rows;
    // 4000 rows make the print long enough to still be running when the renderer is killed 100 ms
    // later.
    for (int i = 0; i < 4000; ++i) {
        rows += QStringLiteral("<tr><td>第%1行</td><td>打印中</td></tr>").arg(i);
    }
    printing.loadHtml(QStringLiteral("<table>") + rows + QStringLiteral("</table>"));
    pagesync::waitUntilLoaded(printing);
    TempDir dir;
    // Killed while the pages are printed (they take seconds): the print ends with the
    // renderer at once, instead of waiting for the print timeout (ten minutes).
    QTimer::singleShot(100, [&] { EXPECT_TRUE(killRendererNow(printing)); });
    QElapsedTimer clock;
    clock.start();
    // The print must end with HtmlRendererEnded within 15 seconds, far short of its own timeout.
    EXPECT_THROW(pagesync::printToPdf(printing, dir.file(QStringLiteral("killed.pdf"))),
                 HtmlRendererEnded);
    EXPECT_LT(clock.elapsed(), 15000);
    // The view recovers and prints: once it says it has loaded, the document is back (the
    // end of the load that the renderer broke does not count).
    ASSERT_TRUE(waitFor([&] { return printing.readyState() == 4; }));
    pagesync::printToPdf(printing, dir.file(QStringLiteral("again.pdf")));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("again.pdf"))));
}

TEST_F(HtmlViewTest, PostsReachTheDocumentTheyFollowInOrder) {
    load(QStringLiteral("<p id=\"old\">旧</p>"));
    // Posted right after a load: they wait for the new document, then run in order.
    view->loadHtml(QStringLiteral("<ol id=\"log\"></ol>"));
    const QString append =
        QStringLiteral("var li = document.createElement('li'); li.textContent = arguments[0];"
                       "document.getElementById('log').appendChild(li); return arguments[0];");
    QStringList answers;
    const auto record = [&](const QVariant& result, const QString& error) {
        answers << (error.isEmpty() ? result.toString() : QStringLiteral("error"));
    };
    // The first post has no callback. The throwing post answers with an error but does not stop
    // the later append, so the log holds all three items and the answers keep posting order.
    view->post(append, {QStringLiteral("一")});
    view->post(append, {QStringLiteral("二")}, record);
    view->post(QStringLiteral("throw new Error('坏');"), {}, record);
    view->post(append, {QStringLiteral("三")}, record);
    EXPECT_TRUE(answers.isEmpty()); // never inside the call
    ASSERT_TRUE(waitFor([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers, (QStringList{"二", "error", "三"}));
    EXPECT_EQ(pagesync::evaluate(*view,
                                 QStringLiteral("return document.getElementById('log').innerText;"))
                  .toString(),
              QStringLiteral("一\n二\n三"));

    // A document that lacks the program's calls (as when the engine did not inject them)
    // takes its posts all the same, in order.
    answers.clear();
    // Removes window.__pvx from the document as program scripts see it; posts must still run after
    // that.
    pagesync::evaluate(*view, QStringLiteral("delete window.__pvx;"));
    view->post(append, {QStringLiteral("四")});
    view->post(append, {QStringLiteral("五")}, record);
    ASSERT_TRUE(waitFor([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers, QStringList{QStringLiteral("五")});
    EXPECT_EQ(pagesync::evaluate(*view,
                                 QStringLiteral("return document.getElementById('log').innerText;"))
                  .toString(),
              QStringLiteral("一\n二\n三\n四\n五"));

    // A document replaced before its posts ran: they are dropped, and the answer says so.
    answers.clear();
    QString dropped;
    view->loadHtml(QStringLiteral("<ol id=\"log\"></ol>"));
    view->post(append, {QStringLiteral("丢")},
               [&](const QVariant&, const QString& error) { dropped = error; });
    // The post was queued for a document that this second load replaces before the post runs, so
    // the callback gets an error that mentions the replacement and the newer document is
    // untouched.
    view->loadHtml(QStringLiteral("<p id=\"log\">新</p>"));
    ASSERT_TRUE(waitFor([&] { return !dropped.isEmpty(); }));
    EXPECT_TRUE(dropped.contains(QStringLiteral("替换"))) << dropped.toStdString();
    EXPECT_EQ(
        pagesync::evaluate(*view, QStringLiteral("return document.body.innerText;")).toString(),
        QStringLiteral("新"));
}

TEST_F(HtmlViewTest, PrintToPdfKeepsTheText) {
    load(QStringLiteral("<h1>配置单</h1><table border=\"1\"><tr><td>显卡</td><td>GT-9000</td></tr>"
                        "</table>"));
    TempDir dir;
    const QString file = dir.file(QStringLiteral("page.pdf"));
    pagesync::printToPdf(*view, file);
    QProcess pdftotext;
    // pdftotext writes the PDF's text as UTF-8 to standard output ('-'), so the checks below read
    // the printed words back out of the file.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("配置单"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("显卡"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GT-9000"))) << text.toStdString();
}

TEST_F(HtmlViewTest, PrintThroughTheDialog) {
    load(QStringLiteral("<h1>配置单</h1><p>打印</p>"));
    TempDir dir;
    const QString file = dir.file(QStringLiteral("printed.pdf"));
    int shown = 0;
    // The callback fills in the printer and returns true to accept; the result callback is awaited
    // because a print that goes ahead answers later.
    view->setPrintDialog([&](QPrinter& printer) {
        ++shown;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setResolution(150); // the pages are printed as pictures: keep the test quick
        return true;
    });
    std::optional<std::pair<bool, QString>> result;
    view->print([&](bool printed, const QString& error) { result.emplace(printed, error); });
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, std::make_pair(true, QString()));
    EXPECT_EQ(shown, 1);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    // A file that starts with %PDF and is over 500 bytes shows that real content was printed.
    EXPECT_GT(pdf.size(), 500);

    view->setPrintDialog([&](QPrinter&) {
        ++shown;
        return false;
    });
    result.reset();
    view->print([&](bool printed, const QString& error) { result.emplace(printed, error); });
    // A dialog that returns false is answered before print returns, with printed false and no
    // error text.
    ASSERT_TRUE(result.has_value()); // cancelled: answered at once
    EXPECT_EQ(*result, std::make_pair(false, QString()));
    EXPECT_EQ(shown, 2);
}

} // namespace

#include "HtmlViewTest.moc"
