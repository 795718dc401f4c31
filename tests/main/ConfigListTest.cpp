// Adding the main view's product to the configuration list, and the two windows placed
// side by side, on a real main window over the fixture data.
#include "compare/Select_Fields_Unit.h"
#include "configlist/DispositionList_Unit.h"
#include "main/PageCommands.h"
#include "main/SideBySide.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"
#include "tools/VdbWriter.h"
#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Items = QList<QPair<QString, QString>>;

TEST(SideBySide, PairCentredOnTheScreenAndWhollyOnIt) {
    const struct {
        QSize screen;
        int listExtra;
        QRect main, list;
    } cases[] = {
        {{1024, 768}, 0, {12, 84, 700, 600}, {712, 84, 300, 600}},
        {{1366, 768}, 0, {183, 84, 700, 600}, {883, 84, 300, 600}},
        // With the quote's columns.
        {{1366, 768}, 300, {33, 84, 700, 600}, {733, 84, 600, 600}},
        // Narrower than the pair: the main window at the left edge, the list window at the
        // right edge over it; lower than 600: as high as the screen.
        {{1024, 768}, 300, {0, 84, 700, 600}, {424, 84, 600, 600}},
        {{800, 600}, 0, {0, 0, 700, 600}, {500, 0, 300, 600}},
        {{799, 599}, 0, {0, 0, 700, 599}, {499, 0, 300, 599}},
        {{640, 480}, 300, {0, 0, 640, 480}, {40, 0, 600, 480}},
        // Odd differences: the halving drops the remainder toward zero.
        {{1001, 601}, 0, {0, 0, 700, 600}, {700, 0, 300, 600}},
        {{1367, 769}, 300, {33, 84, 700, 600}, {733, 84, 600, 600}},
    };
    for (const auto& c : cases) {
        const SideBySide places = sideBySide(c.screen, c.listExtra);
        EXPECT_EQ(places.main, c.main) << c.screen.width() << "x" << c.screen.height() << " +"
                                       << c.listExtra;
        EXPECT_EQ(places.list, c.list) << c.screen.width() << "x" << c.screen.height() << " +"
                                       << c.listExtra;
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
    Tfrm_ts window(data.path(), testMessageBoxes());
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
    // 800 × 600: the main window at the left edge, the list window at the right edge.
    EXPECT_EQ(screen, QSize(800, 600));
    return {QRect(0, 0, 700, 600), QRect(500, 0, 300, 600)};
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

// The item takes from the data the product the page shows: the first that matches every
// choice of the page, with its id and parameters (no reference price in this data: the
// quote starts it unpriced).
TEST_F(ConfigList, TheItemBringsItsProductFromTheData) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A2"));
    b().addToList();
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("A1"));
    b().choose(QStringLiteral("value3"), QStringLiteral("200"));
    {
        MessageRecorder yes(true);
        b().addToList();
    }
    ASSERT_EQ(list().Contents().items.size(), 1);
    const ListItem& item = list().Contents().items[0];
    EXPECT_EQ(item.model, QStringLiteral("A1"));
    EXPECT_EQ(item.productId, std::optional<qint64>(2));
    EXPECT_EQ(item.price, QString());
    EXPECT_EQ(item.values.value(QStringLiteral("显存带宽【GBs】")), QStringLiteral("200"));
    EXPECT_EQ(item.values.value(QStringLiteral("备注")), QStringLiteral("二"));
    EXPECT_EQ(item.quantity, 1);
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// With the quote on, a page whose choices leave several products of the chosen model asks
// which one goes into the list, from the keyboard: Down and Enter take the second, Escape
// none. Choices that leave one product, and the list without the quote, ask nothing.
TEST_F(ConfigList, WithTheQuoteAModelOfSeveralProductsAsksWhichOne) {
    const struct {
        const char* model;
        const char* bandwidth; // value3's choice; "" leaves it "所有"
        bool quote;
        QList<int> keys;       // typed into the chooser; none: no chooser may show
        std::optional<qint64> added;
    } cases[] = {
        {"A1", "", true, {Qt::Key_Down, Qt::Key_Return}, 2},
        {"A1", "", true, {Qt::Key_Return}, 1},
        {"A1", "", true, {Qt::Key_Escape}, std::nullopt},
        {"A1", "200", true, {}, 2},
        {"A2", "", true, {}, 3},
        {"A1", "", false, {}, 1},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.model) + " " + c.bandwidth + (c.quote ? " quote" : "");
        list().ResetList();
        control<QCheckBox>(list(), "chk_Quote")->setChecked(c.quote);
        QStringList headers;
        QList<QStringList> rows;
        const ModalRunner previous = setModalRunner([&](QDialog& dialog) {
            QTreeWidget& tree = *control<QTreeWidget>(dialog, "tv_Products");
            for (int column = 0; column < tree.columnCount(); ++column) {
                headers << tree.headerItem()->text(column);
            }
            for (int row = 0; row < tree.topLevelItemCount(); ++row) {
                QStringList cells;
                for (int column = 0; column < tree.columnCount(); ++column) {
                    cells << tree.topLevelItem(row)->text(column);
                }
                rows << cells;
            }
            dialog.show();
            // With PARVEX_CHOOSER_SCREENSHOT naming a PNG file: the chooser, to look at.
            if (const QString picture = qEnvironmentVariable("PARVEX_CHOOSER_SCREENSHOT");
                !picture.isEmpty()) {
                dialog.grab().save(picture);
            }
            // The keys go where the dialog's focus is: the list of products.
            EXPECT_EQ(dialog.focusWidget(), &tree);
            for (const int key : c.keys) {
                QTest::keyClick(&tree, Qt::Key(key));
            }
            return dialog.result();
        });
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
        b().choose(QStringLiteral("value2"), QString::fromUtf8(c.model));
        if (*c.bandwidth != 0) {
            b().choose(QStringLiteral("value3"), QString::fromUtf8(c.bandwidth));
        }
        b().addToList();
        setModalRunner(previous);
        if (c.keys.isEmpty()) {
            EXPECT_TRUE(headers.isEmpty()) << what;
        } else {
            EXPECT_EQ(headers, (QStringList{"型号", "显存带宽(GB/s)", "备注", "单价(元)"})) << what;
            EXPECT_EQ(rows, (QList<QStringList>{{"A1", "100", "一", "未定价"},
                                                {"A1", "200", "二", "未定价"}}))
                << what;
        }
        if (c.added) {
            ASSERT_EQ(list().Contents().items.size(), 1) << what;
            EXPECT_EQ(list().Contents().items[0].productId, c.added) << what;
        } else {
            EXPECT_TRUE(list().Contents().items.isEmpty()) << what;
        }
    }
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// A dialog of the list window gives the focus back to the list window when it closes, not
// to the main window beside it, nor to none: the shop's dialog and the open dialog.
TEST_F(ConfigList, TheListWindowsDialogsGiveItTheFocusBack) {
    w().show();
    control<QCheckBox>(list(), "chk_Quote")->setChecked(true);
    list().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list()));
    for (const char* button : {"btn_ShopInfo", "btn_Open"}) {
        list().activateWindow();
        ASSERT_TRUE(waitFor([] { return QApplication::activeWindow() == &list(); })) << button;
        // Closes the dialog, once it is up, as the user's Escape would.
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                QTest::keyClick(modal, Qt::Key_Escape);
            }
        });
        closer.start();
        control<QPushButton>(list(), button)->click();
        closer.stop();
        EXPECT_TRUE(waitFor([] { return QApplication::activeWindow() == &list(); }, 3000))
            << button << ": "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                             : QStringLiteral("none"))
                   .toStdString();
    }
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
    list().hide();
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

// With the quote on, the list window stands wider beside the main window.
TEST_F(ConfigList, TheQuoteWidensTheListWindowBesideTheMainWindow) {
    control<QCheckBox>(list(), "chk_Quote")->setChecked(true);
    b().clickLeaf(QStringLiteral("内存"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    b().choose(QStringLiteral("value2"), QStringLiteral("R2"));
    b().addToList();
    ASSERT_TRUE(waitFor([] { return list().isVisible(); }));
    const SideBySide places = sideBySide(QGuiApplication::primaryScreen()->geometry().size(), 300);
    EXPECT_EQ(list().frameGeometry(), places.list);
    EXPECT_EQ(list().frameGeometry().width(), 600);
    // Turned off and on where the program put them, the two are placed side by side again
    // for each width; once the user has moved the main window, neither moves.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    for (const int extra : {0, 300}) {
        control<QCheckBox>(list(), "chk_Quote")->setChecked(extra > 0);
        EXPECT_EQ(w().frameGeometry(), sideBySide(screen, extra).main) << extra;
        EXPECT_EQ(list().frameGeometry(), sideBySide(screen, extra).list) << extra;
    }
    w().move(5, 5);
    const QRect listBefore = list().frameGeometry();
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
    EXPECT_EQ(w().frameGeometry().topLeft(), QPoint(5, 5));
    EXPECT_EQ(list().frameGeometry().topLeft(), listBefore.topLeft());
}

// Closing the program over a quote not saved asks first; No keeps the program.
TEST_F(ConfigList, ClosingOverAQuoteNotSavedAsksFirst) {
    control<QCheckBox>(list(), "chk_Quote")->setChecked(true);
    list().AddItem(QStringLiteral("内存"), QStringLiteral("R2"));
    {
        MessageRecorder keep(false);
        QCloseEvent close;
        QCoreApplication::sendEvent(&w(), &close);
        EXPECT_FALSE(close.isAccepted());
        EXPECT_EQ(keep.texts(), QStringList{"报价有尚未保存的更改，确定要放弃这些更改吗？"});
    }
    {
        MessageRecorder giveUp(true);
        QCloseEvent close;
        QCoreApplication::sendEvent(&w(), &close);
        EXPECT_TRUE(close.isAccepted());
        EXPECT_EQ(giveUp.shown().size(), 1);
    }
    list().ResetList();
    control<QCheckBox>(list(), "chk_Quote")->setChecked(false);
    {
        MessageRecorder none(false);
        QCloseEvent close;
        QCoreApplication::sendEvent(&w(), &close);
        EXPECT_TRUE(close.isAccepted());
        EXPECT_TRUE(none.texts().isEmpty());
    }
}

TEST(CompatFile, BadLinesAreToldOnceWithTheirNumbersAtStart) {
    TempDir data;
    BrowseData::write(data);
    writeCategoryFile(data.file(QStringLiteral("compat.lst")),
                      {QStringLiteral("# 规则"), QStringLiteral("显卡.接口 = 内存.型号"),
                       QStringLiteral("显卡.无此列 = 内存.型号"), QStringLiteral("乱写一行"),
                       QStringLiteral("飞行器.型号 = 内存.型号")});
    MessageRecorder messages;
    Tfrm_ts window(data.path(), testMessageBoxes());
    ASSERT_EQ(messages.shown().size(), 1) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("兼容规则文件中有无法使用的行，已跳过：\n"
                             "compat.lst 第 3 行：种类“显卡”没有参数“无此列”\n"
                             "compat.lst 第 4 行：无法识别的规则“乱写一行”\n"
                             "compat.lst 第 5 行：数据中没有种类“飞行器”"));
    // The good rule holds: an AGP card and a memory model disagree.
    Tfrm_DispositionList& list = *control<Tfrm_DispositionList>(window, "frm_DispositionList");
    ListItem card;
    card.kind = QStringLiteral("显卡");
    card.model = QStringLiteral("A2");
    card.values.insert(QStringLiteral("接口"), QStringLiteral("AGP"));
    ListItem memory;
    memory.kind = QStringLiteral("内存");
    memory.model = QStringLiteral("R2");
    memory.values.insert(QStringLiteral("型号"), QStringLiteral("R2"));
    list.AddItem(card);
    list.AddItem(memory);
    EXPECT_EQ(list.compatWarningLines(), QStringList{"显卡 接口 AGP 与 内存 型号 R2 不一致"});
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
    MessageRecorder yes(true);
    bool listShown = false;
    yes.whenShown([&] { listShown = list().isVisible(); });
    b().addToList();
    EXPECT_TRUE(listShown);
    EXPECT_EQ(yes.texts(), QStringList{QStringLiteral("显卡已存在于配置单中，是否要替换？")});
    EXPECT_EQ(items(), (Items{{"显卡", "A2"}}));
}

// In search mode the product is the hit the page shows: the one clicked last, wherever the
// tree's selection has moved since.
TEST_F(ConfigList, SearchModeAddsTheShownHit) {
    control<QToolBox>(w(), "RzGroupBar1")->setCurrentIndex(1);
    ASSERT_TRUE(w().searchMode());
    QTreeView& tree = *control<QTreeView>(w(), "tv_Search");
    // No product shown yet: nothing happens, and nothing is said.
    b().addToList();
    EXPECT_TRUE(list().isHidden());

    for (int i = 0; i < control<QListWidget>(w(), "chk_Search")->count(); ++i) {
        control<QListWidget>(w(), "chk_Search")->item(i)->setCheckState(Qt::Checked);
    }
    control<QLineEdit>(w(), "edt_Search")->setText(QStringLiteral("R"));
    b().search();
    const QModelIndex first = modelnodes::find(*tree.model(), QStringLiteral("R1"));
    const QModelIndex second = modelnodes::find(*tree.model(), QStringLiteral("R2"));
    ASSERT_TRUE(first.isValid() && second.isValid());
    ASSERT_EQ(first.parent().data().toString(), QStringLiteral("内存"));

    // A kind node clicked shows no product: still nothing to add.
    tree.setCurrentIndex(first.parent());
    emit tree.clicked(first.parent());
    b().addToList();
    EXPECT_TRUE(list().isHidden());

    tree.setCurrentIndex(first);
    emit tree.clicked(first);
    pagesync::waitUntilLoaded(*control<HtmlView>(w(), "WB"));
    // The selection moves on, as the arrow keys move it, without showing another product.
    tree.setCurrentIndex(second);
    b().addToList();
    EXPECT_TRUE(list().isVisible());
    EXPECT_EQ(items(), (Items{{"内存", "R1"}}));
    // The hit's own product, by the id its node keeps.
    EXPECT_EQ(list().Contents().items.value(0).productId, std::optional<qint64>(1));
    EXPECT_EQ(list().Contents().items.value(0).values.value(QStringLiteral("品牌")),
              QStringLiteral("甲"));
    EXPECT_TRUE(messages_.shown().isEmpty()) << messages_.texts().join('\n').toStdString();
}

} // namespace
