// The configuration list: adding the 100th item (the duplicate check over 99 rows, then the
// new row) and deleting one item of 100, against one bare runJavaScript round trip doing the
// same document work on the same document.
#include "bench/support/BareView.h"
#include "bench/support/FailingBoxes.h"
#include "configlist/DispositionList_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QString kind(int i) {
    return QStringLiteral("种类%1").arg(i);
}

QString model(int i) {
    return QStringLiteral("型号 %1 <版>").arg(i);
}

QString json(const QStringList& texts) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// Finds the row of arguments' kind by its first cell's text; appends it when missing.
const QString kBareAdd = QStringLiteral(
    "(function (kind, fragment) {"
    "  var t = document.getElementById('list');"
    "  for (var i = 0; i < t.rows.length; ++i)"
    "    if (t.rows[i].cells[0].textContent === kind) return i;"
    "  var row = t.insertRow(t.rows.length);"
    "  var c = row.insertCell(0); c.setAttribute('width', '20%'); c.textContent = kind;"
    "  row.insertCell(1).innerHTML = fragment;"
    "  return -1;"
    "}).apply(null, %1)");

const QString kBareDelete =
    QStringLiteral("(function (kind) {"
                   "  var t = document.getElementById('list');"
                   "  for (var i = 0; i < t.rows.length; ++i)"
                   "    if (t.rows[i].cells[0].textContent === kind) { t.deleteRow(i); return i; }"
                   "  return -1;"
                   "}).apply(null, %1)");

const QString kDropLastRow =
    QStringLiteral("var t = document.getElementById('list'); t.deleteRow(t.rows.length - 1);");

// The rows of the list's page, once every script posted to it before has run: the end of
// the program's work as the user sees it.
int shownRows(HtmlView& view) {
    return pagesync::evaluate(view,
                              QStringLiteral("return document.getElementById('list').rows.length;"))
        .toInt();
}

// The list window with `items` items, and a bare view showing the same document.
struct Lists {
    Tfrm_DispositionList& list =
        *new Tfrm_DispositionList(failingBoxes()); // deleted by the bench main
    HtmlView& view = *list.findChild<HtmlView*>(QStringLiteral("WB"));
    BareView bare;
    QString fragment;

    explicit Lists(int items) {
        list.show();
        for (int i = 1; i <= items; ++i) {
            list.AddItem(kind(i), model(i));
        }
        fragment = pagesync::evaluate(
                       view, QStringLiteral("var rows = document.getElementById('list').rows;"
                                            "return rows[rows.length - 1].cells[1].innerHTML;"))
                       .toString();
        bare.load(QStringLiteral("<html>") + pagesync::documentMarkup(view) +
                  QStringLiteral("</html>"));
    }
};

// Made once and kept to the end of the process: the bench main closes the windows itself.
Lists& ninetyNine() {
    static Lists* lists = new Lists(99);
    return *lists;
}

Lists& hundred() {
    static Lists* lists = new Lists(100);
    return *lists;
}

void AddHundredth_program(benchmark::State& state) {
    Lists& s = ninetyNine();
    for (auto _ : state) {
        s.list.AddItem(kind(100), model(100));
        shownRows(s.view);
        state.PauseTiming();
        s.list.DeleteItem(kind(100));
        shownRows(s.view);
        state.ResumeTiming();
    }
}

void AddHundredth_bare(benchmark::State& state) {
    Lists& s = ninetyNine();
    const QString add = kBareAdd.arg(json({kind(100), s.fragment}));
    for (auto _ : state) {
        s.bare.run(add);
        state.PauseTiming();
        s.bare.run(kDropLastRow);
        state.ResumeTiming();
    }
}

void DeleteOneOfHundred_program(benchmark::State& state) {
    Lists& s = hundred();
    for (auto _ : state) {
        s.list.DeleteItem(kind(50));
        shownRows(s.view);
        state.PauseTiming();
        s.list.AddItem(kind(50), model(50));
        shownRows(s.view);
        state.ResumeTiming();
    }
}

void DeleteOneOfHundred_bare(benchmark::State& state) {
    Lists& s = hundred();
    const QString remove = kBareDelete.arg(json({kind(50)}));
    const QString add = kBareAdd.arg(json({kind(50), s.fragment}));
    for (auto _ : state) {
        s.bare.run(remove);
        state.PauseTiming();
        s.bare.run(add);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(AddHundredth_bare)
    ->Name("AddHundredthItem/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);
BENCHMARK(AddHundredth_program)
    ->Name("AddHundredthItem/program")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);
BENCHMARK(DeleteOneOfHundred_bare)
    ->Name("DeleteOneOfHundredItems/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);
BENCHMARK(DeleteOneOfHundred_program)
    ->Name("DeleteOneOfHundredItems/program")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2);
