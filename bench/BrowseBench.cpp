// The steps of browsing a large product kind (10,000 products, 40 parameters), each
// against a baseline measured in the same run:
//  - leaf click: the filter page built and loaded, against the first drop-down's SQL
//    through the sqlite3 C API plus the same page text loaded straight into a view;
//  - cascade step: a choice in row 1 answered, against the next drop-down's SQL through
//    the C API plus one script round trip writing the same markup;
//  - search of all products: the search command on the filter page as a leaf click
//    leaves it (every row "所有"), until the result page with the first products has
//    loaded (the command has read all 10,000 rows by then), against the leaf click.
#include "bench/support/BareView.h"
#include "bench/support/BenchRatios.h"
#include "bench/support/FailingBoxes.h"
#include "bench/support/LeafClick.h"
#include "bench/support/MainViewCommand.h"
#include "fieldnames/FieldNameImpl.h"
#include "main/CategoryTreeWidget.h"
#include "main/params_Unit.h"
#include "pages/BrowsePages.h"
#include "pages/FilterPage.h"
#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

struct Setup {
    QTemporaryDir dir;
    // Deleted by the bench main with the other top-level widgets.
    QPointer<Tfrm_ts> window;
    QString kind;
    QStringList columns;
    QStringList makers;
    QString filterPage;
    sqlite3* db = nullptr;
    // The catalogue's columns, read as the program reads them.
    ParamDb catalogue;
    BareView bare;

    Setup() {
        writeSampleData(SampleCatalogue(CatalogueOptions{1, 10000, 40}), dir.path());
        window = new Tfrm_ts(dir.path(), failingBoxes());
        kind = leafTexts(control<QTreeWidget>(*window, "tv_tsList")).value(0);
        catalogue.setDatabasePath(dir.filePath(QStringLiteral("velmora.vdb")));
        catalogue.GetColumnNames(kind, columns);
        sqlite3_open_v2(dir.filePath(QStringLiteral("velmora.vdb")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
        clickLeaf();
        const IFieldNamePtr names = TFieldNameImpl::create();
        QStringList displayNames;
        for (const QString& column : columns.mid(1)) {
            displayNames << names->ToDisplayName(column);
        }
        filterPage =
            pages::filterPage(displayNames, pages::firstSelect(bareValues(firstSelectSql(), {})));
        makers = bareValues(firstSelectSql(), {});
        window->resize(1024, 768);
        window->show();
    }
    ~Setup() { sqlite3_close(db); }

    void clickLeaf() { ::clickLeaf(*window, kind); }

    QString firstSelectSql() const {
        const QString c = ParamDb::quoteIdentifier(columns[1]);
        return QStringLiteral("SELECT %1 FROM %2 GROUP BY %1")
            .arg(c, ParamDb::quoteIdentifier(kind));
    }

    QString nextSelectSql() const {
        const QString c = ParamDb::quoteIdentifier(columns[2]);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3=? GROUP BY %1")
            .arg(c, ParamDb::quoteIdentifier(kind), ParamDb::quoteIdentifier(columns[1]));
    }

    // The statement through the bare C API: prepared, bound, every row's first column read.
    QStringList bareValues(const QString& sql, const QStringList& params) const {
        const QByteArray text = gbk::encode(sql);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr);
        QList<QByteArray> bound;
        for (int i = 0; i < params.size(); ++i) {
            bound << gbk::encode(params[i]);
            sqlite3_bind_text(stmt, i + 1, bound.last().constData(), int(bound.last().size()),
                              SQLITE_STATIC);
        }
        QStringList values;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            values << gbk::decode(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                                  sqlite3_column_bytes(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return values;
    }
};

// `value` as a script literal.
QString jsonArgument(const QString& value) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

Setup& setup() {
    static Setup s;
    return s;
}

void LeafClick_program(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        s.clickLeaf();
    }
}

void LeafClick_bare(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        QStringList columns;
        s.catalogue.GetColumnNames(s.kind, columns);
        benchmark::DoNotOptimize(s.bareValues(s.firstSelectSql(), {}));
        s.bare.load(s.filterPage);
    }
}

// Choosing the makers in turn in row 1; each answer fills row 2 with the maker's models.
void CascadeStep_program(benchmark::State& state) {
    Setup& s = setup();
    s.clickLeaf();
    int i = 0;
    for (auto _ : state) {
        runMainViewCommand(*s.window, chooseScript(),
                           {QStringLiteral("value1"), s.makers[i++ % s.makers.size()]});
        // Until the page shows the answer: the program's updates come before this call.
        pagesync::evaluate(*control<HtmlView>(*s.window, "WB"), QStringLiteral("return 0;"));
    }
}

void CascadeStep_bare(benchmark::State& state) {
    Setup& s = setup();
    s.bare.load(s.filterPage);
    const QString script = QStringLiteral(
        "(function (a) {"
        "  document.getElementById('area2').innerHTML = a;"
        "  for (var i = 3; i <= 40; ++i) document.getElementById('area' + i).innerHTML = '';"
        "})(%1)");
    int i = 0;
    for (auto _ : state) {
        const QStringList models =
            s.bareValues(s.nextSelectSql(), {s.makers[i++ % s.makers.size()]});
        s.bare.run(script.arg(jsonArgument(pages::nextSelect(2, models))));
    }
}

void SearchAll_program(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.clickLeaf();
        state.ResumeTiming();
        runMainViewCommand(*s.window, showAllProductsScript());
        pagesync::waitUntilLoaded(*control<HtmlView>(*s.window, "WB"));
    }
}

const bool kRatios = [] {
    reportRatio("SearchAll/program", "LeafClick/program");
    return true;
}();

} // namespace

BENCHMARK(LeafClick_bare)
    ->Name("LeafClick/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(LeafClick_program)
    ->Name("LeafClick/program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(CascadeStep_bare)
    ->Name("CascadeStep/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(CascadeStep_program)
    ->Name("CascadeStep/program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(SearchAll_program)
    ->Name("SearchAll/program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
