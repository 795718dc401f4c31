// The installed command as a shop runs it: its exit status, its summary and messages,
// and a run killed half way through.
#include "tests/hostile/HostileData.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/tools/ImportSource.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct CommandRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs the installed program at PARVEX_IMPORT_PATH and waits up to 60 seconds. A timeout is
// recorded as a test failure, but the exit code and output are still returned.
CommandRun runImport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(PARVEX_IMPORT_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(ImportProcessTest, SaysWhatItDidAndWhatItRefused) {
    const TempDir dir;
    const QString good = writeSource(dir, QStringLiteral("good"),
                                     {{"显卡.csv", utf8("品牌,型号,备注\n甲,A1,\n乙,A2,\n")}});
    const QString data = dir.file(QStringLiteral("data"));
    const CommandRun imported = runImport({good, QStringLiteral("--out"), data});
    EXPECT_EQ(imported.exitCode, 0);
    // The summary goes to stdout and the warning to stderr. The 3 columns are the header's 品牌, 型号
    // and 备注, without id.
    EXPECT_EQ(imported.out, QStringLiteral("已导入到 %1：1 个种类，2 个产品，3 列，1 个警告。\n").arg(data));
    EXPECT_EQ(imported.err, QStringLiteral("警告：显卡.csv：“备注”列在每一行都是空的\n"));

    const QString bad = writeSource(dir, QStringLiteral("bad"), {{"显卡.csv", utf8("品牌,型号\n甲\n")}});
    const CommandRun refused = runImport({bad, QStringLiteral("--out"), dir.file(QStringLiteral("other"))});
    // A refused import exits with 1, prints nothing on stdout and names the target it left
    // untouched.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, QString());
    EXPECT_EQ(refused.err, QStringLiteral("错误：显卡.csv 第 2 行：有 1 个单元格，表头有 2 个\n"
                                          "没有导入：有 1 个错误，%1 未改动。\n")
                               .arg(dir.file(QStringLiteral("other"))));

    const QString second = writeSource(dir, QStringLiteral("second"), {{"显卡.csv", utf8("品牌,型号\n乙,A2\n丙,A3\n")}});
    const CommandRun updated = runImport({second, QStringLiteral("--update"), data});
    EXPECT_EQ(updated.exitCode, 0);
    // Each removed product is printed before the counts. A1 with id 1 is removed because the
    // second source holds only A2 and A3.
    EXPECT_EQ(updated.out, QStringLiteral("已删除：显卡 A1（编号 1）\n"
                                          "保留编号 1 个，新编号 1 个，删除 1 个。\n"
                                          "已导入到 %1：1 个种类，2 个产品，2 列，0 个警告。\n")
                               .arg(data));

    const CommandRun exported = runImport({QStringLiteral("--export"), data, dir.file(QStringLiteral("csv"))});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_EQ(exported.out, QStringLiteral("已导出到 %1：1 个种类，2 个产品。\n").arg(dir.file(QStringLiteral("csv"))));

    // Exit status 2 marks a wrong command line: no --out, or --update together with --replace.
    EXPECT_EQ(runImport({good}).exitCode, 2);
    EXPECT_EQ(runImport({good, QStringLiteral("--update"), data, QStringLiteral("--replace")}).exitCode, 2);
}

TEST(ImportProcessTest, AnImportKilledHalfWayLeavesTheDataSetAsItWas) {
    const TempDir dir;
    // The data set holds an old class.lst and a velmora.vdb whose bytes are not a database. Only
    // whether they stay the same is checked.
    const QString data = writeSource(dir, QStringLiteral("data"),
                                     {{"class.lst", gbkText("旧\r\n\t旧种类\r\n")}, {"velmora.vdb", "旧数据"}});
    const QMap<QString, QByteArray> before = hostile::snapshot(data);

    QProcess process;
    QByteArray err;
    QObject::connect(&process, &QProcess::readyReadStandardError,
                     [&] { err += process.readAllStandardError(); });
    process.start(QStringLiteral(PARVEX_IMPORT_PATH),
                  {writeLargeSource(dir), QStringLiteral("--out"), data, QStringLiteral("--replace")});
    // Waits until stderr shows the progress text or the process has ended, so the kill comes while
    // the import is working.
    ASSERT_TRUE(waitFor([&] { return err.contains("进度：已读") || process.state() == QProcess::NotRunning; },
                        60000));
    // If the run ended before printing progress, the test stops here and shows its stderr.
    ASSERT_EQ(process.state(), QProcess::Running) << err.toStdString();
    process.kill();
    ASSERT_TRUE(process.waitForFinished(10000));

    EXPECT_EQ(hostile::snapshot(data), before);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral(".bak")));

    // The next run takes away what the killed one left beside the data set.
    EXPECT_EQ(runImport({writeSource(dir, QStringLiteral("small"), {{"显卡.csv", utf8("品牌,型号\n甲,A1\n")}}),
                         QStringLiteral("--out"), data, QStringLiteral("--replace")})
                  .exitCode,
              0);
    // After a normal run, only the data folder and the two source folders remain beside each
    // other, so whatever the killed run left there is gone.
    EXPECT_EQ(entriesOf(dir.path()), QStringList({"data", "large", "small"}));
    EXPECT_EQ(entriesOf(data), QStringList({"class.lst", "velmora.vdb"}));
}

} // namespace
