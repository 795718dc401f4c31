// The result tree's model on its own and in a real tree view (offscreen): groups, kinds
// and products with their texts, ids and tooltips, the message nodes, and a kind of a
// million hits whose texts are made only for the rows the view shows.
#include "main/SearchResultModel.h"
#include "tests/support/ModelNodes.h"

#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// `count` hits "M<i>" (id 1000 + i) whose texts are counted as they are made.
class CountedHits : public KindHits {
public:
    CountedHits(QString kind, qsizetype count) : kind_(std::move(kind)), count_(count) {}
    const QString& kind() const override { return kind_; }
    qsizetype size() const override { return count_; }
    // Each call builds the hit on demand and bumps `made`, so the million-hit test can count how
    // many rows had their texts built; `size()` alone builds nothing.
    KeywordHit at(qsizetype i) const override {
        ++made;
        return KeywordHit{kind_, QStringLiteral("M%1").arg(i), id(i),
                          QStringLiteral("型号：M%1").arg(i)};
    }
    // The id comes straight from the row without building a hit, e.g. row 999999 gives 1000999,
    // which the view test checks.
    qint64 id(qsizetype i) const override { return 1000 + i; }

    // It is mutable so that the const `at()` can count; the test reads it with `load()`.
    mutable std::atomic<int> made{0};

private:
    QString kind_;
    qsizetype count_;
};

// Every hit carries the same brand text, which is what a product node shows as its tooltip.
KeywordHit hit(const QString& kind, const QString& model, qint64 id) {
    return KeywordHit{kind, model, id, QStringLiteral("品牌：甲")};
}

TEST(SearchResultModel, GroupsKindsAndProducts) {
    SearchResultModel model;
    SearchResultModel::Results results;
    results.add(QStringLiteral("电脑配件"),
                listedHits(QStringLiteral("显卡"), {hit("显卡", "A1", 7), hit("显卡", "A1", 9)}));
    results.add(QStringLiteral("配件"),
                listedHits(QStringLiteral("触摸板"), {hit("触摸板", "T1", 1)}));
    // A second add to "电脑配件" joins the group already made, so 内存 lands under it after 显卡, and 配件
    // stays the second group.
    results.add(QStringLiteral("电脑配件"),
                listedHits(QStringLiteral("内存"), {hit("内存", "R1", 3)}));
    results.add(QStringLiteral("外设"), listedHits(QStringLiteral("鼠标"), {}));
    // The result is the group's row: 配件 is row 1 because 电脑配件 took row 0, and a group never added
    // gives -1.
    EXPECT_EQ(results.FindGroupNode(QStringLiteral("配件")), 1);
    EXPECT_EQ(results.FindGroupNode(QStringLiteral("外设")), -1)
        << "a kind without hits adds nothing";
    model.showResults(std::move(results));

    EXPECT_EQ(modelnodes::lines(model),
              (QStringList{"电脑配件", "  显卡", "    A1", "    A1", "  内存", "    R1", "配件",
                           "  触摸板", "    T1"}));
    EXPECT_FALSE(model.holdsMessage());
    // The count is of products over all kinds: 2 显卡 + 1 触摸板 + 1 内存 = 4.
    EXPECT_EQ(model.hitCount(), 4);
    const QModelIndex card = modelnodes::find(model, QStringLiteral("显卡"));
    EXPECT_EQ(card.data(Qt::ToolTipRole).toString(), QStringLiteral("2 个产品"));
    EXPECT_FALSE(SearchResultModel::isProduct(card));
    const QModelIndex second = model.index(1, 0, card);
    EXPECT_TRUE(SearchResultModel::isProduct(second));
    // The second row under 显卡 is the hit listed second (id 9), so the two rows named A1 are told
    // apart only by their ids.
    EXPECT_EQ(SearchResultModel::productId(second), 9);
    EXPECT_EQ(SearchResultModel::productKind(second), QStringLiteral("显卡"));
    EXPECT_EQ(second.data(Qt::ToolTipRole).toString(), QStringLiteral("品牌：甲"));
    EXPECT_EQ(second.parent(), card);
    EXPECT_EQ(card.parent(), model.index(0, 0));
    EXPECT_TRUE(model.flags(second) & Qt::ItemIsSelectable);
    const QModelIndex memory = modelnodes::find(model, QStringLiteral("R1"));
    EXPECT_EQ(SearchResultModel::productKind(memory), QStringLiteral("内存"));
}

TEST(SearchResultModel, MessageNodes) {
    SearchResultModel model;
    EXPECT_EQ(model.rowCount(), 0);
    model.showMessage(SearchResultModel::searchingText());
    EXPECT_EQ(modelnodes::lines(model), QStringList{QStringLiteral("正在搜索，请稍等……")});
    // A message node carries only ItemIsEnabled, so it cannot be selected.
    EXPECT_EQ(model.flags(model.index(0, 0)), Qt::ItemIsEnabled) << "cannot be selected";
    EXPECT_TRUE(model.holdsMessage());
    model.showResults({});
    EXPECT_EQ(modelnodes::lines(model), QStringList{QStringLiteral("未检索到你要查询的产品！")});
    // With empty results the default shows the "nothing found" message, while passing false leaves
    // the tree with no rows at all.
    model.showResults({}, false);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(SearchResultModel, AMillionHitsInAViewMakeTheTextsOfTheRowsShownOnly) {
    auto many = std::make_shared<CountedHits>(QStringLiteral("显卡"), 1000000);
    SearchResultModel model;
    SearchResultModel::Results results;
    results.add(QStringLiteral("电脑配件"), many);
    model.showResults(std::move(results));
    QTreeView view;
    // Uniform row heights let the view place rows without asking each one for its size.
    view.setUniformRowHeights(true);
    view.setHeaderHidden(true);
    view.setModel(&model);
    view.resize(300, 400);
    view.show();
    const QModelIndex kind = model.index(0, 0, model.index(0, 0));
    view.expand(model.index(0, 0));
    view.expand(kind);
    view.scrollToBottom();
    // The repaint after scrolling makes the view ask for data, which it does only for the rows now
    // in sight.
    view.viewport()->repaint();
    const QModelIndex last = model.index(999999, 0, kind);
    EXPECT_EQ(last.data().toString(), QStringLiteral("M999999"));
    EXPECT_EQ(SearchResultModel::productId(last), 1000 + 999999);
    EXPECT_TRUE(view.visualRect(last).isValid()) << "the last row is in sight";
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    EXPECT_GT(many->made.load(), 0);
    // `made` also counts the direct read of `last.data()` above; the bound of 2000 lies far below
    // a million.
    EXPECT_LT(many->made.load(), 2000) << "texts made for the rows in sight, not for all";
}

} // namespace
