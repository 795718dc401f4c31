// The keyword search of the search centre over 200 kinds of 10,000 products with 40
// parameters, all kinds checked: the whole "立即检索" (btn_SearchClick), against the bare
// engines doing the same work in the same run:
//  - a model's rare word (a handful of hits) and a Chinese word on about one product in a
//    hundred: against the same statements through the sqlite3 C API with SQLite's own
//    LIKE, every row stepped;
//  - a word on about 100,000 products: against the same statements plus filling a plain
//    QTreeWidget with the same nodes in one pass.
// The data set takes about a minute to write; PARVEX_SEARCH_DATA may name a folder that
// holds it already (make_sample_data --kinds 200 --products 10000 --params 40).
#include "main/CategoryTreeWidget.h"
#include "tests/support/Controls.h"
#include "bench/support/FailingBoxes.h"
#include "fieldnames/FieldNameImpl.h"
#include "platform/text/GbkCodec.h"
#include "browse/KeywordQuery.h"
#include "browse/KindGroups.h"
#include "platform/db/ParamDb.h"
#include "main/params_Unit.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"
#include "widgets/LinkLabel.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolBox>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

// The keywords, and about how many products hold each (of 2,000,000).
const QString kRareModel = QStringLiteral("RS-2460K"); // one
const QString kChinese = QStringLiteral("星核");       // about 21,600
const QString kMany = QStringLiteral("晶铠");          // about 115,000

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
    QString dir;
    // Deleted by the bench main with the other top-level widgets, or else here.
    QPointer<Tfrm_ts> window;
    QPointer<QTreeWidget> bareTree = new QTreeWidget;
    sqlite3* bare = nullptr;
    // The catalogue's columns and their display names, read as the program reads them.
    ParamDb catalogue;
    IFieldNamePtr names = TFieldNameImpl::create();

    Setup() {
        setMessageBoxes(std::make_unique<FailingBoxes>());
        dir = qEnvironmentVariable("PARVEX_SEARCH_DATA");
        if (dir.isEmpty()) {
            dir = temp.path();
            writeSampleData(SampleCatalogue(CatalogueOptions{200, 10000, 40}), dir);
        }
        catalogue.setDatabasePath(QDir(dir).filePath(QStringLiteral("velmora.vdb")));
        window = new Tfrm_ts(dir);
        window->resize(1024, 768);
        window->show();
        control<QToolBox>(*window, "RzGroupBar1")->setCurrentIndex(1);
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

    int programHits() const {
        int hits = 0;
        const QTreeWidget* tree = control<QTreeWidget>(*window, "tv_Search");
        for (int g = 0; g < tree->topLevelItemCount(); ++g) {
            for (int k = 0; k < tree->topLevelItem(g)->childCount(); ++k) {
                hits += tree->topLevelItem(g)->child(k)->childCount();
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
        emit control<LinkLabel>(*s.window, "btn_Search")->clicked();
        // The search runs on its worker; the window is busy (its category tree shut) until
        // the results are in the tree.
        while (!control<QTreeWidget>(*s.window, "tv_tsList")->isEnabled()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    state.counters["hits"] = s.programHits();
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

void registerSearch(const char* group, const QString& keyword, bool withTree) {
    const std::string name(group);
    benchmark::RegisterBenchmark(
        (name + "/bare").c_str(),
        [keyword, withTree](benchmark::State& state) { searchBare(state, keyword, withTree); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
    benchmark::RegisterBenchmark(
        (name + "/program").c_str(),
        [keyword](benchmark::State& state) { searchProgram(state, keyword); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(5);
}

const int registered = [] {
    registerSearch("SearchRareModel", kRareModel, false);
    registerSearch("SearchChinese1in100", kChinese, false);
    registerSearch("Search100kHits", kMany, true);
    return 0;
}();

} // namespace
