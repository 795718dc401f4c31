// The program on a data set that the catalogue import made from the shipped example
// source: browsing, the keyword search on its index, the comparison and the list work on
// it, and the header's "数据" menu opens the import dialog.
#include "compare/Select_Fields_Unit.h"
#include "configlist/DispositionList_Unit.h"
#include "main/ImportDataDialog.h"
#include "main/SearchIndexKeeper.h"
#include "platform/dialogs/ModalDialogs.h"
#include "platform/view/HtmlView.h"
#include "tests/compare/CompareTableReader.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ModelNodes.h"
#include "tests/support/WaitFor.h"
#include "tools/CatalogueImport.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(ImportedDataSet, BrowseSearchCompareAndListWorkOnIt) {
    const TempDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const TempDir dir;
    const QString data = dir.file(QStringLiteral("data"));
    ASSERT_EQ(importCatalogue({QStringLiteral(PARVEX_EXAMPLES_DIR "/catalogue"), data, ImportRequest::Target::New})
                  .problems,
              QList<ImportProblem>());
    MessageRecorder messages;
    const ModalRunner previous = setModalRunner([](QDialog& dialog) {
        dialog.show();
        control<QPushButton>(dialog, "btn_OK")->click();
        dialog.hide();
        return dialog.result();
    });
    MainWindowOptions options;
    options.searchIndex = true;
    {
        BrowseWindow b(data, options);
        Tfrm_ts& w = b.window();

        // Browse: 内存 narrowed down to one product.
        b.clickLeaf(QStringLiteral("内存"));
        EXPECT_TRUE(b.options(QStringLiteral("value1")).contains(QStringLiteral("凌云")));
        b.choose(QStringLiteral("value1"), QStringLiteral("凌云"));
        b.choose(QStringLiteral("value2"), QStringLiteral("LY-D5-5600"));
        EXPECT_EQ(b.text(QStringLiteral("area3")), QStringLiteral("DDR5"));
        EXPECT_EQ(b.text(QStringLiteral("area5")), QStringLiteral("44.8"));

        // Compare and list: the product as a row of the comparison and an item of the list,
        // priced from its 参考价格.
        b.addToCompare();
        const QList<QStringList> table = comparisonShown(*control<HtmlView>(w, "wb_Compare"));
        ASSERT_EQ(table.size(), 2);
        EXPECT_TRUE(table[1].contains(QStringLiteral("LY-D5-5600")));
        b.addToList();
        const QList<ListItem> items = control<Tfrm_DispositionList>(w, "frm_DispositionList")->Contents().items;
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].kind, QStringLiteral("内存"));
        EXPECT_EQ(items[0].model, QStringLiteral("LY-D5-5600"));
        EXPECT_EQ(items[0].price, QStringLiteral("499"));

        // Search on the index of the imported file.
        auto* keeper = w.findChild<SearchIndexKeeper*>(QStringLiteral("searchIndexKeeper"));
        ASSERT_NE(keeper, nullptr);
        ASSERT_TRUE(waitFor([keeper] { return keeper->isReady(); }));
        control<QLineEdit>(w, "edt_Search")->setText(QStringLiteral("HL-"));
        b.search();
        const QAbstractItemModel& hits = *control<QTreeView>(w, "tv_Search")->model();
        EXPECT_TRUE(modelnodes::find(hits, QStringLiteral("HL-B560M")).isValid());
        EXPECT_TRUE(modelnodes::find(hits, QStringLiteral("HL-Z590")).isValid());
        EXPECT_FALSE(modelnodes::find(hits, QStringLiteral("XH-B650")).isValid());

        // "数据" → "导入数据…" opens the import dialog.
        auto* importData = control<QToolButton>(w, "btn_Data")->menu()->findChild<QAction*>(QStringLiteral("act_ImportData"));
        ASSERT_NE(importData, nullptr);
        EXPECT_EQ(importData->text(), QStringLiteral("导入数据…"));
        importData->trigger();
        EXPECT_TRUE(control<ImportDataDialog>(w, "frm_ImportData")->isVisible());
    }
    setModalRunner(previous);
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
