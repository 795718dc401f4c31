// The keyword search of the search centre over 200 kinds of 10,000 products with 40
// parameters, all kinds checked, with the index of the file ready: the whole "立即检索"
// (btn_SearchClick, keyword in, tree shown), against the bare engines doing the same work
// in the same run:
//  - "SQL LIKE": the same statements through the sqlite3 C API with SQLite's own LIKE,
//    every row stepped (for the words on many products, also filling a plain QTreeWidget
//    with the same nodes in one pass);
//  - "memory scan": one single-threaded memmem pass over the text of every cell, held in
//    memory;
//  - "distinct-text scan": one memmem pass over the index's distinct texts, the floor of a
//    keyword search through the index, against which "index search" measures the search
//    itself: every kind searched through the index on the bench's thread, without the
//    window.
// Words: a model's rare word (a handful of hits), a Chinese word on about one product in a
// hundred, a word on about 100,000 products, a word on every product. Besides: building
// the index against one read of every row through the sqlite3 API, loading it from the
// cache, and its size in memory against the cells' text.
// The data set takes a while to write; PARVEX_SEARCH_DATA may name a folder that holds it
// already (make_sample_data --kinds 200 --products 10000 --params 40);
// PARVEX_SEARCH_SIZE=kinds,products,params writes one of another size.
#include "bench/support/BenchRatios.h"
#include "bench/support/FailingBoxes.h"
#include "browse/KeywordQuery.h"
#include "browse/KeywordSearch.h"
#include "browse/KindGroups.h"
#include "browse/SearchIndexBuild.h"
#include "browse/SearchIndexLoad.h"
#include "fieldnames/FieldNameImpl.h"
#include "main/CategoryTreeWidget.h"
#include "main/params_Unit.h"
#include "main/SearchCentre.h"
#include "main/SearchIndexKeeper.h"
#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"
#include "tests/support/Controls.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"
#include "widgets/LinkLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTreeView>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// The keywords, and about how many products hold each (of 2,000,000).
const QString kRareModel = QStringLiteral("RS-2460K"); // one
const QString kChinese = QStringLiteral("星核");       // about 21,600
const QString kMany = QStringLiteral("晶铠");          // about 115,000
const QString kEvery = QStringLiteral("-");            // every product (each model has one)

// One kind's statement, as the search makes it, with what the bare tree needs.
struct KindStatement {
    QString kind;
    QString group;
    QByteArray sql;
    // "Name：" of each searched column, for the tooltips.
    QStringList hitCaptions;
};

struct Setup {
    QTemporaryDir temp;
    QTemporaryDir cacheHome;
    QString dir;
    QStringList kinds;
    // The text of every cell, each ended by a zero byte, for the memory scan.
    std::string cellText;
    qint64 cells = 0;
    // Deleted by the bench main with the other top-level widgets, or else here.
    QPointer<Tfrm_ts> window;
    QPointer<QTreeWidget> bareTree = new QTreeWidget;
    sqlite3* bare = nullptr;
    // The catalogue's columns and their display names, read as the program reads them.
    ParamDb catalogue;
    IFieldNamePtr names = TFieldNameImpl::create();

    Setup() {
        dir = qEnvironmentVariable("PARVEX_SEARCH_DATA");
        if (dir.isEmpty()) {
            dir = temp.path();
            const QStringList size =
                qEnvironmentVariable("PARVEX_SEARCH_SIZE", "200,10000,40").split(QLatin1Char(','));
            writeSampleData(
                SampleCatalogue(CatalogueOptions{size.value(0).toInt(), size.value(1).toInt(),
                                                 size.value(2).toInt()}),
                dir);
        }
        // The index's cache goes to a folder of the run's own.
        qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
        kinds = leafTexts(
            buildCategoryTree(readCategoryFile(QDir(dir).filePath(QStringLiteral("class.lst")))));
        kinds.removeDuplicates();
        catalogue.setDatabasePath(QDir(dir).filePath(QStringLiteral("velmora.vdb")));
        MainWindowOptions options;
        options.searchIndex = true;
        window = new Tfrm_ts(dir, failingBoxes(), options);
        window->resize(1024, 768);
        window->show();
        control<QToolBox>(*window, "RzGroupBar1")->setCurrentIndex(1);
        // The searches are measured with the index ready.
        const auto* keeper =
            window->findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"));
        while (keeper != nullptr && !keeper->isReady()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        // Without the program's `like`: SQLite's own.
        if (sqlite3_open_v2(QDir(dir).filePath(QStringLiteral("velmora.vdb")).toUtf8().constData(),
                            &bare, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("the bare connection did not open");
        }
        bareTree->resize(300, 600);
        bareTree->setHeaderHidden(true);
        bareTree->show();
    }
    ~Setup() {
        sqlite3_close(bare);
        delete bareTree;
        delete window;
    }

    // The statements the search runs for `keyword`, in scope order.
    QList<KindStatement> statements(const QString& keyword) {
        const CategoryTree categories =
            buildCategoryTree(readCategoryFile(QDir(dir).filePath(QStringLiteral("class.lst"))));
        const KindGroups groups(categories);
        QList<KindStatement> list;
        for (const QString& kind : leafTexts(categories)) {
            QStringList columns;
            catalogue.GetColumnNames(kind, columns);
            columns.removeFirst();
            KindStatement s{kind,
                            groups.FindKindGroup(kind),
                            gbk::encode(keywordQuery(kind, columns, keyword).sql),
                            {}};
            for (const QString& column : columns) {
                s.hitCaptions << names->ToDisplayName(column) + QStringLiteral("：");
            }
            list << s;
        }
        return list;
    }

    // Reads every row of every kind through the sqlite3 API, each cell's text asked for;
    // `cell` sees each cell's bytes (null for NULL).
    template <typename Cell> void readEveryRow(Cell&& cell) {
        for (const QString& kind : kinds) {
            const QByteArray sql = "SELECT * FROM \"" + gbk::encode(kind) + "\"";
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(bare, sql.constData(), int(sql.size()), &stmt, nullptr) !=
                SQLITE_OK) {
                continue;
            }
            const int columns = sqlite3_column_count(stmt);
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 1; c < columns; ++c) {
                    cell(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                         sqlite3_column_bytes(stmt, c));
                }
            }
            sqlite3_finalize(stmt);
        }
    }

    const std::string& allCellText() {
        if (cellText.empty()) {
            readEveryRow([this](const char* text, int size) {
                if (text != nullptr) {
                    cellText.append(text, std::size_t(size));
                    cellText.push_back('\0');
                    ++cells;
                }
            });
        }
        return cellText;
    }

    // The window with the first kind of the results open and scrolled half way down,
    // written to `file`.
    void screenshot(const QString& file) {
        auto* tree = control<QTreeView>(*window, "tv_Search");
        const QModelIndex kind = tree->model()->index(0, 0, tree->model()->index(0, 0));
        tree->setCurrentIndex(kind);
        const QModelIndex middle = tree->model()->index(tree->model()->rowCount(kind) / 2, 0, kind);
        tree->setCurrentIndex(middle);
        tree->scrollTo(middle, QAbstractItemView::PositionAtCenter);
        QCoreApplication::processEvents();
        window->grab().save(file);
    }

    int programHits() const {
        int hits = 0;
        const QAbstractItemModel& tree = *control<QTreeView>(*window, "tv_Search")->model();
        for (int g = 0; g < tree.rowCount(); ++g) {
            const QModelIndex group = tree.index(g, 0);
            for (int k = 0; k < tree.rowCount(group); ++k) {
                hits += tree.rowCount(tree.index(k, 0, group));
            }
        }
        return hits;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

QString decoded(sqlite3_stmt* stmt, int column) {
    return gbk::decode(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                       sqlite3_column_bytes(stmt, column));
}

// Runs one statement on the bare connection with the keyword bound; `row` sees each row.
template <typename Row>
void runBare(sqlite3* db, const KindStatement& s, const QByteArray& pattern, Row&& row) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, s.sql.constData(), int(s.sql.size()), &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_bind_text(stmt, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        row(stmt);
    }
    sqlite3_finalize(stmt);
}

void searchProgram(benchmark::State& state, const QString& keyword) {
    Setup& s = setup();
    control<QLineEdit>(*s.window, "edt_Search")->setText(keyword);
    for (auto _ : state) {
        // The search runs on its worker until the search centre says it has ended, with the
        // results in the tree.
        bool finished = false;
        const QMetaObject::Connection ended =
            QObject::connect(control<SearchCentre>(*s.window, "pnl_Search"),
                             &SearchCentre::searchFinished, [&finished] { finished = true; });
        emit control<LinkLabel>(*s.window, "btn_Search")->clicked();
        while (!finished) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        QObject::disconnect(ended);
    }
    state.counters["hits"] = s.programHits();
    const QString shot = qEnvironmentVariable("PARVEX_SEARCH_SCREENSHOT");
    if (keyword == kEvery && !shot.isEmpty()) {
        s.screenshot(shot);
    }
}

// The same statements with SQLite's own LIKE, every row stepped; with `withTree`, a plain
// tree is also filled with the same nodes in one pass.
void searchBare(benchmark::State& state, const QString& keyword, bool withTree) {
    Setup& s = setup();
    const QList<KindStatement> statements = s.statements(keyword);
    const QByteArray pattern = gbk::encode(QLatin1Char('%') + keyword + QLatin1Char('%'));
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        QList<QTreeWidgetItem*> groups;
        QHash<QString, QTreeWidgetItem*> groupNodes;
        for (const KindStatement& statement : statements) {
            QTreeWidgetItem* kindNode = nullptr;
            runBare(s.bare, statement, pattern, [&](sqlite3_stmt* stmt) {
                ++hits;
                if (!withTree) {
                    return;
                }
                if (kindNode == nullptr) {
                    QTreeWidgetItem*& group = groupNodes[statement.group];
                    if (group == nullptr) {
                        group = new QTreeWidgetItem(QStringList{statement.group});
                        groups << group;
                    }
                    kindNode = new QTreeWidgetItem(group, QStringList{statement.kind});
                }
                auto* node = new QTreeWidgetItem(kindNode, QStringList{decoded(stmt, 1)});
                node->setData(0, Qt::UserRole, sqlite3_column_int64(stmt, 0));
                node->setToolTip(0, statement.hitCaptions.value(sqlite3_column_int(stmt, 2)) +
                                        decoded(stmt, 3));
            });
        }
        if (withTree) {
            s.bareTree->setUpdatesEnabled(false);
            s.bareTree->clear();
            s.bareTree->addTopLevelItems(groups);
            s.bareTree->setUpdatesEnabled(true);
        }
    }
    state.counters["hits"] = hits;
}

// One memmem pass a run over `size` bytes of `text`, counting the places of `needle`.
void scanText(benchmark::State& state, const char* text, std::size_t size,
              const QByteArray& needle) {
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        const char* at = text;
        const char* end = text + size;
        while (const void* hit = memmem(at, std::size_t(end - at), needle.constData(),
                                        std::size_t(needle.size()))) {
            ++found;
            at = static_cast<const char*>(hit) + needle.size();
        }
    }
    state.counters["found"] = double(found);
}

// One memmem pass over the text of every cell, counting the cells holding the keyword.
void searchMemory(benchmark::State& state, const QString& keyword) {
    const std::string& text = setup().allCellText();
    scanText(state, text.data(), text.size(), gbk::encode(keyword));
}

// One memmem pass over the index's distinct texts, counting the texts holding the keyword.
void searchDistinct(benchmark::State& state, const QString& keyword) {
    Setup& s = setup();
    const auto* keeper =
        s.window->findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"));
    const std::vector<char>& text = keeper->index()->data().text;
    scanText(state, text.data(), text.size(), gbk::encode(keyword));
}

// The keyword search itself: every kind through the index, on this thread, no window.
void searchIndexOnly(benchmark::State& state, const QString& keyword) {
    Setup& s = setup();
    const auto* keeper =
        s.window->findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"));
    KeywordSearch search(QDir(s.dir).filePath(QStringLiteral("velmora.vdb")), DisplayNames(),
                         keeper->index());
    qsizetype hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const QString& kind : s.kinds) {
            hits += search.findInKind(kind, keyword)->size();
        }
    }
    state.counters["hits"] = double(hits);
}

// Each case runs once a repetition, five repetitions, in real time.
void timedFiveTimes(benchmark::internal::Benchmark* b) {
    b->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}

void registerSearch(const char* group, const QString& keyword, bool withTree) {
    const std::string name(group);
    timedFiveTimes(benchmark::RegisterBenchmark(
        (name + "/memory scan").c_str(),
        [keyword](benchmark::State& state) { searchMemory(state, keyword); }));
    timedFiveTimes(benchmark::RegisterBenchmark(
        (name + "/distinct-text scan").c_str(),
        [keyword](benchmark::State& state) { searchDistinct(state, keyword); }));
    timedFiveTimes(benchmark::RegisterBenchmark(
        (name + "/index search").c_str(),
        [keyword](benchmark::State& state) { searchIndexOnly(state, keyword); }));
    timedFiveTimes(benchmark::RegisterBenchmark(
        (name + "/SQL LIKE").c_str(),
        [keyword, withTree](benchmark::State& state) { searchBare(state, keyword, withTree); }));
    timedFiveTimes(benchmark::RegisterBenchmark(
        (name + "/indexed").c_str(),
        [keyword](benchmark::State& state) { searchProgram(state, keyword); }));
    reportRatio(name + "/indexed", name + "/SQL LIKE");
    reportRatio(name + "/indexed", name + "/memory scan");
    reportRatio(name + "/indexed", name + "/distinct-text scan");
    reportRatio(name + "/index search", name + "/distinct-text scan");
    reportRatio(name + "/index search", name + "/memory scan");
}

// Building the index from the file, against one read of every row.
void buildIndex(benchmark::State& state) {
    Setup& s = setup();
    ParamDb db;
    db.setDatabasePath(QDir(s.dir).filePath(QStringLiteral("velmora.vdb")));
    const std::atomic<bool> stop(false);
    std::optional<SearchIndexData> index;
    for (auto _ : state) {
        index = buildSearchIndex(db, s.kinds, stop);
    }
    s.allCellText();
    const double textBytes = double(s.cellText.size() - std::size_t(s.cells));
    state.counters["index_MB"] = double(index->memoryBytes()) / 1e6;
    state.counters["cell_text_MB"] = textBytes / 1e6;
    state.counters["index_to_text"] = double(index->memoryBytes()) / textBytes;
    state.counters["distinct_values"] = double(index->textStarts.size() - 1);
}

void readEveryRow(benchmark::State& state) {
    Setup& s = setup();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        s.readEveryRow([&bytes](const char*, int size) { bytes += size; });
    }
    state.counters["text_MB"] = double(bytes) / 1e6;
}

// Loading the index written by the build from the user's cache.
void loadIndex(benchmark::State& state) {
    Setup& s = setup();
    const QString path = QDir(s.dir).filePath(QStringLiteral("velmora.vdb"));
    const std::atomic<bool> stop(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(loadOrBuildSearchIndex(path, s.kinds, stop));
    }
}

const int registered = [] {
    for (const auto& [name, run] : {std::pair{"IndexBuild/read every row", &readEveryRow},
                                    std::pair{"IndexBuild/build", &buildIndex},
                                    std::pair{"IndexBuild/load from cache", &loadIndex}}) {
        timedFiveTimes(benchmark::RegisterBenchmark(name, run));
    }
    reportRatio("IndexBuild/build", "IndexBuild/read every row");
    registerSearch("SearchRareModel", kRareModel, false);
    registerSearch("SearchChinese1in100", kChinese, false);
    registerSearch("Search100kHits", kMany, true);
    registerSearch("SearchEveryProduct", kEvery, true);
    return 0;
}();

} // namespace
