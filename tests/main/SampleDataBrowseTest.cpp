// Every product kind of the bundled sample data shows its filter page, and choosing a
// value in each drop-down in turn narrows it down to one product.
#include "main/CategoryTreeWidget.h"
#include "platform/db/ParamDb.h"
#include "platform/view/HtmlView.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QImage>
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

// The columns of dark ink in `area` of `image`: (first, last), or (-1, -1).
std::pair<int, int> inkColumns(const QImage& image, const QRect& area) {
    std::pair<int, int> ink{-1, -1};
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1);
             ++x) {
            if (image.pixelColor(x, y).lightness() < 80) {
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.second = std::max(ink.second, x);
            }
        }
    }
    return ink;
}

// The drop-down shows its chosen model whole: the ink of its shown text, read from the view
// as drawn, is as wide as the same text set in the same face outside the drop-down. A
// monitor's model ("BW HD532") starts with a letter whose ink begins at its very first
// column; the view's widths put the drop-down at different fractions of a pixel.
TEST(SampleData, DropDownsShowTheirChosenTextWhole) {
    MessageRecorder messages;
    BrowseWindow b(QCoreApplication::applicationDirPath());
    b.window().show();
    b.clickLeaf(QStringLiteral("显示器"));
    b.choose(QStringLiteral("value1"), b.options(QStringLiteral("value1")).value(1));
    const QString model = b.options(QStringLiteral("value2")).value(1);
    ASSERT_TRUE(model.startsWith(QLatin1Char('B'))) << model.toStdString();
    b.choose(QStringLiteral("value2"), model);
    HtmlView& view = *control<HtmlView>(b.window(), "WB");
    // The drop-down's box, and the same text set apart in the face of the page's controls.
    const QString place = QStringLiteral(
        "var s = document.getElementById('value2');"
        "var t = document.getElementById('pvx-text');"
        "if (t === null) {"
        "  t = document.createElement('span'); t.id = 'pvx-text'; document.body.appendChild(t);"
        "}"
        "t.style.cssText = 'position:fixed;left:' + arguments[0] + 'px;bottom:20px;"
        "font:12px 宋体;white-space:pre;background:rgb(255,255,0)';"
        "t.textContent = s.options[s.selectedIndex].text;"
        "var a = s.getBoundingClientRect(), r = t.getBoundingClientRect();"
        "return [a.left, a.top, a.right, a.bottom, r.left, r.top, r.right, r.bottom];");
    for (const int width : {700, 701, 702, 703}) {
        b.window().resize(width + 245, 600);
        QCoreApplication::processEvents();
        // The text apart on yellow, at a place of its own each time: a picture that shows
        // it there is one drawn after this layout.
        const QVariantList box =
            pagesync::evaluate(view, place, {20 + (width - 700) * 100}).toList();
        ASSERT_EQ(box.size(), 8);
        const auto at = [&](int i) { return int(box[i].toDouble()); };
        // Inside the drop-down's border, left of its arrow.
        const QRect shown(QPoint(at(0) + 2, at(1) + 2), QPoint(at(2) - 20, at(3) - 3));
        const QRect apart(QPoint(at(4), at(5)), QPoint(at(6) + 1, at(7)));
        std::pair<int, int> inShown, inApart;
        // The view paints a moment after the script: wait for that picture.
        const QColor yellow(255, 255, 0);
        ASSERT_TRUE(waitFor([&] {
            const QImage image = view.grab().toImage();
            if (!apart.intersects(image.rect()) ||
                image.pixelColor(apart.left() + 1, apart.bottom() - 1) != yellow ||
                image.pixelColor(apart.right() - 2, apart.top() + 1) != yellow) {
                return false;
            }
            inShown = inkColumns(image, shown);
            inApart = inkColumns(image, apart);
            return inShown.first >= 0 && inApart.first >= 0;
        })) << width;
        EXPECT_EQ(inShown.second - inShown.first, inApart.second - inApart.first)
            << model.toStdString() << " at width " << width;
    }
    b.window().hide();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('\n').toStdString();
}

} // namespace
