// Browsing held to the configuration list on a kind of 100,000 products with 40
// parameters, each case against the same work without it, in the same run:
//  - a cascade step (a maker chosen in row 1, the models of the next row grouped) with the
//    counts of products on, and with only the products that fit a listed board;
//  - the first drop-down of the kind, with only the products that fit;
//  - the keyword search of the kind with its index ready (a maker's name, on one product in
//    twenty), keeping only the hits that fit.
#include "bench/support/BenchRatios.h"
#include "browse/CascadeStep.h"
#include "browse/FirstChoices.h"
#include "browse/KeywordSearch.h"
#include "browse/KindColumns.h"
#include "browse/ProductFit.h"
#include "browse/SearchIndex.h"
#include "browse/SearchIndexBuild.h"
#include "platform/db/ParamDb.h"
#include "tools/VdbWriter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The size of the generated data: rows of the kCpu table, columns per row counting the three named
// ones, and how many makers and sockets the rows cycle through.
constexpr int kProducts = 100000;
constexpr int kParameters = 40;
constexpr int kMakers = 20;
constexpr int kSockets = 12;

const QString kCpu = QStringLiteral("处理器");
const QString kBoard = QStringLiteral("主板");

// Makers repeat every kMakers rows: maker(5) and maker(25) are both 厂商5, so each maker is on 5,000
// of the 100,000 rows.
QString maker(int i) {
    return QStringLiteral("厂商%1").arg(i % kMakers);
}

// Built once, on the first call to setup(); the file stays in the temporary dir for the whole run,
// and every case reads the same tables, fit and index.
struct Setup {
    QTemporaryDir dir;
    ParamDb db;
    QStringList columns;
    ProductFit fit;
    std::shared_ptr<const SearchIndex> index;

    Setup() {
        const QString path = dir.filePath(QStringLiteral("velmora.vdb"));
        {
            VdbWriter writer(path);
            QStringList names = {"品牌", "型号", "接口类型"};
            for (int p = names.size(); p < kParameters; ++p) {
                names << QStringLiteral("参数%1").arg(p);
            }
            writer.createTable(kCpu, names);
            for (int i = 0; i < kProducts; ++i) {
                QStringList row = {maker(i), QStringLiteral("型号-%1").arg(i),
                                   QStringLiteral("LGA %1").arg(1000 + (i / 7) % kSockets)};
                for (int p = row.size(); p < kParameters; ++p) {
                    // Filler values vary by row and column; since 31 and 97 share no factor, each
                    // filler column takes all 97 remainders across the rows.
                    row << QStringLiteral("值%1-%2").arg(p).arg((i * 31 + p) % 97);
                }
                writer.insertRow(kCpu, i + 1, row);
            }
            writer.createTable(kBoard, {"品牌", "型号", "CPU插槽"});
            writer.insertRow(kBoard, 1, {"甲", "B1", "LGA 1003"});
            writer.finish();
        }
        db.setDatabasePath(path);
        columns = kindColumns(db, kCpu);
        // One rule linking the CPU's 接口类型 to the board's CPU插槽 with the Same relation.
        const QList<CompatRule> rules = {
            {kCpu, "接口类型", CompatRule::Relation::Same, kBoard, "CPU插槽", 1}};
        // The list holds one board, B1, whose CPU插槽 is LGA 1003; the rows with (i / 7) % 12 == 3
        // carry that socket, 8,337 of the 100,000.
        fit = ProductFit(kCpu, rules, {{kBoard, "B1", {{"CPU插槽", "LGA 1003"}}}});
        // stop stays false throughout; the index covers both tables and is built before any case
        // runs, so no case times its build.
        const std::atomic<bool> stop = false;
        index = std::make_shared<const SearchIndex>(*buildSearchIndex(db, {kCpu, kBoard}, stop));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// A filter page state with one caption per column after the first, every row left open except row
// 1, which holds maker(i).
FilterChoices makerChosen(int i) {
    FilterChoices page;
    for (const QString& column : setup().columns.mid(1)) {
        page.captions << column;
        page.values << std::nullopt;
    }
    page.values[0] = maker(i);
    return page;
}

// One body for three cases: counted asks for the product counts, and fitOnly passes the fit's
// condition in place of an empty BoundQuery; i moves on each iteration, so the maker cycles
// through all 20.
void cascadeStep(benchmark::State& state, bool counted, bool fitOnly) {
    Setup& s = setup();
    int i = 0;
    for (auto _ : state) {
        const CascadeResult step =
            cascadeStep(s.db, CascadeInput{kCpu, s.columns, makerChosen(i++), 1, DisplayNames(),
                                           fitOnly ? s.fit.condition() : BoundQuery(), counted});
        benchmark::DoNotOptimize(step.values.size());
    }
}

// Reads the choices of columns[1], the same column as row 1 of makerChosen, with or without the
// fit's condition.
void firstDropDown(benchmark::State& state, bool fitOnly) {
    Setup& s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            firstChoices(s.db, kCpu, s.columns[1], fitOnly ? s.fit.condition() : BoundQuery(),
                         false)
                .values.size());
    }
}

void search(benchmark::State& state, bool fitOnly) {
    Setup& s = setup();
    // Made once, outside the timed loop, sharing the prebuilt index, so the loop times only the
    // lookups; keepFitting, when asked for, holds the kCpu hits to s.fit.
    KeywordSearch search(s.db.databasePath(), DisplayNames(), s.index);
    if (fitOnly) {
        search.keepFitting({{kCpu, s.fit}});
    }
    qsizetype hits = 0;
    int i = 0;
    for (auto _ : state) {
        // hits keeps only the last iteration's count, which is reported as the counter after the
        // loop.
        hits = search.findInKind(kCpu, maker(i++))->size();
    }
    state.counters["hits"] = double(hits);
}

// The same settings for every case: wall-clock time, shown in milliseconds, each case run for at
// least 2 seconds.
void timed(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
}

// Registered during static initialization, so the cases exist before the bench main runs them;
// each reportRatio names a case and the plain run it is measured against.
const int registered = [] {
    timed(benchmark::RegisterBenchmark("CascadeStep/plain",
                                       [](benchmark::State& st) { cascadeStep(st, false, false); }));
    timed(benchmark::RegisterBenchmark("CascadeStep/counts",
                                       [](benchmark::State& st) { cascadeStep(st, true, false); }));
    timed(benchmark::RegisterBenchmark("CascadeStep/fit",
                                       [](benchmark::State& st) { cascadeStep(st, false, true); }));
    timed(benchmark::RegisterBenchmark("FirstDropDown/plain",
                                       [](benchmark::State& st) { firstDropDown(st, false); }));
    timed(benchmark::RegisterBenchmark("FirstDropDown/fit",
                                       [](benchmark::State& st) { firstDropDown(st, true); }));
    timed(benchmark::RegisterBenchmark("Search/plain",
                                       [](benchmark::State& st) { search(st, false); }));
    timed(benchmark::RegisterBenchmark("Search/fit", [](benchmark::State& st) { search(st, true); }));
    reportRatio("CascadeStep/counts", "CascadeStep/plain");
    reportRatio("CascadeStep/fit", "CascadeStep/plain");
    reportRatio("FirstDropDown/fit", "FirstDropDown/plain");
    reportRatio("Search/fit", "Search/plain");
    return 0;
}();

} // namespace
