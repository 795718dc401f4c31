// Start-up and browsing over broken and unusual data files: the program neither crashes
// nor hangs, says clearly where it cannot go on, shows what a readable file holds, and
// leaves the files as they were, with nothing made beside them.
#include "configlist/DispositionList_Unit.h"
#include "main/CategoryTreeWidget.h"
#include "platform/view/HtmlView.h"
#include "tests/hostile/HostileData.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString kOpenFailed = QStringLiteral("数据库打开失败！");

// Number of options of value1 of the hostile values kind: "所有" and one per maker.
int valuesKindOptions() {
    return int(hostile::texts().size()) + 1;
}

TEST(HostileFiles, Databases) {
    const struct {
        hostile::Database kind;
        QStringList atStart;
        // Options of value1 on the values kind; 0 when its page cannot be shown.
        int options;
        QString extraMaker;
    } cases[] = {
        {hostile::Database::Missing, {kOpenFailed}, 0, {}},
        {hostile::Database::Empty, {kOpenFailed}, 0, {}},
        {hostile::Database::TruncatedMidPage, {kOpenFailed}, 0, {}},
        {hostile::Database::Directory, {kOpenFailed}, 0, {}},
        {hostile::Database::NotSqlite, {kOpenFailed}, 0, {}},
        {hostile::Database::ReadOnly, {}, valuesKindOptions(), {}},
        {hostile::Database::Wal, {}, valuesKindOptions() + 1, hostile::kWalOnlyMaker},
    };
    ASSERT_EQ(std::size(cases), hostile::databaseCases().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(hostile::databaseCases()[&c - cases].label);
        TempDir dir;
        hostile::writeSet(dir.path());
        hostile::writeDatabase(dir.path(), c.kind);
        const QMap<QString, QByteArray> before = hostile::snapshot(dir.path());
        {
            MessageRecorder messages;
            BrowseWindow b(dir.path());
            EXPECT_EQ(messages.texts(), c.atStart);
            messages.clear();
            // Every leaf: its page, or one box saying why not; never a crash or a hang.
            for (const QString& kind : hostile::kinds()) {
                SCOPED_TRACE(kind.toStdString());
                const qsizetype boxes = messages.shown().size();
                b.clickLeaf(kind);
                EXPECT_LE(messages.shown().size(), boxes + 1);
                EXPECT_TRUE(control<QTreeWidget>(b.window(), "tv_tsList")->isEnabled());
                if (kind == hostile::kValuesKind && c.options > 0) {
                    const QStringList options = b.options(QStringLiteral("value1"));
                    EXPECT_EQ(options.size(), c.options);
                    EXPECT_EQ(messages.shown().size(), boxes);
                    if (!c.extraMaker.isEmpty()) {
                        EXPECT_TRUE(options.contains(c.extraMaker));
                    }
                }
            }
            if (c.options == 0) {
                EXPECT_FALSE(messages.shown().isEmpty());
            }
        }
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
    }
}

TEST(HostileFiles, DatabaseLockedByAnotherWriter) {
    TempDir dir;
    hostile::writeSet(dir.path());
    const QMap<QString, QByteArray> before = hostile::snapshot(dir.path());
    MessageRecorder messages;
    auto lock = std::make_unique<hostile::WriterLock>(dir.path());
    BrowseWindow b(dir.path());
    EXPECT_EQ(messages.texts(), QStringList{kOpenFailed});
    // Once the writer is done, the next click reads the data.
    lock.reset();
    messages.clear();
    b.clickLeaf(hostile::kValuesKind);
    EXPECT_EQ(b.options(QStringLiteral("value1")).size(), valuesKindOptions());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(hostile::snapshot(dir.path()), before);
}

TEST(HostileFiles, CategoryFiles) {
    const struct {
        hostile::Categories kind;
        // Boxes at start-up, leaves of the tree (at least), the leaf then clicked.
        int boxes;
        int leaves;
        QString leaf;
    } cases[] = {
        {hostile::Categories::Empty, 0, 0, {}},
        {hostile::Categories::Binary, -1, 1, {}},
        {hostile::Categories::TenMegabytes, 0, 10000, hostile::kValuesKind},
        {hostile::Categories::DeepLevels, 0, 1, hostile::kValuesKind},
        {hostile::Categories::BlanksOnly, 1, 1, {}},
    };
    ASSERT_EQ(std::size(cases), hostile::categoriesCases().size());
    for (const auto& c : cases) {
        SCOPED_TRACE(hostile::categoriesCases()[&c - cases].label);
        TempDir dir;
        hostile::writeSet(dir.path());
        hostile::writeCategories(dir.path(), c.kind);
        const QMap<QString, QByteArray> before = hostile::snapshot(dir.path());
        {
            MessageRecorder messages;
            BrowseWindow b(dir.path());
            if (c.boxes >= 0) {
                EXPECT_EQ(messages.shown().size(), c.boxes)
                    << messages.texts().join('\n').toStdString();
            }
            const QStringList leaves = leafTexts(control<QTreeWidget>(b.window(), "tv_tsList"));
            EXPECT_GE(leaves.size(), c.leaves);
            EXPECT_EQ(control<QListWidget>(b.window(), "chk_Search")->count(), leaves.size());
            // Any leaf can be clicked; the kind of the data shows its page.
            messages.clear();
            if (!leaves.isEmpty()) {
                b.clickLeaf(leaves.first());
                EXPECT_TRUE(control<QTreeWidget>(b.window(), "tv_tsList")->isEnabled());
            }
            if (!c.leaf.isEmpty()) {
                EXPECT_EQ(leaves.last(), c.leaf);
                b.clickLeaf(c.leaf);
                EXPECT_EQ(b.options(QStringLiteral("value1")).size(), valuesKindOptions());
                EXPECT_TRUE(messages.texts().isEmpty())
                    << messages.texts().join('\n').toStdString();
            }
        }
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
    }
}

// Compatibility rule files that are no text, no file, or far too long: start-up tells of
// them once at most, with the lines it skipped, and the list works without their rules.
TEST(HostileFiles, CompatibilityRuleFiles) {
    QByteArray binary;
    for (int i = 0; i < 4096; ++i) {
        binary.append(char((i * 151 + 7) % 256));
    }
    const QByteArray longLine =
        QByteArray(100000, 'x') + "\n" + QStringLiteral("怪值.品牌 = 怪值.品牌\n").toUtf8();
    const struct {
        const char* label;
        QByteArray bytes; // the file's bytes; none: a folder in its place
        bool isFolder;
    } cases[] = {
        {"binary", binary, false},
        {"a line of 100,000 characters", longLine, false},
        {"a folder", QByteArray(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        hostile::writeSet(dir.path());
        const QString compat = dir.path() + QStringLiteral("/compat.lst");
        if (c.isFolder) {
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("compat.lst")));
        } else {
            QFile file(compat);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const QMap<QString, QByteArray> before = hostile::snapshot(dir.path());
        {
            MessageRecorder messages;
            BrowseWindow b(dir.path());
            ASSERT_LE(messages.shown().size(), 1) << messages.texts().join('\n').toStdString();
            if (!messages.shown().isEmpty()) {
                EXPECT_TRUE(messages.shown()[0].text.startsWith(
                    QStringLiteral("兼容规则文件中有无法使用的行，已跳过：\ncompat.lst ")))
                    << messages.shown()[0].text.left(200).toStdString();
                // However the file looks, the box stays readable.
                EXPECT_LT(messages.shown()[0].text.size(), 1200);
                EXPECT_LE(messages.shown()[0].text.count(QLatin1Char('\n')), 12);
            }
            Tfrm_DispositionList& list =
                *control<Tfrm_DispositionList>(b.window(), "frm_DispositionList");
            list.AddItem(hostile::kValuesKind, QStringLiteral("<b>M</b>"));
            EXPECT_EQ(pagesync::evaluate(
                          *control<HtmlView>(list, "WB"),
                          QStringLiteral("return document.getElementById('list').rows.length;"))
                          .toInt(),
                      1);
            EXPECT_TRUE(list.compatWarningLines().isEmpty());
        }
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
    }
}

} // namespace
