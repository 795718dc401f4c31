// The category tree as plain data, and the group of each kind.
#include "browse/CategoryFile.h"
#include "browse/KindGroups.h"

#include <gtest/gtest.h>

namespace {

// The entries in tree order, each indented by two blanks a level.
QStringList outline(const QList<CategoryNode>& nodes, int depth = 0) {
    // Walks depth first, each entry before its children; a child of a root gets two blanks and a
    // grandchild four.
    QStringList lines;
    for (const CategoryNode& node : nodes) {
        lines << QString(2 * depth, QLatin1Char(' ')) + node.text;
        lines << outline(node.children, depth + 1);
    }
    return lines;
}

QList<CategoryLine> linesOf(const QList<std::pair<int, const char*>>& lines) {
    QList<CategoryLine> out;
    for (const auto& [level, text] : lines) {
        out << CategoryLine{level, QString::fromUtf8(text)};
    }
    return out;
}

// The first line becomes a root whatever its level, and a later line at level 0 opens a new root.
// A jump of more than one level stops the build: the error names the line counting from 1, its
// level and its text, and every line after it is dropped.
TEST(CategoryTree, BuildsByLevel) {
    const struct {
        const char* what;
        QList<CategoryLine> lines;
        QStringList outline;
        QString error;
    } cases[] = {
        {"children, a way back up, a first line at any level",
         linesOf({{2, "电脑"}, {1, "显卡"}, {2, "独立"}, {1, "内存"}, {0, "外设"}, {1, "鼠标"}}),
         {"电脑", "  显卡", "    独立", "  内存", "外设", "  鼠标"},
         {}},
        {"a line two levels deeper ends the tree, the entries before it stay",
         linesOf({{0, "电脑"}, {1, "显卡"}, {3, "太深"}, {1, "内存"}}),
         {"电脑", "  显卡"},
         QStringLiteral("分类文件第3行的层次3无效：“太深”")},
        {"no lines", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const CategoryTree tree = buildCategoryTree(c.lines);
        EXPECT_EQ(outline(tree.roots), c.outline) << c.what;
        EXPECT_EQ(tree.error, c.error) << c.what;
    }
}

TEST(CategoryTree, LeavesAndGroups) {
    const CategoryTree tree = buildCategoryTree(linesOf({{0, "电脑"},
                                                         {1, "显卡"},
                                                         {1, "内存"},
                                                         {0, "扫描仪"},
                                                         {0, "笔记本"},
                                                         {1, "配件"},
                                                         {2, "显卡"}}));
    // Leaves are entries without children, in tree order with duplicates kept: 扫描仪 is both a root
    // and a leaf, and 显卡 appears twice.
    EXPECT_EQ(leafTexts(tree), QStringList({"显卡", "内存", "扫描仪", "显卡"}));
    const KindGroups groups(tree);
    // 显卡 sits under both 电脑 and 笔记本, and the first root wins. 配件 is not a leaf yet still gets its
    // root. A root itself and an unknown text both give an empty group.
    EXPECT_EQ(groups.FindKindGroup(QStringLiteral("显卡")), QStringLiteral("电脑")); // the first
    EXPECT_EQ(groups.FindKindGroup(QStringLiteral("配件")), QStringLiteral("笔记本"));
    EXPECT_EQ(groups.FindKindGroup(QStringLiteral("扫描仪")), QString());
    EXPECT_EQ(groups.FindKindGroup(QStringLiteral("不存在的类")), QString());
}

} // namespace
