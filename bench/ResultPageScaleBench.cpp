// The result page of the search of all products on kinds of 1,000, 10,000 and 100,000
// products of 40 parameters: the time until the page with the first products has loaded
// (the command has read every row by then), against the leaf click on the same kind in
// the same run, and the memory of the program and of the engine's processes (RSS) after
// the page has loaded and after scrolling far: 300 screens down a screen at a time, then
// jumps to every tenth of the page and to its end, each time until the view is filled.
// The page has its links back, each product's own commands and the box of model links;
// after scrolling, the tables and the model links in the document are counted too (the box
// scrolled to its middle first).
#include "bench/support/BenchRatios.h"
#include "bench/support/FailingBoxes.h"
#include "bench/support/LeafClick.h"
#include "bench/support/MainViewCommand.h"
#include "bench/support/ProcessMemory.h"
#include "main/CategoryTreeWidget.h"
#include "main/params_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/ResultPageViewport.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A main window on a kind of `products` products; one at a time, so that the memory
// figures are those of one window.
struct Kind {
    QTemporaryDir dir;
    // Deleted here when the next kind replaces this one, or by the bench main at the end.
    QPointer<Tfrm_ts> window;
    QString kind;
    int products;

    ~Kind() { delete window.data(); }

    explicit Kind(int count) : products(count) {
        writeSampleData(SampleCatalogue(CatalogueOptions{1, count, 40}), dir.path());
        window = new Tfrm_ts(dir.path(), failingBoxes());
        kind = leafTexts(control<QTreeWidget>(*window, "tv_tsList")).value(0);
        window->resize(1024, 768);
        window->show();
        clickLeaf();
    }

    void clickLeaf() { ::clickLeaf(*window, kind); }

    void searchAll() {
        runMainViewCommand(*window, showAllProductsScript());
        pagesync::waitUntilLoaded(*control<HtmlView>(*window, "WB"));
    }

    QVariant run(const QString& body) {
        return pagesync::evaluate(*control<HtmlView>(*window, "WB"), body);
    }

    // Runs the event loop until `condition` holds; throws after 60 s.
    void waitFor(const std::function<bool()>& condition) {
        QDeadlineTimer deadline(60000);
        while (!condition()) {
            if (deadline.hasExpired()) {
                throw std::runtime_error("the result page did not follow the scroll");
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(1);
        }
    }

    // Scrolls with `script`, lets the page take the scroll in with the next frame, and
    // waits until no stand-in for products shows in the viewport.
    void scroll(const QString& script) {
        run(script + QStringLiteral(";window.__framed = false;"
                                    "requestAnimationFrame(function () { __framed = true; });"));
        waitFor([&] { return run(QStringLiteral("return window.__framed;")).toBool(); });
        waitFor([&] { return viewportFilled(*control<HtmlView>(*window, "WB")); });
    }

    void scrollFar() {
        for (int step = 0; step < 300; ++step) {
            scroll(QStringLiteral("window.scrollBy(0, innerHeight * 0.9)"));
        }
        for (int tenth = 1; tenth <= 10; ++tenth) {
            scroll(QStringLiteral("window.scrollTo(0, document.documentElement.scrollHeight * %1 "
                                  "/ 10)")
                       .arg(tenth));
        }
    }
};

std::unique_ptr<Kind>& current() {
    static std::unique_ptr<Kind> kind;
    return kind;
}

Kind& kindOf(int products) {
    std::unique_ptr<Kind>& kind = current();
    if (!kind || kind->products != products) {
        kind.reset();
        kind = std::make_unique<Kind>(products);
    }
    return *kind;
}

void setMemory(benchmark::State& state, const char* when, const ProcessMemory& memory) {
    state.counters[std::string("program_MB_") + when] = memory.programMb;
    state.counters[std::string("engine_MB_") + when] = memory.engineMb;
}

void LeafClick(benchmark::State& state, int products) {
    Kind& k = kindOf(products);
    for (auto _ : state) {
        k.clickLeaf();
    }
}

void SearchAll(benchmark::State& state, int products) {
    Kind& k = kindOf(products);
    for (auto _ : state) {
        state.PauseTiming();
        k.clickLeaf();
        state.ResumeTiming();
        k.searchAll();
    }
    setMemory(state, "loaded", residentMemory());
    k.scrollFar();
    const ProcessMemory far = residentMemory();
    setMemory(state, "scrolled", far);
    state.counters["total_MB_scrolled"] = far.totalMb();
    state.counters["tables_in_page"] =
        k.run(QStringLiteral("return document.querySelectorAll('table').length;")).toInt();
    k.run(QStringLiteral("window.scrollTo(0, 0);"
                         "var box = document.getElementById('pvx-models');"
                         "box.scrollTop = box.scrollHeight / 2;"));
    k.waitFor([&] {
        return k.run(QStringLiteral("var box = document.getElementById('pvx-models');"
                                    "var r = box.getBoundingClientRect();"
                                    "var a = document.elementFromPoint(r.left + 20, r.top + 10);"
                                    "return !!a && a.localName === 'a';"))
            .toBool();
    });
    state.counters["model_links_in_page"] =
        k.run(QStringLiteral("return document.querySelectorAll('#pvx-models a').length;")).toInt();
}

const bool kRegistered = [] {
    for (const int products : {1000, 10000, 100000}) {
        const std::string leaf = "LeafClick" + std::to_string(products) + "/program";
        const std::string search = "SearchAll" + std::to_string(products) + "/program";
        benchmark::RegisterBenchmark(leaf.c_str(), LeafClick, products)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        benchmark::RegisterBenchmark(search.c_str(), SearchAll, products)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2);
        reportRatio(search, leaf);
    }
    return true;
}();

} // namespace
