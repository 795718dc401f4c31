// The comparison at scale, each against the bare engine doing the same reads and writes in
// the same run:
//  - adding the 50th product of 40 parameters from a filter page (read the page, add the
//    row, apply the choice), against one bare runJavaScript round trip for each of the
//    three on plain views holding the same documents;
//  - ShowFields on 200 products of 40 parameters, against one bare round trip doing the
//    same style changes.
#include "bench/support/BareView.h"
#include "bench/support/FailingBoxes.h"
#include "bench/support/LeafClick.h"
#include "bench/support/MainViewCommand.h"
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "main/CategoryTreeWidget.h"
#include "main/params_Unit.h"
#include "pages/BrowseCommandState.h"
#include "pages/ProductPage.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tools/SampleCatalogue.h"
#include "tools/SampleDataWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

QString json(const QJsonValue& value) {
    return QString::fromUtf8(
        QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

const QString kDropLastRow =
    QStringLiteral("var t = document.getElementById('compare_table'); t.deleteRow(-1);");

// The rows of the comparison's page, once every script posted to it before has run: the
// end of the program's work as the user sees it.
int shownRows(HtmlView& view) {
    return pagesync::evaluate(
               view, QStringLiteral("return document.getElementById('compare_table').rows.length;"))
        .toInt();
}

// The bare way of applying a choice: every cell shown, then the hidden columns hidden.
const QString kBareApply = QStringLiteral(
    "(function (hidden) {"
    "  var rows = document.getElementById('compare_table').rows;"
    "  for (var r = 0; r < rows.length; ++r) {"
    "    var cells = rows[r].cells;"
    "    for (var i = 0; i < cells.length; ++i) cells[i].style.display = '';"
    "    hidden.forEach(function (k) { if (k < cells.length) cells[k].style.display = 'none'; });"
    "  }"
    "})(%1)");

// Hides every third column: the choice both benchmarks apply.
QStringList everyThirdHidden(const QStringList& names) {
    QStringList chosen;
    for (int i = 0; i < names.size(); ++i) {
        if (i % 3 != 0) {
            chosen << names[i];
        }
    }
    return chosen;
}

struct Setup {
    QTemporaryDir dir;
    // Deleted by the bench main with the other top-level widgets.
    QPointer<Tfrm_ts> window;
    BareView barePage;
    BareView bareCompare;
    QStringList names;
    ProductOnPage shown;

    Setup() {
        writeSampleData(SampleCatalogue(CatalogueOptions{1, 400, 40}), dir.path());
        window = new Tfrm_ts(dir.path(), failingBoxes());
        window->resize(1024, 768);
        window->show();
        clickLeaf(*window, leafTexts(control<QTreeWidget>(*window, "tv_tsList")).value(0));
        // Row 1 and row 2 (the model) chosen: the last option of each.
        for (int row : {1, 2}) {
            runMainViewCommand(*window,
                               QStringLiteral("var s = document.getElementById(arguments[0]);"
                                              "s.selectedIndex = s.options.length - 1;"
                                              "s.dispatchEvent(new Event('change'));"),
                               {QStringLiteral("value%1").arg(row)});
            pagesync::evaluate(*control<HtmlView>(*window, "WB"), QStringLiteral("return 0;"));
        }
        setModalRunner([](QDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("btn_SelAll"))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("btn_OK"))->click();
            return dialog.result();
        });
        // The product the page sends with its add command.
        shown = ProductOnPage::fromState(pagesync::evaluate(*control<HtmlView>(*window, "WB"),
                                                            pages::browseCommandStateScript(),
                                                            {QStringLiteral("addtocompare:///")}));
        for (int i = 0; i < 49; ++i) {
            window->AddCurrentToCompare(shown);
        }
        names =
            pagesync::evaluate(
                *control<HtmlView>(*window, "wb_Compare"),
                QStringLiteral("return Array.from(document.getElementById('compare_table').rows[0]"
                               ".cells, function (c) { return c.innerText; });"))
                .toStringList();
        // The field chooser: every third parameter unchecked.
        auto* fields = control<Tfrm_Select_Fields>(*window, "frm_Select_Fields")
                           ->findChild<QListWidget*>(QStringLiteral("chk_Fields"));
        for (int i = 0; i < fields->count(); ++i) {
            fields->item(i)->setCheckState(i % 3 == 0 ? Qt::Unchecked : Qt::Checked);
        }
        barePage.load(QStringLiteral("<html>") +
                      pagesync::documentMarkup(*control<HtmlView>(*window, "WB")) +
                      QStringLiteral("</html>"));
        bareCompare.load(QStringLiteral("<html>") +
                         pagesync::documentMarkup(*control<HtmlView>(*window, "wb_Compare")) +
                         QStringLiteral("</html>"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void AddFiftieth_program(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        // The product the page sent, added, until the comparison's page shows it.
        s.window->AddCurrentToCompare(s.shown);
        shownRows(*control<HtmlView>(*s.window, "wb_Compare"));
        state.PauseTiming();
        pagesync::evaluate(*control<HtmlView>(*s.window, "wb_Compare"), kDropLastRow);
        state.ResumeTiming();
    }
}

// The same three steps written straight against plain views.
void AddFiftieth_bare(benchmark::State& state) {
    Setup& s = setup();
    const QString read = QStringLiteral(
        "(function () {"
        "  var t = document.getElementById('mytable'), names = [], values = [];"
        "  for (var i = 0; i < t.rows.length; ++i) {"
        "    var cells = t.rows[i].cells, s = document.getElementById('value' + (i + 1));"
        "    names.push(cells[0].innerText);"
        "    values.push(s && s.tagName === 'SELECT' ? s.value : cells[1].innerText);"
        "  }"
        "  return {names: names, values: values,"
        "    model: document.getElementById('value2').value};"
        "})()");
    const QString add =
        QStringLiteral("(function (values) {"
                       "  var t = document.getElementById('compare_table');"
                       "  var row = t.insertRow(t.rows.length);"
                       "  values.forEach(function (v, i) { row.insertCell(i).innerText = v; });"
                       "})(%1)");
    QJsonArray hidden;
    for (int k = 0; k < s.names.size(); k += 3) {
        hidden.append(k);
    }
    for (auto _ : state) {
        const QVariantMap page = s.barePage.run(read).toMap();
        s.bareCompare.run(add.arg(
            json(QJsonArray::fromStringList(page.value(QStringLiteral("values")).toStringList()))));
        s.bareCompare.run(kBareApply.arg(json(hidden)));
        state.PauseTiming();
        s.bareCompare.run(kDropLastRow);
        state.ResumeTiming();
    }
}

// ShowFields on a table of 200 products, two choices in turn.
struct BigTable {
    HtmlView& view = *new HtmlView; // deleted by the bench main
    TParamCompare compare{view};
    BareView bare;
    QStringList names;

    BigTable() {
        view.resize(1024, 400);
        view.show();
        for (int k = 0; k < 40; ++k) {
            names << QStringLiteral("参数%1").arg(k);
        }
        compare.CreateTable(names);
        for (int p = 0; p < 200; ++p) {
            QStringList values;
            for (int k = 0; k < 40; ++k) {
                values << QStringLiteral("值 %1-%2").arg(p).arg(k % (p % 7 + 1));
            }
            compare.AddRow(values);
        }
        bare.load(QStringLiteral("<html>") + pagesync::documentMarkup(view) +
                  QStringLiteral("</html>"));
    }
};

BigTable& bigTable() {
    static BigTable* t = new BigTable;
    return *t;
}

void ShowFields_program(benchmark::State& state) {
    BigTable& t = bigTable();
    const QStringList choices[] = {everyThirdHidden(t.names), t.names};
    int i = 0;
    for (auto _ : state) {
        t.compare.ShowFields(choices[i++ % 2]);
        shownRows(t.view);
    }
}

void ShowFields_bare(benchmark::State& state) {
    BigTable& t = bigTable();
    QJsonArray everyThird;
    for (int k = 0; k < t.names.size(); k += 3) {
        everyThird.append(k);
    }
    const QString scripts[] = {kBareApply.arg(json(everyThird)),
                               kBareApply.arg(json(QJsonArray()))};
    int i = 0;
    for (auto _ : state) {
        t.bare.run(scripts[i++ % 2]);
    }
}

} // namespace

BENCHMARK(AddFiftieth_bare)
    ->Name("AddFiftiethProduct/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(AddFiftieth_program)
    ->Name("AddFiftiethProduct/program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(ShowFields_bare)
    ->Name("ShowFields200x40/bare")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK(ShowFields_program)
    ->Name("ShowFields200x40/program")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
