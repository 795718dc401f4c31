// The catalogue import of the 2,000,000-product sample (200 kinds of 10,000 products with
// 40 parameters) written back as CSV files, against the sqlite3 shell's own ".import" of
// the same files into plain tables, in the same run: both are processes of their own,
// timed from start to exit; their peak resident memory is the kernel's high-water mark of
// the program (VmHWM), read every 20 ms while it runs (the kernel's figure at the end,
// wait4's ru_maxrss, would count the bench's own memory that the spawned child started
// with). The shell writes with the journal and syncing off, as the import does.
// The data takes a while to make; PARVEX_IMPORT_CSV may name a folder that holds the
// export already (parvex-import --export of make_sample_data --kinds 200 --products 10000
// --params 40), PARVEX_IMPORT_SIZE=kinds,products,params makes a set of another size.
#include "tools/CatalogueExport.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <memory>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

// A finished process: its exit status and its peak resident memory.
struct Finished {
    int status = -1;
    double peakMb = 0;
};

// The peak resident memory in a /proc/PID/status file, 0 when it cannot be read.
double highWaterMb(const QString& statusFile) {
    QFile f(statusFile);
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0; // kB
        }
    }
    return 0;
}

// Runs `program` with `arguments`, its standard input read from `input` (when given) and
// its output thrown away, and waits for its end.
Finished run(const QString& program, const QStringList& arguments, const QString& input = {}) {
    std::vector<QByteArray> bytes = {program.toLocal8Bit()};
    for (const QString& a : arguments) {
        bytes.push_back(a.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& b : bytes) {
        argv.push_back(b.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray in = input.isEmpty() ? QByteArray("/dev/null") : input.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, 0, in.constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program.toStdString());
    }
    Finished finished;
    const QString status = QStringLiteral("/proc/%1/status").arg(pid);
    while (true) {
        finished.peakMb = std::max(finished.peakMb, highWaterMb(status));
        const pid_t done = waitpid(pid, &finished.status, WNOHANG);
        if (done == pid) {
            return finished;
        }
        if (done < 0) {
            throw std::runtime_error("lost " + program.toStdString());
        }
        usleep(20000);
    }
}

CatalogueOptions sizeOfSet() {
    const QList<QByteArray> parts = qgetenv("PARVEX_IMPORT_SIZE").split(',');
    if (parts.size() == 3) {
        return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    }
    return {200, 10000, 40};
}

// The CSV files of the sample, made once for the run.
class CsvSet {
public:
    CsvSet() {
        const QByteArray given = qgetenv("PARVEX_IMPORT_CSV");
        if (!given.isEmpty()) {
            csv_ = QString::fromLocal8Bit(given);
        } else {
            const QString data = work_.filePath(QStringLiteral("data"));
            csv_ = work_.filePath(QStringLiteral("csv"));
            writeSampleData(SampleCatalogue(sizeOfSet()), data);
            exportCatalogue(data, csv_);
        }
        files_ = QDir(csv_).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }
    QString folder() const { return csv_; }
    QString work() const { return work_.path(); }
    // The shell's script: one plain table per file, named t0, t1, ...
    QString shellScript() const {
        const QString path = work_.filePath(QStringLiteral("import.sql"));
        QByteArray script = "PRAGMA journal_mode=OFF;\nPRAGMA synchronous=OFF;\n.mode csv\n";
        for (qsizetype i = 0; i < files_.size(); ++i) {
            script += ".import '" + QDir(csv_).filePath(files_[i]).toUtf8() + "' t" + QByteArray::number(i) + "\n";
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size()) {
            throw std::runtime_error("cannot write the shell's script");
        }
        return path;
    }

private:
    QTemporaryDir work_;
    QString csv_;
    QStringList files_;
};

CsvSet& csvSet() {
    static CsvSet set;
    return set;
}

void setCounters(benchmark::State& state, const Finished& finished) {
    if (!WIFEXITED(finished.status) || WEXITSTATUS(finished.status) != 0) {
        state.SkipWithError("the process failed");
    }
    state.counters["peak_MB"] = finished.peakMb;
}

void shellImport(benchmark::State& state) {
    const CsvSet& set = csvSet();
    const QString script = set.shellScript();
    const QString db = QDir(set.work()).filePath(QStringLiteral("shell.db"));
    Finished finished;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(db);
        state.ResumeTiming();
        finished = run(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db}, script);
    }
    setCounters(state, finished);
}

void parvexImport(benchmark::State& state) {
    const CsvSet& set = csvSet();
    const QString out = QDir(set.work()).filePath(QStringLiteral("imported"));
    Finished finished;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(out).removeRecursively();
        state.ResumeTiming();
        finished = run(QStringLiteral(PARVEX_IMPORT_PATH), {set.folder(), QStringLiteral("--out"), out});
    }
    setCounters(state, finished);
}

void once(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

const bool registered = [] {
    once(benchmark::RegisterBenchmark("CsvImport/bare", shellImport));
    once(benchmark::RegisterBenchmark("CsvImport/parvex-import", parvexImport));
    return true;
}();

} // namespace
