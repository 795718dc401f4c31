// The program as the package installs it, unpacked into a temporary root and started for
// real (offscreen) with a probe that reports its message boxes and its category tree:
// start-up on the shipped sample, the command line, and the search for the data folder.
#include "app/DataFolder.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

// Texts in failure reports, readable.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The unpacked package and the probe, named by the test's environment.
QString packageRoot() {
    // The variable is empty when the test's environment does not set it, so tests assert on it
    // before starting anything.
    return qEnvironmentVariable("PARVEX_PACKAGE_ROOT");
}

// This is the path of the library preloaded through LD_PRELOAD in `runProgram`.
QString probe() {
    return qEnvironmentVariable("PARVEX_STARTUP_PROBE");
}

struct ProgramRun {
    // The exit code stays -1 when the program did not end or crashed, so any check for 0 fails.
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Runs `program` with the probe loaded, offscreen, with `env` added to the environment,
// and waits (bounded) until it has ended.
ProgramRun runProgram(const QString& program, const QStringList& args,
                      const QProcessEnvironment& env, const QString& workDir = QString()) {
    // The run starts from the whole system environment; `env` is inserted last so that its values
    // override same-named ones, including the two set just above.
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    all.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    all.insert(QStringLiteral("LD_PRELOAD"), probe());
    all.insert(env);
    QProcess process;
    process.setProcessEnvironment(all);
    if (!workDir.isEmpty()) {
        process.setWorkingDirectory(workDir);
    }
    process.start(program, args);
    ProgramRun run;
    // The bound is two minutes, while the probe itself ends a program with no main window after a
    // minute with status 3, so this only catches a program the probe could not end.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "the program did not end: " << program.toStdString();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput())
                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// A small data set whose category tree names it: one group `name` with one kind.
void writeDataSet(const QString& dir, const QString& name) {
    // A failed ASSERT only leaves this helper, so the calling test carries on and fails on its own
    // checks.
    ASSERT_TRUE(QDir().mkpath(dir));
    // A data set is both files: class.lst with the group and one tab-indented kind, and
    // velmora.vdb with that kind's table holding one row (id 1, brand 甲).
    writeCategoryFile(dir + QStringLiteral("/class.lst"), {name, QStringLiteral("\t显卡")});
    VdbWriter db(dir + QStringLiteral("/velmora.vdb"));
    db.createTable(QStringLiteral("显卡"), {QStringLiteral("品牌")});
    db.insertRow(QStringLiteral("显卡"), 1, {QStringLiteral("甲")});
    db.finish();
}

// These are the lines the probe prints for such a set: the group at depth 0, and the kind indented
// two spaces.
QStringList treeOf(const QString& group) {
    return {QStringLiteral("tree:"), group, QStringLiteral("  显卡")};
}

TEST(InstalledProgram, StartsOnTheSampleItShipsWith) {
    ASSERT_FALSE(packageRoot().isEmpty());
    TempDir home;
    QProcessEnvironment env;
    // XDG folders inside a temporary home keep the machine's own user data and state out of the
    // run.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("xdg")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.file(QStringLiteral("state")));
    const ProgramRun run = runProgram(
        packageRoot() + QStringLiteral("/usr/bin/parvex"),
        {QStringLiteral("--data"), packageRoot() + QStringLiteral("/usr/share/parvex")}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              QStringList(
                  {QStringLiteral("tree:"), QStringLiteral("电脑配件"), QStringLiteral("  处理器"),
                   QStringLiteral("  主板"), QStringLiteral("  内存"), QStringLiteral("  硬盘"),
                   QStringLiteral("  固态硬盘"), QStringLiteral("  显卡"), QStringLiteral("  机箱"),
                   QStringLiteral("  电源"), QStringLiteral("外部设备"), QStringLiteral("  显示器"),
                   QStringLiteral("  键盘"), QStringLiteral("  鼠标"), QStringLiteral("网络设备"),
                   QStringLiteral("  路由器"), QStringLiteral("  交换机"), QStringLiteral("整机"),
                   QStringLiteral("  笔记本")}))
        << run.err.toStdString();
}

TEST(InstalledProgram, AnswersHelpAndVersionWithoutADisplay) {
    const struct {
        const char* option;
        const char* expected;
    } cases[] = {{"--version", "2010Parvex 1.0.0"}, {"--help", "--data <目录>"}};
    for (const auto& c : cases) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With no display, no platform and no probe, passing shows these options are answered
        // before any window is needed.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LD_PRELOAD"}) {
            env.remove(QString::fromLatin1(name));
        }
        process.setProcessEnvironment(env);
        process.start(packageRoot() + QStringLiteral("/usr/bin/parvex"),
                      {QString::fromLatin1(c.option)});
        ASSERT_TRUE(process.waitForFinished(60000)) << c.option;
        EXPECT_EQ(process.exitCode(), 0) << c.option;
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput())
                        .contains(QString::fromUtf8(c.expected)))
            << c.option;
    }
}

// A copy of the installed program in a folder of its own, the user's data folder and a
// folder for --data, each holding a data set or not.
class DataSearch : public ::testing::Test {
protected:
    // The program and fonts.conf are copied out of usr/lib/parvex so that the program's own folder
    // is one the test can fill with data.
    void SetUp() override {
        ASSERT_FALSE(packageRoot().isEmpty());
        ASSERT_TRUE(QDir().mkpath(programDir()));
        for (const char* file : {"parvex", "fonts.conf"}) {
            const QString name = QString::fromLatin1(file);
            ASSERT_TRUE(QFile::copy(packageRoot() + QStringLiteral("/usr/lib/parvex/") + name,
                                    programDir() + QLatin1Char('/') + name));
        }
        env_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.file(QStringLiteral("xdg")));
        env_.insert(QStringLiteral("XDG_STATE_HOME"), dir_.file(QStringLiteral("state")));
        env_.insert(QStringLiteral("HOME"), dir_.file(QStringLiteral("home")));
    }

    QString programDir() const { return dir_.file(QStringLiteral("program")); }
    // This lies under XDG_DATA_HOME as set in SetUp, i.e. where the program looks for user data.
    QString userDir() const { return dir_.file(QStringLiteral("xdg/parvex")); }
    QString namedDir() const { return dir_.file(QStringLiteral("named")); }

    ProgramRun start(const QStringList& args) {
        // The working folder is `dir_`, so a relative --data "named" names `namedDir()`.
        return runProgram(programDir() + QStringLiteral("/parvex"), args, env_, dir_.path());
    }

    TempDir dir_;
    QProcessEnvironment env_;
};

TEST_F(DataSearch, FirstPlaceHoldingBothFilesWins) {
    // These are bit flags, combined in `holding` to say which places hold a data set.
    enum Place { Named = 1, Program = 2, User = 4 };
    const struct {
        const char* name;
        int holding;        // the places that hold a data set
        bool named;         // --data is given
        const char* named_; // as given: absolute or relative to the working folder
        const char* group;  // the group of the data set expected in the tree
        bool warns;         // standard error says that the named folder holds no data
    } cases[] = {
        {"named before all", Named | Program | User, true, "", "命令行", false},
        {"named, relative to the working folder", Named | Program, true, "named", "命令行", false},
        {"named but empty: the program's folder", Program | User, true, "", "程序目录", true},
        {"program before user", Program | User, false, "", "程序目录", false},
        {"user when the program's folder has none", User, false, "", "用户目录", false},
        {"named but empty, no program data: user", User, true, "", "用户目录", true},
    };
    // Example: in "named but empty: the program's folder" (Program | User), --data names an empty
    // folder, so the tree shows 程序目录 and standard error warns.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& dir : {namedDir(), userDir()}) {
            // Each case starts from nothing: the named and user folders are removed and the
            // program folder loses its two data files.
            QDir(dir).removeRecursively();
        }
        QFile::remove(programDir() + QStringLiteral("/class.lst"));
        QFile::remove(programDir() + QStringLiteral("/velmora.vdb"));
        // The named folder is made again empty, so a --data pointing there exists but holds no
        // data unless the case fills it.
        QDir().mkpath(namedDir());
        if (c.holding & Named) {
            writeDataSet(namedDir(), QStringLiteral("命令行"));
        }
        if (c.holding & Program) {
            writeDataSet(programDir(), QStringLiteral("程序目录"));
        }
        if (c.holding & User) {
            writeDataSet(userDir(), QStringLiteral("用户目录"));
        }
        QStringList args;
        if (c.named) {
            args << QStringLiteral("--data")
                 << (*c.named_ != '\0' ? QString::fromUtf8(c.named_) : namedDir());
        }
        const ProgramRun run = start(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, treeOf(QString::fromUtf8(c.group)))
            << run.out.join('\n').toStdString() << "\n"
            << run.err.toStdString();
        EXPECT_EQ(
            run.err.contains(namedDir() + QStringLiteral(" holds no class.lst and velmora.vdb")),
            c.warns)
            << run.err.toStdString();
    }
}

// The named folder keeps only class.lst and the program folder holds only class.lst, so both are
// passed over and the user folder, the one with both files, wins.
TEST_F(DataSearch, HalfADataSetIsNoDataSet) {
    writeDataSet(userDir(), QStringLiteral("用户目录"));
    writeDataSet(namedDir(), QStringLiteral("命令行"));
    QFile::remove(namedDir() + QStringLiteral("/velmora.vdb"));
    writeCategoryFile(programDir() + QStringLiteral("/class.lst"), {QStringLiteral("程序目录")});
    const ProgramRun run = start({QStringLiteral("--data"), namedDir()});
    EXPECT_EQ(run.out, treeOf(QStringLiteral("用户目录"))) << run.err.toStdString();
}

TEST_F(DataSearch, WithoutDataSaysSoAndNamesEveryPlaceLookedIn) {
    // A system folder holding data would be found last and turn this run into a success.
    if (datafolder::holdsData(QStringLiteral("/usr/share/parvex"))) {
        GTEST_SKIP() << "the package is installed on this machine: /usr/share/parvex holds data";
    }
    // Here the named folder is empty, the program folder holds only the copied files, and the user
    // folder does not exist.
    const ProgramRun run = start({QStringLiteral("--data"), namedDir()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The probe closes two message boxes, then sees a tree holding only its placeholder item.
    EXPECT_EQ(run.out, QStringList({QStringLiteral("message: 数据库打开失败！"),
                                    QStringLiteral("message: 无法打开分类文件“") + namedDir() +
                                        // The system's reason in Qt's Chinese texts.
                                        QStringLiteral("/class.lst”：此文件或目录不存在"),
                                    QStringLiteral("tree:"), QStringLiteral("正在初始化列表...")}));
    // Standard error lists every place in search order: named, program, user, system.
    EXPECT_TRUE(run.err.contains(QStringLiteral("looked in:\n  ") + namedDir() +
                                 QStringLiteral("\n  ") + programDir() + QStringLiteral("\n  ") +
                                 userDir() + QStringLiteral("\n  /usr/share/parvex\n")))
        << run.err.toStdString();
}

// The system's folder cannot be filled by a test; its place in the order is checked on
// the list of places.
TEST(DataPlaces, TheSystemFolderComesLast) {
    EXPECT_EQ(datafolder::systemDataFolder(), QStringLiteral("/usr/share/parvex"));
    TempDir dir;
    const QString program = dir.file(QStringLiteral("program"));
    const QString user = dir.file(QStringLiteral("user"));
    const QString system = dir.file(QStringLiteral("system"));
    writeDataSet(system, QStringLiteral("系统"));
    writeDataSet(user, QStringLiteral("用户目录"));
    // The user folder keeps only velmora.vdb, and the program folder never exists.
    QFile::remove(user + QStringLiteral("/class.lst"));
    // An empty named folder adds no place, leaving program, user, system.
    const QStringList places = datafolder::placesToLook(QString(), program, user, system);
    EXPECT_EQ(places, QStringList({program, user, system}));
    const datafolder::Search found = datafolder::search(places);
    // The system folder is the only one with both files, and `looked` still records every place
    // tried.
    EXPECT_EQ(found.found, system);
    EXPECT_EQ(found.looked, places);
}

} // namespace
