// Every product kind of the bundled sample data shows its filter page, and choosing a
// value in each drop-down in turn narrows it down to one product.
#include "main/CategoryTreeWidget.h"
#include "platform/db/ParamDb.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/ShownTextInk.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

TEST(SampleData, EveryKindCascadesToOneProduct) {
    MessageRecorder messages;
    BrowseWindow b(QCoreApplication::applicationDirPath());
    ParamDb data;
    data.setDatabasePath(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora.vdb"));
    const auto columnsOf = [&](const QString& kind) {
        QStringList list;
        data.GetColumnNames(kind, list);
        return list;
    };
    const QStringList kinds = leafTexts(control<QTreeWidget>(b.window(), "tv_tsList"));
    ASSERT_GE(kinds.size(), 12);
    for (const QString& kind : kinds) {
        SCOPED_TRACE(kind.toStdString());
        b.clickLeaf(kind);
        const int rows = b.count(QStringLiteral("table#mytable tr"));
        ASSERT_GE(rows, 15);
        ASSERT_GE(b.options(QStringLiteral("value1")).size(), 3);
        // Take the last value of each drop-down until no further drop-down appears.
        int row = 1;
        while (b.hasSelect(QStringLiteral("value%1").arg(row))) {
            const QStringList values = b.options(QStringLiteral("value%1").arg(row));
            ASSERT_GE(values.size(), 3) << "row " << row;
            b.choose(QStringLiteral("value%1").arg(row), values.last());
            ++row;
            ASSERT_LT(row, rows + 1);
        }
        // The rows after the last drop-down hold the values of the first product that has
        // every chosen value, read here straight from the data file.
        const QStringList columns = columnsOf(kind);
        ASSERT_EQ(columns.size(), rows + 1);
        QStringList conditions;
        QStringList chosen;
        for (int i = 1; i < row; ++i) {
            const QString value = b.selected(QStringLiteral("value%1").arg(i));
            conditions
                << QStringLiteral("CAST(%1 AS TEXT)=?").arg(ParamDb::quoteIdentifier(columns[i]));
            chosen << value;
        }
        data.RunQuery(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid")
                          .arg(ParamDb::quoteIdentifier(kind), conditions.join(" AND ")),
                      chosen);
        ASSERT_FALSE(data.Eof());
        for (int i = row; i <= rows; ++i) {
            EXPECT_EQ(b.text(QStringLiteral("area%1").arg(i)), data.FieldText(columns[i]))
                << "row " << i;
        }
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

// The drop-down shows its chosen model whole: the ink of its shown text, read from the view
// as drawn, is as wide as the same text set in the same face outside the drop-down. A
// monitor's model ("BW HD532") starts with a letter whose ink begins at its very first
// column; the longest model of a kind fills the drop-down to its end. The view's widths
// put the drop-down at different fractions of a pixel.
TEST(SampleData, DropDownsShowTheirChosenTextWhole) {
    MessageRecorder messages;
    BrowseWindow b(QCoreApplication::applicationDirPath());
    b.window().show();
    HtmlView& view = *control<HtmlView>(b.window(), "WB");
    int look = 0;
    for (const QString& kind : {QStringLiteral("显示器"), QStringLiteral("处理器")}) {
        b.clickLeaf(kind);
        b.choose(QStringLiteral("value1"), b.options(QStringLiteral("value1")).value(1));
        const QStringList models = b.options(QStringLiteral("value2")).mid(1);
        ASSERT_FALSE(models.isEmpty()) << kind.toStdString();
        const QString longest = *std::max_element(
            models.begin(), models.end(),
            [](const QString& x, const QString& y) { return x.size() < y.size(); });
        if (kind == QStringLiteral("显示器")) {
            ASSERT_TRUE(models[0].startsWith(QLatin1Char('B'))) << models[0].toStdString();
        }
        for (const QString& model : {models[0], longest}) {
            b.choose(QStringLiteral("value2"), model);
            for (const int width : {700, 701, 702, 703}) {
                b.window().resize(width + 245, 600);
                QCoreApplication::processEvents();
                const std::optional<ShownTextInk> ink =
                    shownTextInk(view, QStringLiteral("#value2"), 20 + 100 * (look++ % 4));
                ASSERT_TRUE(ink) << model.toStdString() << " at width " << width;
                EXPECT_EQ(ink->shown, ink->apart)
                    << model.toStdString() << " at width " << width;
            }
        }
    }
    b.window().hide();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
