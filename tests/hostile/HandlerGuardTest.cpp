// Every kind of handler, forced to fail: clicks, page commands, the search, a dialog, a
// view that does not answer, a document replaced under a command, and an error no handler
// caught. Each ends in one error box, and the program stays usable.
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "main/PageCommands.h"
#include "platform/db/ParamDb.h"
#include "platform/dialogs/GuardedApplication.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/compare/CompareTableReader.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/RendererKill.h"
#include "tests/support/WaitFor.h"
#include "widgets/LinkLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

class HandlerGuard : public BrowseWindowTest {
protected:
    void SetUp() override {
        previous_ = setModalRunner([](QDialog& dialog) {
            (*control<QPushButton>(dialog, "btn_OK")).click();
            return dialog.result();
        });
    }
    void TearDown() override {
        setModalRunner(previous_);
        restoreDatabase();
        b().beforeCommand({});
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
    }

    // The database file disappears from under the program.
    // The window is pointed at a file that is not there: its open fails (and says so);
    // every later statement fails too, naming the file.
    void loseDatabase() {
        w().OpenDatabase(QStringLiteral("velmora.vdb.gone"));
        EXPECT_EQ(messages_.texts(), QStringList({QStringLiteral("数据库打开失败！")}));
        messages_.clear();
    }
    void restoreDatabase() { w().OpenDatabase(QStringLiteral("velmora.vdb")); }

    // One error box, saying `part` (the answer of a step may come back later); then none.
    void expectOneError(const QString& part) {
        waitFor([&] { return !messages_.shown().isEmpty(); });
        ASSERT_EQ(messages_.shown().size(), 1) << messages_.texts().join('\n').toStdString();
        EXPECT_EQ(messages_.shown().first().icon, MessageBoxes::Icon::Error);
        EXPECT_TRUE(messages_.shown().first().text.contains(part))
            << messages_.shown().first().text.toStdString();
        messages_.clear();
    }

    // The program is usable: a category click and a cascade step work, silently.
    void expectUsable() {
        EXPECT_TRUE(control<QTreeWidget>(w(), "tv_tsList")->isEnabled());
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
        EXPECT_EQ(b().text(QStringLiteral("area2")), QStringLiteral("B1"));
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    }

    void search(const QString& keyword) {
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
        control<QLineEdit>(w(), "edt_Search")->setText(keyword);
        b().search();
    }

    ModalRunner previous_;
};

TEST_F(HandlerGuard, DatabaseGoneUnderEachHandler) {
    const QString gone = QStringLiteral(".gone");
    const struct {
        const char* name;
        std::function<void()> before; // with the database still there
        std::function<void()> handler;
    } cases[] = {
        {"category click", [] {}, [&] { b().clickLeaf(QStringLiteral("显卡")); }},
        {"cascade command", [&] { b().clickLeaf(QStringLiteral("显卡")); },
         [&] { b().choose(QStringLiteral("value1"), QStringLiteral("甲")); }},
        {"search link", [] {}, [&] { search(QStringLiteral("甲")); }},
        {"search result click",
         [&] {
             search(QStringLiteral("B1"));
             QTreeView* tree = control<QTreeView>(w(), "tv_Search");
             const QModelIndex hit = modelnodes::find(*tree->model(), QStringLiteral("B1"));
             ASSERT_TRUE(hit.isValid());
             tree->setCurrentIndex(hit);
         },
         [&] {
             QTreeView* tree = control<QTreeView>(w(), "tv_Search");
             emit tree->clicked(tree->currentIndex());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        ASSERT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
        loseDatabase();
        c.handler();
        expectOneError(gone);
        restoreDatabase();
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
        expectUsable();
    }
}

TEST_F(HandlerGuard, DialogThatFails) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    setModalRunner([](QDialog&) -> int { throw std::runtime_error("字段对话框无法打开"); });
    control<QToolButton>(w(), "btn_SetFields")->click();
    expectOneError(QStringLiteral("字段对话框无法打开"));
    expectUsable();
}

TEST_F(HandlerGuard, ComparisonViewThatDoesNotAnswer) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
    b().addToCompare();
    ASSERT_TRUE(
        waitFor([&] { return !comparisonShown(*control<HtmlView>(w(), "wb_Compare")).isEmpty(); }));
    // The comparison's page hangs in a script of its own: the program never waits for it,
    // so the button does its part and the window goes on without a word.
    control<HtmlView>(w(), "wb_Compare")->post(QStringLiteral("while (true) {}"));
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    EXPECT_TRUE(control<QToolButton>(w(), "btn_DiffOnly")->isChecked());
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    // Ended by force, the page comes back with its product, and says so once.
    ASSERT_TRUE(killRenderer(*control<HtmlView>(w(), "wb_Compare")));
    ASSERT_TRUE(waitFor([&] { return !messages_.shown().isEmpty(); }));
    EXPECT_EQ(messages_.shown().first().icon, MessageBoxes::Icon::Warning);
    messages_.clear();
    ASSERT_TRUE(waitFor(
        [&] { return comparisonShown(*control<HtmlView>(w(), "wb_Compare")).size() == 2; }));
    control<QToolButton>(w(), "btn_DiffOnly")->click();
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    expectUsable();
}

TEST_F(HandlerGuard, DocumentReplacedUnderACommand) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().beforeCommand(
        [] { control<HtmlView>(w(), "WB")->loadHtml(QStringLiteral("<p>另一页</p>")); });
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    // The step came with the page it was chosen on; its answer finds another page.
    expectOneError(QStringLiteral("area2"));
    b().beforeCommand({});
    expectUsable();
}

// An object whose handler lets an error escape.
template <typename Base>
class Thrower : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            throw std::runtime_error("未捕获的错误");
        }
        return Base::event(e);
    }
};

TEST_F(HandlerGuard, ErrorNoHandlerCaughtEndsInTheBox) {
    Thrower<QObject> thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    ASSERT_TRUE(waitFor([&] { return !messages_.shown().isEmpty(); }));
    expectOneError(QStringLiteral("未捕获的错误"));
    expectUsable();
}

// The box of a widget's failed handler belongs to the widget's window, not to whichever
// window is active (a compositor places a box by its parent).
TEST_F(HandlerGuard, ErrorOfAWidgetEndsInABoxOfItsWindow) {
    QWidget window;
    Thrower<QWidget> inside(&window);
    QCoreApplication::postEvent(&inside, new QEvent(QEvent::User));
    ASSERT_TRUE(waitFor([&] { return !messages_.shown().isEmpty(); }));
    EXPECT_EQ(messages_.shown()[0].parent.data(), &window);
    expectOneError(QStringLiteral("未捕获的错误"));
}

} // namespace
