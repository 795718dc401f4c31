// Adding the main view's product to the configuration list, and the two windows placed
// side by side, on a real main window over the fixture data.
#include "compare/Select_Fields_Unit.h"
#include "configlist/DispositionList_Unit.h"
#include "main/SideBySide.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"
#include "widgets/LinkLabel.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Items = QList<QPair<QString, QString>>;

TEST(SideBySide, PairCentredOnTheScreen) {
    const struct {
        QSize screen;
        QRect main, list;
    } cases[] = {
        {{1024, 768}, {12, 84, 700, 600}, {712, 84, 300, 600}},
        {{800, 600}, {-100, 0, 700, 600}, {600, 0, 300, 600}},
        // Odd differences: the halving drops the remainder toward zero.
        {{1001, 601}, {0, 0, 700, 600}, {700, 0, 300, 600}},
        {{799, 599}, {-100, 0, 700, 600}, {600, 0, 300, 600}},
    };
    for (const auto& c : cases) {
        const SideBySide places = sideBySide(c.screen);
        EXPECT_EQ(places.main, c.main) << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(places.list, c.list) << c.screen.width() << "x" << c.screen.height();
    }
}

// Records the children given to any object, in the order they are given.
class ChildOrder : public QObject {
public:
    QList<QObject*> order;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            order << static_cast<QChildEvent*>(event)->child();
        }
        return false;
    }
};

TEST(StartUp, ListWindowIsMadeBeforeTheFieldChooser) {
    MessageRecorder messages;
    TempDir data;
    BrowseData::write(data);
    ChildOrder children;
    QCoreApplication::instance()->installEventFilter(&children);
    Tfrm_ts window(data.path());
    QCoreApplication::instance()->removeEventFilter(&children);
    const qsizetype list =
        children.order.indexOf(&(*control<Tfrm_DispositionList>(window, "frm_DispositionList")));
    const qsizetype chooser =
        children.order.indexOf(&(*control<Tfrm_Select_Fields>(window, "frm_Select_Fields")));
    ASSERT_GE(list, 0);
    ASSERT_GE(chooser, 0);
    EXPECT_LT(list, chooser);
}

class ConfigList : public BrowseWindowTest {
protected:
    void SetUp() override {
        control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(0);
        list().ResetList();
        list().hide();
    }
    static Tfrm_DispositionList& list() {
        return (*control<Tfrm_DispositionList>(w(), "frm_DispositionList"));
    }
    static Items items() {
        return toItems(pagesync::evaluate(
            (*control<HtmlView>(list(), "WB")),
            QStringLiteral("return Array.from(document.getElementById('list').rows, function (r) {"
                           "  return [r.cells[0].textContent, r.cells[1].firstChild.textContent];"
                           "});")));
    }
    static Items toItems(const QVariant& answer) {
        Items out;
        for (const QVariant& row : answer.toList()) {
            out.append({row.toList().value(0).toString(), row.toList().value(1).toString()});
        }
        return out;
    }
    void expectRefused(const char* what) {
        ASSERT_EQ(messages_.shown().size(), 1) << what;
        EXPECT_EQ(messages_.shown()[0].caption, QStringLiteral("信息")) << what;
        EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("请选择产品型号！")) << what;
        EXPECT_EQ(messages_.shown()[0].icon, MessageBoxes::Icon::Error) << what;
        EXPECT_TRUE(list().isHidden()) << what;
        EXPECT_EQ(items(), Items{}) << what;
        messages_.clear();
    }
};

// Where the two windows stand on the screen the test runs on (its build runs it on both).
SideBySide expectedPlaces() {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    if (screen == QSize(1024, 768)) {
        return {QRect(12, 84, 700, 600), QRect(712, 84, 300, 600)};
    }
    // 800 × 600: the main window stands partly off the screen's left edge.
    EXPECT_EQ(screen, QSize(800, 600));
    return {QRect(-100, 0, 700, 600), QRect(600, 0, 300, 600)};
}

TEST_F(ConfigList, CategoryModeAddsTheChosenModelBesideTheMainWindow) {
    const SideBySide places = expectedPlaces();
    w().showMaximized();
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
    // The page's button, as the user presses it.
    b().followLink(QStringLiteral("AddToList://"));
    ASSERT_TRUE(waitFor([] { return list().isVisible(); }));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
    EXPECT_EQ(items(), (Items{{"显卡", "A2"}}));
    EXPECT_FALSE(w().windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(w().frameGeometry(), places.main);
    EXPECT_EQ(list().frameGeometry(), places.list);
    // Placed by the program, still not to be sized by the user.
    EXPECT_EQ(list().minimumSize(), list().maximumSize());
    EXPECT_TRUE(w().isActiveWindow());

    // Moved away, the windows come back side by side with the next add.
    w().move(5, 5);
    list().move(50, 50);
    b().clickLeaf(QStringLiteral("内存"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("R2"));
    // The tree's selection moved to a group node, the page stays that of 内存: so does the item.
    control<QTreeWidget>(w(), "tv_tsList")
        ->setCurrentItem(control<QTreeWidget>(w(), "tv_tsList")->topLevelItem(0));
    b().addToList();
    EXPECT_EQ(items(), (Items{{"显卡", "A2"}, {"内存", "R2"}}));
    EXPECT_EQ(w().frameGeometry(), places.main);
    EXPECT_EQ(list().frameGeometry(), places.list);
    w().showNormal();
}

TEST_F(ConfigList, CategoryModeRefusesWithoutAChosenModel) {
    // Only the first drop-down on the page.
    b().clickLeaf(QStringLiteral("显卡"));
    b().addToList();
    expectRefused("first drop-down only");
    // The model drop-down still at "所有".
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    ASSERT_TRUE(b().hasSelect(QStringLiteral("value2")));
    b().addToList();
    expectRefused("所有");
    // One model left: row 2 holds plain text, although one product is shown.
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    ASSERT_FALSE(b().hasSelect(QStringLiteral("value2")));
    b().addToList();
    expectRefused("single model");
}

TEST_F(ConfigList, ReplaceQuestionComesWithTheListWindowOnScreen) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    b().addToList();
    list().hide();
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));

    // Answers Yes, noting whether the list window was on screen when asked.
    struct Asking final : MessageBoxes {
        bool listShown = false;
        QString question;
        void show(QWidget*, const QString&, const QString&, Icon) override {}
        bool askYesNo(QWidget*, const QString&, const QString& text) override {
            listShown = list().isVisible();
            question = text;
            return true;
        }
    };
    auto asking = std::make_unique<Asking>();
    Asking* seen = asking.get();
    auto previous = setMessageBoxes(std::move(asking));
    b().addToList();
    const bool listShown = seen->listShown;
    const QString question = seen->question;
    setMessageBoxes(std::move(previous));
    EXPECT_TRUE(listShown);
    EXPECT_EQ(question, QStringLiteral("显卡已存在于配置单中，是否要替换？"));
    EXPECT_EQ(items(), (Items{{"显卡", "A2"}}));
}

// In search mode the product comes from the result tree, whatever the page holds.
const ProductOnPage kNoPageProduct{};

TEST_F(ConfigList, SearchModeAddsTheSelectedHit) {
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    ASSERT_TRUE(w().browseState().SearchMode);
    QTreeView& tree = *control<QTreeView>(w(), "tv_Search");
    // Nothing selected yet: nothing happens, and nothing is said.
    tree.clearSelection();
    tree.setCurrentIndex(QModelIndex());
    b().addToList();
    EXPECT_TRUE(list().isHidden());

    for (int i = 0; i < control<QListWidget>(w(), "chk_Search")->count(); ++i) {
        control<QListWidget>(w(), "chk_Search")->item(i)->setCheckState(Qt::Checked);
    }
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R1"));
    b().search();
    const QModelIndex product = modelnodes::find(*tree.model(), QStringLiteral("R1"));
    ASSERT_TRUE(product.isValid());
    ASSERT_EQ(product.parent().data().toString(), QStringLiteral("内存"));

    // A kind node and a group node are no products: nothing happens.
    for (const QModelIndex& node : {product.parent(), product.parent().parent()}) {
        tree.setCurrentIndex(node);
        b().addToList();
        EXPECT_TRUE(list().isHidden()) << node.data().toString().toStdString();
    }
    tree.setCurrentIndex(product);
    b().addToList();
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(items(), (Items{{"内存", "R1"}}));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

} // namespace
