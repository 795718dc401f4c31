// The configuration list window on a real view: adding, replacing, deleting by the links,
// clearing, printing with the page header and footer, and exporting.
#include "configlist/DispositionList_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/configlist/ListWindowFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PageSync.h"
#include "tests/support/PdfText.h"
#include "tests/support/RendererKill.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Rows = QList<QStringList>;

// The footer the list puts on its own printout, checked on every printed page.
const QString kFooter = QStringLiteral("官方网址:http://www.parvex2010.cn");

// The suite runs under LANG=C.UTF-8, where the list still dates in the Chinese short form.
QString todayInChineseShortForm() {
    // Gives month and day without leading zeros, separated by slashes.
    return QDate::currentDate().toString(QStringLiteral("yyyy/M/d"));
}

// The window, view, home folder and message recorder come from ListWindowTest through static
// members, so state carries over from one test to the next unless SetUp clears it.
class DispositionList : public ListWindowTest {
protected:
    // Each test starts with an empty list, no print dialog answer and no settings file. printEnded
    // can therefore only turn true once a print in that same test has written the page setup.
    void SetUp() override {
        list().ResetList();
        view().setPrintDialog(nullptr);
        QFile::remove(settingsFile());
    }

    // Whether the print has ended: the standard page setup is written back last.
    static bool printEnded() { return pageSetup() == QStringList{"&w&b页码，&p/&P", "&u&b&d"}; }
    // The INI file under the fixture's home folder where the list stores its page setup.
    static QString settingsFile() {
        return home_->path() + QStringLiteral("/parvex/2010Parvex.conf");
    }
    // The page-setup values as the settings file holds them.
    static QStringList pageSetup() {
        // A new QSettings is opened on every call, so values the list wrote since the last read
        // are seen.
        QSettings stored(settingsFile(), QSettings::IniFormat);
        return {stored.value(QStringLiteral("PageSetup/header")).toString(),
                stored.value(QStringLiteral("PageSetup/footer")).toString()};
    }

    // Each row of the table "list": the first cell's text, the second cell's text without
    // its link, and the link's address.
    static Rows rows() {
        // The script returns four values per row; the fourth, the first cell's width attribute, is
        // "20%" in every row the tests expect. When the second cell does not have exactly two
        // child nodes (model text and link), the model comes back empty.
        return toRows(pagesync::evaluate(
            view(),
            QStringLiteral(
                "var t = document.getElementById('list');"
                "return Array.from(t.rows, function (r) {"
                "  var model = r.cells[1].firstChild;"
                "  var a = r.cells[1].querySelector('a');"
                "  return [r.cells[0].textContent, r.cells[1].childNodes.length === 2 ?"
                "          model.textContent : '', a === null ? '' : a.getAttribute('href'),"
                "          r.cells[0].getAttribute('width')];"
                "});")));
    }
    // The page answers with a list of lists, and each inner list becomes one row of strings; an
    // empty answer gives no rows.
    static Rows toRows(const QVariant& answer) {
        Rows out;
        for (const QVariant& row : answer.toList()) {
            out.append(row.toStringList());
        }
        return out;
    }
    static QStringList kinds() {
        QStringList out;
        for (const QStringList& row : rows()) {
            out << row.value(0);
        }
        return out;
    }
    // Clicks the delete link of row `row` as the user would, and waits for the row to go.
    static void clickDelete(int row) {
        // The row count is taken before the click because the removal reaches the page
        // asynchronously. waitFor then polls until exactly one row has gone.
        const int before = int(rows().size());
        // The row index is passed as arguments[0], so one script serves any row.
        pagesync::evaluate(view(),
                           QStringLiteral("document.getElementById('list').rows[arguments[0]]"
                                          ".querySelector('a').click();"),
                           {row});
        ASSERT_TRUE(waitFor([&] { return rows().size() == before - 1; }));
    }
    // Every delete link's element carries the id "del", so the attribute selector finds them all,
    // where getElementById would return only the first. "none" means hidden for printing; an empty
    // string means visible.
    static QStringList linkDisplays() {
        return pagesync::evaluate(
                   view(),
                   QStringLiteral("return Array.from(document.querySelectorAll('[id=\"del\"]'),"
                                  "  function (s) { return s.style.display; });"))
            .toStringList();
    }
    // The print dialog answered with a PDF file.
    static void printTo(const QString& file) {
        // Accepting the dialog with a PDF printer writes the printout to `file`.
        view().setPrintDialog([file](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
    }
};

TEST_F(DispositionList, WindowAndItsControls) {
    EXPECT_EQ(list().windowTitle(), QStringLiteral("配置单生成器"));
    EXPECT_EQ(list().font().family(), QStringLiteral("宋体"));
    // The geometry is checked only after waitFor has seen the window visible.
    list().show();
    ASSERT_TRUE(waitFor([&] { return list().isVisible(); }));
    EXPECT_EQ(list().size(), QSize(356, 325));
    EXPECT_EQ(button("btn_ClearList").text(), QStringLiteral("清空(&C)"));
    EXPECT_EQ(button("btn_Print").text(), QStringLiteral("打印(&P)"));
    EXPECT_EQ(button("btn_Export").text(), QStringLiteral("导出(&E)"));
    EXPECT_EQ(button("btn_ClearList").geometry(), QRect(9, 16, 56, 25));
    EXPECT_EQ(button("btn_Print").geometry(), QRect(70, 16, 59, 25));
    EXPECT_EQ(button("btn_Export").geometry(), QRect(134, 16, 59, 25));
    const QWidget& bottom = (*control<QWidget>(list(), "pnl_Bottom"));
    EXPECT_EQ(bottom.geometry(), QRect(0, 280, 356, 45));
    EXPECT_EQ(view().geometry(), QRect(0, 0, 356, 280));
    list().close(); // closing only hides: the items stay
    EXPECT_TRUE(list().isHidden());
    // SetUp's reset left no rows, and closing removed nothing.
    EXPECT_EQ(rows(), Rows{});
}

TEST_F(DispositionList, ToolWindowWithCloseBoxOnlyAndNoSizing) {
    const Qt::WindowFlags flags = list().windowFlags();
    // A tool window whose title bar carries the close button only.
    EXPECT_EQ(list().windowType(), Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The window manager gets a fixed size: no border to size it by.
    EXPECT_EQ(list().minimumSize(), list().maximumSize());
    // Equal minimum and maximum, matching the current size, fix the window at 356 by 325.
    EXPECT_EQ(list().maximumSize(), list().size());
}

TEST_F(DispositionList, ViewSendsTheUserAgentMozilla) {
    // Checks both the view's setting and what the page's own script sees.
    EXPECT_EQ(view().userAgent(), QStringLiteral("Mozilla"));
    EXPECT_EQ(pagesync::evaluate(view(), QStringLiteral("return navigator.userAgent;")).toString(),
              QStringLiteral("Mozilla"));
}

TEST_F(DispositionList, ChangesOneRightAfterAnotherAllReachThePage) {
    // Nothing waits for the page between them: each change follows the one before.
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("B"));
    list().DeleteItem(QStringLiteral("显卡"));
    list().AddItem(QStringLiteral("鼠标"), QStringLiteral("C"));
    {
        // Answers yes to the one replace question, for 内存; the recorder lives only in this block.
        MessageRecorder yes(true);
        list().AddItem(QStringLiteral("内存"), QStringLiteral("B2"));
    }
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("D"));
    // 显卡 was deleted and added again, so it goes to the end; rows count from zero, giving 2.
    EXPECT_EQ(list().FindItemRow(QStringLiteral("显卡")), 2);
    EXPECT_EQ(rows(), (Rows{{"内存", "B2", "DEL://%E5%86%85%E5%AD%98/", "20%"},
                            {"鼠标", "C", "DEL://%E9%BC%A0%E6%A0%87/", "20%"},
                            {"显卡", "D", "DEL://%E6%98%BE%E5%8D%A1/", "20%"}}));
    // Cleared and filled again at once: only the new item.
    button("btn_ClearList").click();
    // The item is added right after the clear, without waiting for the page.
    list().AddItem(QStringLiteral("硬盘"), QStringLiteral("E"));
    EXPECT_EQ(rows(), (Rows{{"硬盘", "E", "DEL://%E7%A1%AC%E7%9B%98/", "20%"}}));
}

TEST_F(DispositionList, AddsInOrderAndAsksBeforeReplacing) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("GT-9000"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("DDR3 2G"));
    list().AddItem(QStringLiteral("处理器"), QStringLiteral("X4 940"));
    EXPECT_EQ(rows(), (Rows{{"显卡", "GT-9000", "DEL://%E6%98%BE%E5%8D%A1/", "20%"},
                            {"内存", "DDR3 2G", "DEL://%E5%86%85%E5%AD%98/", "20%"},
                            {"处理器", "X4 940", "DEL://%E5%A4%84%E7%90%86%E5%99%A8/", "20%"}}));
    // Three different kinds: no question is asked.
    EXPECT_TRUE(messages_.shown().isEmpty());

    {
        // Answers no: the single question is recorded and the existing row stays as it was.
        MessageRecorder no(false);
        list().AddItem(QStringLiteral("内存"), QStringLiteral("DDR3 4G"));
        ASSERT_EQ(no.shown().size(), 1);
        EXPECT_EQ(no.shown()[0].caption, QStringLiteral("询问"));
        EXPECT_EQ(no.shown()[0].text, QStringLiteral("内存已存在于配置单中，是否要替换？"));
        EXPECT_EQ(no.shown()[0].icon, MessageBoxes::Icon::Question);
    }
    EXPECT_EQ(rows()[1], (QStringList{"内存", "DDR3 2G", "DEL://%E5%86%85%E5%AD%98/", "20%"}));

    // Answers yes: the row is replaced in place, and the kinds keep their order.
    MessageRecorder yes(true);
    list().AddItem(QStringLiteral("内存"), QStringLiteral("DDR3 4G"));
    EXPECT_EQ(yes.texts(), QStringList{QStringLiteral("内存已存在于配置单中，是否要替换？")});
    EXPECT_EQ(kinds(), (QStringList{"显卡", "内存", "处理器"}));
    EXPECT_EQ(rows()[1], (QStringList{"内存", "DDR3 4G", "DEL://%E5%86%85%E5%AD%98/", "20%"}));
    EXPECT_EQ(list().FindItemRow(QStringLiteral("处理器")), 2);
    // A kind that is not in the list gives -1.
    EXPECT_EQ(list().FindItemRow(QStringLiteral("鼠标")), -1);
}

TEST_F(DispositionList, KindsAreComparedExactly) {
    // Case and leading or trailing spaces make different kinds, so there are five rows and no
    // replace question.
    for (const char* kind : {"ssd", "SSD", "显卡", "显卡 ", " 显卡"}) {
        list().AddItem(QString::fromUtf8(kind), QStringLiteral("m"));
    }
    EXPECT_TRUE(messages_.shown().isEmpty());
    EXPECT_EQ(kinds(), (QStringList{"ssd", "SSD", "显卡", "显卡 ", " 显卡"}));
    // The trailing-space variant is the fourth row, index 3.
    EXPECT_EQ(list().FindItemRow(QStringLiteral("显卡 ")), 3);
}

TEST_F(DispositionList, MarkupInModelOrKindShowsAsText) {
    // Tags, an ampersand, both quote marks and a %1 placeholder, all of which must show as literal
    // text.
    const QString model = QStringLiteral("<b>X</b> & <img src=x onerror=alert(1)> '\" %1");
    const QString kind = QStringLiteral("<i>显卡</i>");
    list().AddItem(kind, model);
    const Rows shown = rows();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].value(0), kind);
    EXPECT_EQ(shown[0].value(1), model);
    // No bold, image or italic element was parsed out of the texts.
    EXPECT_EQ(
        pagesync::evaluate(
            view(), QStringLiteral(
                        "return document.querySelectorAll('#list b, #list img, #list i').length;")),
        0);
    // Items() gives the texts back exactly as they were passed.
    EXPECT_EQ(list().Items(), (QList<QPair<QString, QString>>{{kind, model}}));
}

TEST_F(DispositionList, DeleteLinksRemoveTheirOwnRow) {
    const QStringList kinds = {QStringLiteral("显卡"),  QStringLiteral("a/b"),
                               QStringLiteral("x?y#z"), QStringLiteral("it's \"q\""),
                               QStringLiteral("内 存"), QStringLiteral("100%")};
    for (const QString& kind : kinds) {
        list().AddItem(kind, QStringLiteral("型号"));
    }
    // The middle rows first, each by its own link: the others stay in their order.
    clickDelete(1); // a/b
    EXPECT_EQ(this->kinds(), (QStringList{"显卡", "x?y#z", "it's \"q\"", "内 存", "100%"}));
    clickDelete(1); // x?y#z
    // After x?y#z goes, the rows are 显卡, it's "q", 内 存, 100%, so index 2 is 内 存.
    clickDelete(2); // 内 存
    EXPECT_EQ(this->kinds(), (QStringList{"显卡", "it's \"q\"", "100%"}));
    // Removes it's "q"; 100% then moves to index 1, and the next call removes it.
    clickDelete(1);
    clickDelete(1);
    EXPECT_EQ(this->kinds(), QStringList{"显卡"});
    // No link click should end in a message box.
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(DispositionList, DeleteAddressesAreTakenAndCancelled) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("B"));
    // The cases run in order on the same list. Each one calls the navigation hook directly and
    // checks both the cancel flag and the kinds left.
    const struct {
        const char* address;
        bool cancel;
        QStringList kindsAfter;
    } cases[] = {
        {"DEL://无此项/", true, {"显卡", "内存"}}, // matches no row: nothing
        {"http://www.example.com/", false, {"显卡", "内存"}},
        {"about:blank", false, {"显卡", "内存"}},
        {"del://显卡/", true, {"内存"}}, // written plainly, any case
    };
    for (const auto& c : cases) {
        bool cancel = false;
        // cancel starts false; DEL addresses set it to true, while other addresses are left to
        // navigate.
        list().WBBeforeNavigate2(QString::fromUtf8(c.address), cancel);
        EXPECT_EQ(cancel, c.cancel) << c.address;
        EXPECT_EQ(kinds(), c.kindsAfter) << c.address;
    }
}

TEST_F(DispositionList, RestoreRebuildsWhatWasCollected) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("<b>B</b>"));
    list().AddItem(QStringLiteral("a/b"), QStringLiteral("C"));
    {
        MessageRecorder yes(true);
        list().AddItem(QStringLiteral("显卡"), QStringLiteral("A2"));
    }
    list().DeleteItem(QStringLiteral("内存"));
    list().AddItem(QStringLiteral("鼠标"), QStringLiteral("M"));
    // The body's last element holds the date line, read now so it can be compared after the
    // rebuild.
    const QString dateLine =
        pagesync::evaluate(view(),
                           QStringLiteral("return document.body.lastElementChild.textContent;"))
            .toString();
    // The document is lost (as with its renderer): the list comes back as it stood.
    view().loadHtml(QStringLiteral("<p>another document</p>"));
    // RestoreList rebuilds from the items the list object keeps, not from the page. 显卡, replaced
    // by A2, keeps its first place, 内存 stays deleted, and a/b's address encodes the slash as %2F.
    list().RestoreList();
    EXPECT_EQ(rows(), (Rows{{"显卡", "A2", "DEL://%E6%98%BE%E5%8D%A1/", "20%"},
                            {"a/b", "C", "DEL://a%2Fb/", "20%"},
                            {"鼠标", "M", "DEL://%E9%BC%A0%E6%A0%87/", "20%"}}));
    EXPECT_EQ(pagesync::evaluate(
                  view(), QStringLiteral("return document.body.lastElementChild.textContent;"))
                  .toString(),
              dateLine);
    // Cleared, nothing comes back.
    button("btn_ClearList").click();
    // Clearing empties the kept items too, so nothing is rebuilt.
    list().RestoreList();
    EXPECT_EQ(rows(), Rows{});
}

TEST_F(DispositionList, ARendererThatDiesLosesNothingCollected) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("B"));
    const Rows collected = {{"显卡", "A", "DEL://%E6%98%BE%E5%8D%A1/", "20%"},
                            {"内存", "B", "DEL://%E5%86%85%E5%AD%98/", "20%"}};
    // True when a message box appears and the recorder holds exactly that one text.
    const auto toldOnce = [this] {
        return waitFor([this] { return !messages_.shown().isEmpty(); }) &&
               messages_.texts() ==
                   QStringList{QStringLiteral("页面的显示进程意外结束，页面已重新载入。")};
    };

    // Reading the rows first makes sure the page, and so its renderer, is up before it is killed.
    ASSERT_EQ(rows(), collected); // shown: the page's renderer is running
    ASSERT_TRUE(killRenderer(view()));
    EXPECT_TRUE(toldOnce()) << messages_.texts().join('\n').toStdString();
    // The reloaded page shows the same rows.
    EXPECT_EQ(rows(), collected);
    // The next action works on the rebuilt list.
    list().AddItem(QStringLiteral("鼠标"), QStringLiteral("M"));
    EXPECT_EQ(rows().size(), 3);
    list().DeleteItem(QStringLiteral("鼠标"));

    // While it prints: the print ends, the list comes back whole with its links, the
    // standard page setup is written, and the user is told once.
    messages_.clear();
    TempDir out;
    view().setPrintDialog([&](QPrinter& printer) {
        // The renderer dies between the dialog's answer and the printout.
        killRendererNow(view());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.file(QStringLiteral("list.pdf")));
        return true;
    });
    button("btn_Print").click();
    EXPECT_TRUE(toldOnce()) << messages_.texts().join('\n').toStdString();
    // The rows come back with the reload, so the test polls for them.
    EXPECT_TRUE(waitFor([] {
        return rows() == Rows{{"显卡", "A", "DEL://%E6%98%BE%E5%8D%A1/", "20%"},
                              {"内存", "B", "DEL://%E5%86%85%E5%AD%98/", "20%"}};
    }));
    ASSERT_TRUE(waitFor(printEnded));
    // Both links are visible again once the print has ended.
    EXPECT_EQ(linkDisplays(), (QStringList{"", ""}));
}

TEST_F(DispositionList, ClearLeavesTheEmptyListDatedToday) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    button("btn_ClearList").click();
    EXPECT_EQ(rows(), Rows{});
    const QString body =
        pagesync::evaluate(view(), QStringLiteral("return document.body.innerText;")).toString();
    const QString today = todayInChineseShortForm();
    EXPECT_TRUE(body.contains(QStringLiteral("我的配置单"))) << body.toStdString();
    EXPECT_TRUE(
        body.contains(QStringLiteral("本配置单由《Brindle2010年合订本》-《Parvex2010》生成。")));
    // The label is followed by the date in the form todayInChineseShortForm builds.
    EXPECT_TRUE(body.contains(QStringLiteral("制单日期：") + today)) << body.toStdString();
    EXPECT_TRUE(messages_.shown().isEmpty());
}

TEST_F(DispositionList, PrintsTheListWithItsFooterAndRestoresAfterwards) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("GT-9000"));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("DDR3 2G"));
    // A header of the user's own is stored before printing, to see what the print writes over it.
    QSettings(settingsFile(), QSettings::IniFormat)
        .setValue(QStringLiteral("PageSetup/header"), QStringLiteral("用户自己的"));
    TempDir out;
    const QString file = out.file(QStringLiteral("配置单.pdf"));
    QStringList storedDuringPrint;
    // The dialog runs mid-print, so it sees the page setup already written and the links already
    // hidden.
    view().setPrintDialog([&](QPrinter& printer) {
        storedDuringPrint = pageSetup();
        EXPECT_EQ(linkDisplays(), (QStringList{"none", "none"}));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    button("btn_Print").click();
    EXPECT_EQ(storedDuringPrint, (QStringList{"", kFooter}));
    // The click returns with the printout under way: the links stay hidden, the list's
    // footer stays in the page setup, and the button waits for the print to end.
    EXPECT_EQ(pageSetup(), (QStringList{"", kFooter}));
    EXPECT_EQ(linkDisplays(), (QStringList{"none", "none"}));
    EXPECT_FALSE(button("btn_Print").isEnabled());
    // waitFor polls the settings file until the standard page setup is back, which marks the end
    // of the print.
    ASSERT_TRUE(waitFor(printEnded));
    EXPECT_TRUE(button("btn_Print").isEnabled());
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();

    const QStringList pages = pdfPageTexts(file);
    ASSERT_EQ(pages.size(), 1);
    const QString today = todayInChineseShortForm();
    for (const QString& part :
         {QStringLiteral("我的配置单"), QStringLiteral("显卡"), QStringLiteral("GT-9000"),
          QStringLiteral("内存"), QStringLiteral("DDR3 2G"),
          QStringLiteral("本配置单由《Brindle2010年合订本》-《Parvex2010》生成。"),
          QStringLiteral("制单日期：") + today, kFooter}) {
        EXPECT_TRUE(pages[0].contains(part)) << part.toStdString() << "\n"
                                             << pages[0].toStdString();
    }
    // The delete link's text must not appear in the printout.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("删除"))) << pages[0].toStdString();
    EXPECT_EQ(linkDisplays(), (QStringList{"", ""}));
    // After the print the standard pair is stored, not the header the user had saved before.
    EXPECT_EQ(pageSetup(), (QStringList{"&w&b页码，&p/&P", "&u&b&d"}));
}

TEST_F(DispositionList, LongListsPrintOnSeveralNumberedPages) {
    // Sixty rows, enough to need more than one page.
    for (int i = 1; i <= 60; ++i) {
        list().AddItem(QStringLiteral("种类%1").arg(i), QStringLiteral("型号%1").arg(i));
    }
    TempDir out;
    // The list's own print: the maker's address at the foot of every page.
    const QString listed = out.file(QStringLiteral("list.pdf"));
    printTo(listed);
    button("btn_Print").click();
    ASSERT_TRUE(waitFor(printEnded));
    const QStringList listPages = pdfPageTexts(listed);
    // At least two pages, each carrying the footer, with the last row on the last page.
    ASSERT_GE(listPages.size(), 2);
    for (const QString& page : listPages) {
        EXPECT_TRUE(page.contains(kFooter)) << page.toStdString();
    }
    EXPECT_TRUE(listPages.last().contains(QStringLiteral("型号60")));

    // The view's print with the standard page setup: the page number of the count on top.
    const QString numbered = out.file(QStringLiteral("numbered.pdf"));
    // The same dialog answer now writes numbered.pdf for the view's own print, which uses the
    // standard page setup the list wrote back.
    printTo(numbered);
    std::optional<bool> printed;
    // The callback reports whether printing succeeded; the optional stays empty until it is
    // called.
    view().print([&](bool done, const QString&) { printed = done; });
    ASSERT_TRUE(waitFor([&] { return printed.has_value(); }));
    ASSERT_TRUE(*printed);
    const QStringList pages = pdfPageTexts(numbered);
    // Same content, so the same page count as the list's print.
    ASSERT_EQ(pages.size(), listPages.size());
    for (int i = 0; i < pages.size(); ++i) {
        // For example, the first page of three must carry "页码，1/3".
        const QString number = QStringLiteral("页码，%1/%2").arg(i + 1).arg(pages.size());
        EXPECT_TRUE(pages[i].contains(number)) << number.toStdString() << "\n"
                                               << pages[i].toStdString();
    }
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(DispositionList, CancelledOrFailedPrintRestoresLinksAndPageSetup) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    TempDir out;
    // Cancelling opens no error box; a file that cannot be written opens exactly one. Both must
    // still restore the links and the page setup.
    const struct {
        const char* name;
        std::function<bool(QPrinter&)> dialog;
        int errorBoxes;
    } cases[] = {
        {"cancelled", [](QPrinter&) { return false; }, 0},
        {"failed",
         [&out](QPrinter& printer) {
             printer.setOutputFormat(QPrinter::PdfFormat);
             // The folder does not exist, so writing the PDF fails.
             printer.setOutputFileName(out.file(QStringLiteral("无此目录/list.pdf")));
             return true;
         },
         1},
    };
    for (const auto& c : cases) {
        MessageRecorder boxes;
        // Removed for each case, so printEnded only passes once that case has written back.
        QFile::remove(settingsFile());
        view().setPrintDialog(c.dialog);
        button("btn_Print").click();
        ASSERT_TRUE(waitFor(printEnded)) << c.name;
        EXPECT_EQ(boxes.shown().size(), c.errorBoxes) << c.name;
        // One row, so one link, which must be visible again.
        EXPECT_EQ(linkDisplays(), QStringList{""}) << c.name;
        EXPECT_EQ(pageSetup(), (QStringList{"&w&b页码，&p/&P", "&u&b&d"})) << c.name;
    }
}

TEST_F(DispositionList, PageSetupThatCannotBeWrittenEndsThePrint) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("A"));
    TempDir blocked;
    // A file where the settings folder should be: nothing can be written there.
    blocked.write(QStringLiteral("parvex"), "not a folder");
    // The list's user-scope settings now go under `blocked`.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocked.path());
    int dialogs = 0;
    view().setPrintDialog([&](QPrinter&) {
        ++dialogs;
        return false;
    });
    button("btn_Print").click();
    // Restored right after the click, so the later checks and later tests use home_ again.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home_->path());
    // The dialog never opens: the page setup failure ends the print first.
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(messages_.shown().size(), 1);
    EXPECT_TRUE(messages_.shown()[0].text.startsWith(QStringLiteral("无法保存页面设置")))
        << messages_.shown()[0].text.toStdString();
    // The link is left visible.
    EXPECT_EQ(linkDisplays(), QStringList{""});
}

TEST_F(DispositionList, ExportWritesCsvThatSpreadsheetsRead) {
    list().AddItem(QStringLiteral("显卡"), QStringLiteral("GT-9000, \"超频版\""));
    list().AddItem(QStringLiteral("内存"), QStringLiteral("<b>DDR3</b>"));
    TempDir out;
    const QString file = out.file(QStringLiteral("配置单.csv"));
    QString suggested;
    // The save dialog's answer records the suggested name and returns the target path.
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString& name) {
        suggested = name;
        return file;
    });
    button("btn_Export").click();
    EXPECT_EQ(suggested, QStringLiteral("配置单.csv"));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Three leading bytes, then a header row, with CRLF line ends. The field holding a comma and
    // quotes is quoted, with its inner quotes doubled, and the markup is written as is.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF") +
                                 QStringLiteral("种类,型号\r\n显卡,\"GT-9000, \"\"超频版\"\"\"\r\n"
                                                "内存,<b>DDR3</b>\r\n")
                                     .toUtf8());

    // Cancelled: nothing written; an unwritable file: the error box.
    list().files().setSaveFileDialog([](QWidget*, const QString&, const QString&) { return QString(); });
    // An empty path means cancelled: no file is written and no message is shown.
    button("btn_Export").click();
    EXPECT_TRUE(messages_.shown().isEmpty());
    list().files().setSaveFileDialog([&](QWidget*, const QString&, const QString&) {
        return out.file(QStringLiteral("无此目录/list.csv"));
    });
    // A path in a missing folder cannot be written, so one error box appears.
    button("btn_Export").click();
    EXPECT_EQ(messages_.shown().size(), 1);
    // Cleared so later tests get the default save dialog.
    list().files().setSaveFileDialog(nullptr);
}

} // namespace
