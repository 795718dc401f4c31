// The list kept for a crash, with real processes: a program holding a quote killed with
// SIGKILL, started again; a normal end; a declined offer; a damaged file; two programs at
// once.
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Runs the recovery probe as a process of its own, with its XDG state, config and data folders in
// a temporary home, and checks what it prints and which list files it leaves in the "parvex" state
// folder. startFilled starts a probe that holds a quote and waits for its "ready" line; a SIGKILL
// then leaves that quote's file behind, and run starts a later probe whose arguments give the
// command and, for "start", the answer to kQuestion. A later run that finds a list to offer prints
// kQuestion as its first line; when it finds none, that first line is empty.
const QString kQuestion = QStringLiteral("上次运行意外结束，是否恢复当时的配置单？");

class ListRecoveryRun : public ::testing::Test {
protected:
    // The folder the probe keeps its list files in, under the temporary XDG_STATE_HOME that
    // startProbe sets.
    QString state() const { return home_.file(QStringLiteral("parvex")); }

    void startProbe(QProcess& probe, const QStringList& arguments) const {
        // Each probe sees only the temporary home for state, config and data, so a test starts
        // from an empty state folder and never reads the user's own files.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_STATE_HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.file(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home_.file(QStringLiteral("data")));
        probe.setProcessEnvironment(env);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.start(QStringLiteral(RECOVERY_PROBE_PATH), arguments);
        ASSERT_TRUE(probe.waitForStarted(30000));
    }
    // A probe holding a quote, until it is killed.
    void startFilled(QProcess& probe) const {
        startProbe(probe, {QStringLiteral("fill")});
        // Reads until the first line end. The list file is checked only after this line, so the
        // "ready " line must come once the quote is in place; if nothing arrives for 60 s the loop
        // ends and the assertion shows what was read and the probe's standard error.
        QByteArray out;
        while (!out.contains('\n') && probe.waitForReadyRead(60000)) {
            out += probe.readAllStandardOutput();
        }
        ASSERT_TRUE(out.startsWith("ready ")) << out.toStdString() << probe.readAllStandardError().toStdString();
    }
    // Runs the probe to its end: its standard output.
    QByteArray run(const QStringList& arguments) const {
        QProcess probe;
        startProbe(probe, arguments);
        EXPECT_TRUE(probe.waitForFinished(60000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return probe.readAllStandardOutput();
    }
    // Every file named list-*, sorted by name, so ".damaged" copies count too; it is empty only
    // when nothing at all is left behind.
    QStringList kept() const {
        return QDir(state()).entryList({QStringLiteral("list-*")}, QDir::Files, QDir::Name);
    }
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        // Gives an empty array when the file cannot be opened, so a missing file fails the
        // comparisons instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempDir home_;
};

TEST_F(ListRecoveryRun, AKilledProgramsQuoteComesBackByteForByte) {
    QProcess filled;
    startFilled(filled);
    // One probe holding a quote leaves exactly one list file.
    const QStringList files = QDir(state()).entryList({QStringLiteral("list-*.pvxlist")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QByteArray left = readAll(QDir(state()).filePath(files[0]));
    ASSERT_TRUE(left.contains("XR5-2110 <b>")) << left.toStdString();
    ::kill(pid_t(filled.processId()), SIGKILL);
    ASSERT_TRUE(filled.waitForFinished(30000));

    const QByteArray out = run({QStringLiteral("start"), QStringLiteral("yes")});
    const qsizetype second = out.indexOf('\n', out.indexOf('\n') + 1) + 1;
    EXPECT_EQ(QString::fromUtf8(out.left(second)), kQuestion + QStringLiteral("\nrestored quote\n"));
    EXPECT_EQ(out.mid(second), left);
    // Restored, then ended normally: nothing is left to recover.
    EXPECT_TRUE(kept().isEmpty()) << kept().join(' ').toStdString();
    // The list was taken up and the restoring run ended normally, so the next start finds nothing:
    // an empty first line and then "empty", seven bytes in all.
    EXPECT_EQ(run({QStringLiteral("start"), QStringLiteral("yes")}).left(7), QByteArray("\nempty\n"));
}

TEST_F(ListRecoveryRun, ANormalEndLeavesNothingAndNoForgets) {
    // A run that ends through "quit" removes its own list file.
    run({QStringLiteral("quit")});
    EXPECT_TRUE(kept().isEmpty()) << kept().join(' ').toStdString();

    QProcess filled;
    startFilled(filled);
    ::kill(pid_t(filled.processId()), SIGKILL);
    ASSERT_TRUE(filled.waitForFinished(30000));
    // Answering "no" discards the left list: the question is printed, the run starts empty, and
    // the file is gone instead of being offered again.
    const QByteArray declined = run({QStringLiteral("start"), QStringLiteral("no")});
    EXPECT_TRUE(declined.startsWith((kQuestion + QStringLiteral("\nempty\n")).toUtf8()))
        << declined.toStdString();
    EXPECT_TRUE(kept().isEmpty()) << kept().join(' ').toStdString();
}

TEST_F(ListRecoveryRun, ADamagedFileIsSetAsideNeverLoadedHalf) {
    // A fresh home has no state folder yet, so it is made before the file is written into it.
    QDir().mkpath(state());
    const QString damaged = QDir(state()).filePath(QStringLiteral("list-999999.pvxlist"));
    // A list cut off inside its items array, so it cannot be parsed as a whole.
    const QByteArray cut = "{\n    \"customer\": \"\",\n    \"format\": \"parvex-list\",\n    \"items\": [\n";
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();
    const QByteArray out = run({QStringLiteral("start"), QStringLiteral("yes")});
    // Instead of the question, the run names the damaged file with ".damaged" added and then
    // starts empty.
    EXPECT_TRUE(out.startsWith(QStringLiteral("上次运行留下的配置单无法恢复（配置单文件已损坏：文件不完整），已另存为 %1.damaged\nempty\n")
                                   .arg(damaged)
                                   .toUtf8()))
        << out.toStdString();
    // The renamed copy holds the cut bytes unchanged, and it is the only file left.
    EXPECT_EQ(readAll(damaged + QStringLiteral(".damaged")), cut);
    EXPECT_EQ(kept(), QStringList{"list-999999.pvxlist.damaged"});
}

TEST_F(ListRecoveryRun, TwoProgramsAtOnceKeepTheirOwn) {
    QProcess first;
    startFilled(first);
    // The first still runs: its list is not another run's to take.
    const QByteArray second = run({QStringLiteral("start"), QStringLiteral("yes")});
    // While its owner still runs, the list is not offered: the first line is empty, and the first
    // probe's file stays where it was.
    EXPECT_TRUE(second.startsWith("\nempty\n")) << second.toStdString();
    EXPECT_EQ(QDir(state()).entryList({QStringLiteral("list-*.pvxlist")}, QDir::Files).size(), 1);
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(30000));
}

} // namespace
