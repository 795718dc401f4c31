// The import dialog with its real controls, running the real import program.
#include "main/ImportDataDialog.h"
#include "tests/support/Controls.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/ImportSource.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// These two statuses are the only ones finished() treats as the end of a run.
const QString kNotImported = QStringLiteral("没有导入：目标文件夹未改动。");
const QString kImported = QStringLiteral("导入完成。可以打开新数据（程序将重新启动）。");

// The fixture builds the dialog and shows it when constructed. Its open callback records each
// directory it is handed in `opened`, so the tests can see what the dialog asked to open.
class ImportDataDialogTest : public ::testing::Test {
protected:
    // By default the dialog runs the import program at the path given when the build was
    // configured. MissingToolTest passes a path that does not exist.
    explicit ImportDataDialogTest(const QString& tool = QStringLiteral(PARVEX_IMPORT_PATH))
        : dialog(nullptr, tool, [this](const QString& dir) { opened << dir; }) {
        dialog.show();
    }

    // Fills in the source, target and mode, then clicks Start as a user would. mode is the combo
    // box index: 0 by default, while the update test uses 2.
    void start(const QString& source, const QString& target, int mode = 0) {
        control<QLineEdit>(dialog, "edt_Source")->setText(source);
        control<QLineEdit>(dialog, "edt_Target")->setText(target);
        control<QComboBox>(dialog, "cbx_Mode")->setCurrentIndex(mode);
        QTest::mouseClick(control<QPushButton>(dialog, "btn_Start"), Qt::LeftButton);
    }
    QString status() const { return control<QLabel>(dialog, "lbl_Status")->text(); }
    // Progress texts such as "已读 …" do not count as finished.
    bool finished() const { return status() == kImported || status() == kNotImported; }
    QString messages() const { return control<QPlainTextEdit>(dialog, "mem_Messages")->toPlainText(); }

    TempDir dir;
    QStringList opened;
    // Declared after dir and opened, so both exist before the dialog and its callback are built.
    ImportDataDialog dialog;
};

TEST_F(ImportDataDialogTest, ImportsShowsTheSummaryAndOpensTheNewDataSet) {
    const QString source = writeSource(dir, QStringLiteral("src"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n乙,A2\n")}});
    const QString target = dir.file(QStringLiteral("data"));
    start(source, target);
    // Checked right after the click, while the run is still going: both buttons are disabled until
    // it ends.
    EXPECT_FALSE(control<QPushButton>(dialog, "btn_Start")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(dialog, "btn_Close")->isEnabled());
    ASSERT_TRUE(waitFor([&] { return finished(); }));
    EXPECT_EQ(status(), kImported);
    // One CSV gives 1 kind, its two data rows give 2 products, and its header gives 2 columns.
    EXPECT_EQ(messages(), QStringLiteral("已导入到 %1：1 个种类，2 个产品，2 列，0 个警告。").arg(target));
    EXPECT_TRUE(control<QPushButton>(dialog, "btn_Start")->isEnabled());

    // Open hands the target directory to the callback exactly once.
    QTest::mouseClick(control<QPushButton>(dialog, "btn_Open"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({target}));
}

TEST_F(ImportDataDialogTest, ARefusedSourceShowsItsFaultsAndOffersNothingToOpen) {
    const QString source = writeSource(dir, QStringLiteral("src"), {{"显卡.csv", utf8("品牌,名称\n甲,A1\n")}});
    start(source, dir.file(QStringLiteral("data")));
    ASSERT_TRUE(waitFor([&] { return finished(); }));
    EXPECT_EQ(status(), kNotImported);
    EXPECT_EQ(messages(), QStringLiteral("错误：显卡.csv 第 1 行：表头中没有“型号”\n"
                                         "没有导入：有 1 个错误，%1 未改动。")
                              .arg(dir.file(QStringLiteral("data"))));
    EXPECT_FALSE(control<QPushButton>(dialog, "btn_Open")->isEnabled());
}

// The second source drops A1. Imported with mode 2 into the same target, the log names A1 with its
// id 1, then counts 1 id kept (A2), 0 new and 1 deleted.
TEST_F(ImportDataDialogTest, AnUpdateListsTheRemovedProducts) {
    const QString first = writeSource(dir, QStringLiteral("first"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n乙,A2\n")}});
    const QString target = dir.file(QStringLiteral("data"));
    start(first, target);
    ASSERT_TRUE(waitFor([&] { return finished(); }));
    const QString second = writeSource(dir, QStringLiteral("second"), {{"显卡.csv", utf8("品牌,型号\n乙,A2\n")}});
    start(second, target, 2);
    // The status already reads kImported from the first run, so finished() alone would hold at
    // once. Waiting for new messages as well ensures the second run has ended.
    ASSERT_TRUE(waitFor([&] { return finished() && !messages().isEmpty(); }));
    EXPECT_EQ(status(), kImported);
    EXPECT_EQ(messages(), QStringLiteral("已删除：显卡 A1（编号 1）\n"
                                         "保留编号 1 个，新编号 0 个，删除 1 个。\n"
                                         "已导入到 %1：1 个种类，1 个产品，2 列，0 个警告。")
                              .arg(target));
}

TEST_F(ImportDataDialogTest, ShowsTheProgressOfALargeSource) {
    start(writeLargeSource(dir), dir.file(QStringLiteral("data")));
    // A fast machine might finish before any progress is shown, so the wait also stops on
    // finished(). The next line then reports which status was seen.
    ASSERT_TRUE(waitFor([&] { return status().startsWith(QStringLiteral("已读 ")) || finished(); }, 60000));
    EXPECT_TRUE(status().startsWith(QStringLiteral("已读 "))) << status().toStdString();
    EXPECT_GT(control<QProgressBar>(dialog, "prg_Import")->value(), 0);
    ASSERT_TRUE(waitFor([&] { return finished(); }, 120000));
    EXPECT_EQ(status(), kImported);
}

class MissingToolTest : public ImportDataDialogTest {
protected:
    MissingToolTest() : ImportDataDialogTest(QStringLiteral("/nonexistent/parvex-import")) {}
};

TEST_F(MissingToolTest, SaysThatTheImportCouldNotRun) {
    // The directory is only there to fill in the fields; the run fails before any import, because
    // the tool cannot be started.
    start(dir.path(), dir.file(QStringLiteral("data")));
    ASSERT_TRUE(waitFor([&] { return finished(); }));
    EXPECT_TRUE(messages().startsWith(QStringLiteral("无法运行导入程序 /nonexistent/parvex-import（")))
        << messages().toStdString();
    // After the failed start, Start is enabled again, so the user can retry.
    EXPECT_TRUE(control<QPushButton>(dialog, "btn_Start")->isEnabled());
}

} // namespace
