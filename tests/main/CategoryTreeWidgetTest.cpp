// The category tree widget filled from the category file: the shape of the tree, the
// leaves, a file that cannot be read, a line whose level does not fit.
#include "main/CategoryTreeWidget.h"

#include "platform/text/GbkCodec.h"
#include "tests/support/CategoryPrinting.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// The entry the fixture puts in the tree before any load. A failed load must leave exactly this
// entry, while a successful fill expects shapes without it, so filling replaces what the tree
// held.
const QString kPlaceholder = QStringLiteral("正在初始化列表...");

// GBK bytes of UTF-8 source text.
QByteArray gbkOf(const char* utf8) {
    return gbk::encode(QString::fromUtf8(utf8));
}

// Decodes each UTF-8 literal, so Chinese expectations compare equal to the texts the tree shows.
QStringList texts(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* text : utf8) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

// The tree in preorder, one element per entry: its text behind one '>' per depth.
void addShape(const QTreeWidgetItem* item, const QString& prefix, QStringList& shape) {
    shape.append(prefix + item->text(0));
    for (int i = 0; i < item->childCount(); ++i) {
        addShape(item->child(i), prefix + u'>', shape);
    }
}

// Walks top-level items in order, giving for example A, >B, >C for the bytes "A\n\tB\n\tC".
QStringList shapeOf(const QTreeWidget& tree) {
    QStringList shape;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        addShape(tree.topLevelItem(i), QString(), shape);
    }
    return shape;
}

// A one-column tree showing the entry it has before the category file is loaded.
class CategoryTreeTest : public ::testing::Test {
protected:
    CategoryTreeTest() {
        tree.setColumnCount(1);
        // Constructed with the tree as parent, the item belongs to the tree and goes with it.
        new QTreeWidgetItem(&tree, QStringList{kPlaceholder});
    }

    QTreeWidget tree;
};

// --- Reading the file ---

struct UnreadableCase {
    const char* name;
    bool makeFolder; // the path names a folder instead of a missing file
};

class UnreadableCategoryFile : public CategoryTreeTest,
                               public ::testing::WithParamInterface<UnreadableCase> {
protected:
    // In the Folder case a directory is made at the path, so the read meets a folder. If it cannot
    // be made, the test stops rather than run the Missing case under the wrong name. In the
    // Missing case nothing is created here.
    QString unreadablePath() const {
        const QString path = dir.file(QStringLiteral("class.lst"));
        if (GetParam().makeFolder && !QDir().mkdir(path)) {
            throw std::runtime_error("cannot make folder " + path.toStdString());
        }
        return path;
    }

    TempDir dir;
};

TEST_P(UnreadableCategoryFile, ReadThrowsNamingTheFile) {
    const QString path = unreadablePath();
    try {
        readCategoryFile(path);
        // Reached only when the read returns normally.
        FAIL() << "no error for " << path.toStdString();
    } catch (const CategoryFileError& error) {
        // The whole path must appear in the message, not just the file name.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(path)) << error.what();
    }
}

TEST_P(UnreadableCategoryFile, LoadLeavesTheTreeAlone) {
    // The tree is checked only after the throw: it must still hold just the placeholder, with no
    // partial fill.
    EXPECT_THROW(loadCategoryTree(&tree, unreadablePath()), CategoryFileError);
    EXPECT_EQ(shapeOf(tree), QStringList{kPlaceholder});
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableCategoryFile,
                         ::testing::Values(UnreadableCase{"Missing", false},
                                           UnreadableCase{"Folder", true}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             // The case's name becomes the test's name suffix, so each name must
                             // be a valid identifier and unique.
                             return info.param.name;
                         });

// --- Building the tree ---

struct TreeCase {
    const char* name;
    QByteArray bytes;
    QStringList shape; // preorder, '>' per depth
    QStringList leaves;
};

class FillCategoryTree : public CategoryTreeTest, public ::testing::WithParamInterface<TreeCase> {};

TEST_P(FillCategoryTree, ReplacesEntriesWithTheLines) {
    // The raw bytes go through the same split as a file read, so the GBK cases exercise decoding
    // too.
    fillCategoryTree(&tree, splitCategoryText(GetParam().bytes));
    EXPECT_EQ(shapeOf(tree), GetParam().shape);
    EXPECT_EQ(leafTexts(&tree), GetParam().leaves);
}

// Each leading space or tab counts as one level. In SpacesAndTabs, " B" is level 1 under A, "\t C"
// is level 2 under B, and "\tD" returns to level 1. An empty line is an entry of level 0 and can
// be a parent.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillCategoryTree,
    ::testing::Values(
        TreeCase{"Children", "A\n\tB\n\tC", texts({"A", ">B", ">C"}), texts({"B", "C"})},
        TreeCase{"FirstLineIndented", "\tA\n\tB", texts({"A", ">B"}), texts({"B"})},
        TreeCase{"FirstLineDeepThenTopLevel", "\t\t\tA\nB", texts({"A", "B"}), texts({"A", "B"})},
        TreeCase{"BackFromTwoToZero", "A\n\tB\n\t\tC\nD", texts({"A", ">B", ">>C", "D"}),
                 texts({"C", "D"})},
        TreeCase{"BackFromTwoToOne", "A\n\tB\n\t\tC\n\tD", texts({"A", ">B", ">>C", ">D"}),
                 texts({"C", "D"})},
        TreeCase{"SiblingsThenBackToZero", "A\n\tB\n\t\tC\n\t\tD\nE",
                 texts({"A", ">B", ">>C", ">>D", "E"}), texts({"C", "D", "E"})},
        TreeCase{"BackFromThreeToOne", "A\n\tB\n\t\tC\n\t\t\tD\n\tE\n\t\tF",
                 texts({"A", ">B", ">>C", ">>>D", ">E", ">>F"}), texts({"D", "F"})},
        TreeCase{"SpacesAndTabs", "A\n B\n\t C\n\tD", texts({"A", ">B", ">>C", ">D"}),
                 texts({"C", "D"})},
        TreeCase{"EmptyLine", "A\n\tB\n\nC", texts({"A", ">B", "", "C"}), texts({"B", "", "C"})},
        TreeCase{"EmptyLineAsParent", "\n\tB", texts({"", ">B"}), texts({"B"})},
        TreeCase{"DuplicateLeaves", gbkOf("显卡\n\t通用\n声卡\n\t通用"),
                 texts({"显卡", ">通用", "声卡", ">通用"}), texts({"通用", "通用"})},
        TreeCase{"EmptyFile", "", {}, {}}),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return info.param.name; });

struct LevelErrorCase {
    const char* name;
    QByteArray bytes;
    QStringList kept; // shape of the entries made before the bad line
    int lineNumber;
    // The count of leading whitespace characters, so four spaces give 4 rather than 1.
    int level;
    const char* text;
};

class InvalidLevel : public CategoryTreeTest,
                     public ::testing::WithParamInterface<LevelErrorCase> {};

TEST_P(InvalidLevel, StopsAtTheLineKeepingEarlierEntries) {
    const LevelErrorCase& c = GetParam();
    try {
        fillCategoryTree(&tree, splitCategoryText(c.bytes));
        FAIL() << "no error";
    } catch (const CategoryFileError& error) {
        const QString message = QString::fromUtf8(error.what());
        EXPECT_TRUE(message.contains(QStringLiteral("第%1行").arg(c.lineNumber))) << error.what();
        EXPECT_TRUE(message.contains(QStringLiteral("层次%1").arg(c.level))) << error.what();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.text))) << error.what();
    }
    // Entries made before the bad line stay in the tree. In ChineseText the empty third line was
    // already added at level 0, so it appears in kept as "".
    EXPECT_EQ(shapeOf(tree), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidLevel,
    ::testing::Values(
        LevelErrorCase{"ZeroThenTwo", "A\n\t\tB\n\tC", texts({"A"}), 2, 2, "B"},
        LevelErrorCase{"FourSpacesPerLevel", "A\n    B\n    C", texts({"A"}), 2, 4, "B"},
        LevelErrorCase{"OneThenThree", "A\n\tB\n\t\t\tC", texts({"A", ">B"}), 3, 3, "C"},
        // The first entry is top-level whatever its level, so its level says nothing
        // about the next line's.
        LevelErrorCase{"FirstLineDeepThenSame", "\t\tA\n\t\tB", texts({"A"}), 2, 2, "B"},
        LevelErrorCase{"ChineseText", gbkOf("显卡\n\t独立\n\n\t\t声卡"),
                       texts({"显卡", ">独立", ""}), 4, 2, "声卡"}),
    [](const ::testing::TestParamInfo<LevelErrorCase>& info) { return info.param.name; });

// The file goes through writeCategoryFile and loadCategoryTree, so the full write-and-read path is
// covered, not just the split.
TEST_F(CategoryTreeTest, LoadsFileWrittenWithCrLf) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("class.lst"));
    writeCategoryFile(path, texts({"存储", "\t硬盘", "\t\t固态硬盘", "\t内存", "显示", "\t显卡"}));
    loadCategoryTree(&tree, path);
    // Whatever line ends the writer uses, none are left at the end of any entry's text.
    EXPECT_EQ(shapeOf(tree), texts({"存储", ">硬盘", ">>固态硬盘", ">内存", "显示", ">显卡"}));
    // Leaves are the entries without children, taken in preorder: 固态硬盘 under 硬盘, then 内存, then 显卡.
    EXPECT_EQ(leafTexts(&tree), texts({"固态硬盘", "内存", "显卡"}));
}

} // namespace
