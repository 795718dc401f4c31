// Every product kind of the bundled sample data shows its filter page, and choosing a
// value in each drop-down in turn narrows it down to one product.
#include "tests/support/Controls.h"
#include "tests/main/BrowseFixture.h"
#include "main/CategoryTreeWidget.h"
#include "platform/view/HtmlView.h"
#include "platform/db/ParamDb.h"

#include <QCoreApplication>
#include <QTreeWidget>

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

} // namespace
