// The cascade step, the first drop-down, a kind's columns and the products matching the
// choices, on a GBK fixture database, without any window.
#include "tests/browse/CoreFixture.h"

#include "browse/CascadeStep.h"
#include "browse/FirstChoices.h"
#include "browse/KindColumns.h"
#include "browse/MatchingProducts.h"
#include "platform/db/DbError.h"
#include "platform/db/ParamDb.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

namespace {

using Kind = CascadeResult::Kind;
using Values = QList<std::optional<QString>>;

// Kind names in the fixture database; kMixed is the kind whose rows hold hostileTexts().
const QString kCard = QStringLiteral("显卡");
const QString kCpu = QStringLiteral("处理器");
const QString kMixed = QStringLiteral("杂");
// The captions the page shows, one for each drop-down row. The card's third caption is a display
// name that differs from the stored column name checked in KindColumnsAreTheStoredNamesWithId.
const QStringList kCardCaptions = {"品牌", "型号", "显存带宽(GB/s)", "备注"};
const QStringList kCpuCaptions = {"品牌", "型号", "核心数", "主频"};
const QStringList kMixedCaptions = {"品牌", "型号", "备注"};

class Core : public CoreTest {
protected:
    // Each test opens the fixture database that CoreTest provides.
    void SetUp() override { db.setDatabasePath(databasePath()); }

    // Builds one cascade input the way the page would: the kind's stored columns, the page's
    // captions and values, and the changed row, counted from 1.
    CascadeResult step(const QString& kind, const QStringList& captions, const Values& values,
                       int changedRow) {
        return cascadeStep(db, CascadeInput{kind, kindColumns(db, kind),
                                            pageOf(captions, values), changedRow,
                                            fixtureNames()});
    }

    // Every product of the rows, a row a list.
    static QList<QStringList> rowsOf(const ProductRows& products) {
        // Collects decodedRow for each product in order, so results compare as plain lists of
        // strings.
        QList<QStringList> rows;
        for (int i = 0; i < products.count(); ++i) {
            rows << products.rows->decodedRow(i);
        }
        return rows;
    }

    ParamDb db;
};

TEST_F(Core, KindColumnsAreTheStoredNamesWithId) {
    // id comes first, then the stored names in order. An unknown kind gives an empty list rather
    // than an error.
    EXPECT_EQ(kindColumns(db, kCard),
              QStringList({"id", "品牌", "型号", "显存带宽【GBs】", "备注"}));
    EXPECT_EQ(kindColumns(db, QStringLiteral("不存在的类")), QStringList());
}

TEST_F(Core, FirstChoicesAreTheDistinctValuesOfTheFirstColumn) {
    EXPECT_EQ(firstChoices(db, kCpu, QStringLiteral("品牌")), QStringList({"甲"}));
    // Each hostile text is one distinct brand, so the number of choices must match and each text
    // must be among them.
    EXPECT_EQ(firstChoices(db, kMixed, QStringLiteral("品牌")).size(), hostileTexts().size());
    for (const QString& text : hostileTexts()) {
        EXPECT_TRUE(firstChoices(db, kMixed, QStringLiteral("品牌")).contains(text))
            << text.toStdString();
    }
    // A statement the database rejects gives no values.
    EXPECT_EQ(firstChoices(db, QStringLiteral("不存在的类"), QStringLiteral("品牌")), QStringList());
}

TEST_F(Core, CascadeSteps) {
    // Each case fills the page's rows from 1 with values, marks changedRow as changed and expects
    // three things: the step's kind, the row it answers for (changedRow + 1), and that row's
    // texts. For NextChoices these are the next drop-down's choices, and for Product the values of
    // the remaining rows. 所有 alone in a row sets no condition. In row 1, a longer value keeps it
    // as text; later rows remove it from their value, and a value made only of 所有 then sets
    // nothing.
    const struct {
        const char* what;
        QString kind;
        QStringList captions;
        Values values;
        int changedRow;
        // Named with a trailing underscore to keep it apart from kind, the product kind the case
        // is for.
        Kind kind_;
        int row;
        QStringList result;
    } cases[] = {
        {"two models remain", kCard, kCardCaptions, {"甲"}, 1, Kind::NextChoices, 2, {"A1", "A2"}},
        {"one model: the product fills the rest", kCard, kCardCaptions, {"乙"}, 1, Kind::Product,
         2, {"B1", "100", "四"}},
        {"one model of two products: the first one", kCard, kCardCaptions,
         {"甲", "A1"}, 2, Kind::NextChoices, 3, {"100", "200"}},
        {"row 1 at 所有 sets no condition", kCard, kCardCaptions, {"所有"}, 1, Kind::NextChoices,
         2, {"A1", "A2", "B1", "S1", "全部所有"}},
        {"row 2 at 所有 sets no condition", kCard, kCardCaptions, {"甲", "所有"}, 2,
         Kind::NextChoices, 3, {"100", "200", "300"}},
        {"row 1 keeps 所有 inside a longer value", kCard, kCardCaptions, {"所有者"}, 1,
         Kind::Product, 2, {"S1", "600", "五"}},
        {"later rows drop 所有 from their value", kCard, kCardCaptions, {"甲", "A所有1"}, 2,
         Kind::NextChoices, 3, {"100", "200"}},
        {"a later row that is only 所有 twice sets nothing", kCard, kCardCaptions,
         {"丙", "所有所有"}, 2, Kind::Product, 3, {"700", "六"}},
        {"a row without a drop-down sets nothing", kCard, kCardCaptions,
         {"甲", std::nullopt}, 2, Kind::NextChoices, 3, {"100", "200", "300"}},
        {"nothing matches: empty texts", kCard, kCardCaptions, {"无此品牌"}, 1, Kind::Product, 2,
         {"", "", ""}},
        {"the caption of the next row is a display name", kCard, kCardCaptions, {"甲", "A2"}, 2,
         Kind::Product, 3, {"300", "三"}},
        {"a number stored without a declared type matches its text", kCpu, kCpuCaptions,
         {"甲", "所有", "4"}, 3, Kind::NextChoices, 4, {"3.0", "3.2"}},
        {"the last row changes nothing", kCard, kCardCaptions, {"甲", "A1", "100", "一"}, 4,
         Kind::Nothing, 5, {}},
        {"no row 0", kCard, kCardCaptions, {"甲"}, 0, Kind::Nothing, 1, {}},
        {"no row beyond the last", kCard, kCardCaptions, {"甲"}, 9, Kind::Nothing, 10, {}},
    };
    // row is checked even for Nothing, where it is still changedRow + 1.
    for (const auto& c : cases) {
        const CascadeResult r = step(c.kind, c.captions, c.values, c.changedRow);
        EXPECT_EQ(r.kind, c.kind_) << c.what;
        EXPECT_EQ(r.row, c.row) << c.what;
        EXPECT_EQ(r.values, c.result) << c.what;
    }
}

// For each hostile text, choosing it in row 1 must give one product whose model is "H" plus the
// text's position from 1. Reading the matching products back must return the text unchanged in
// both the brand and note columns.
TEST_F(Core, HostileValuesAreMatchedAndReadBackExactly) {
    for (qsizetype i = 0; i < hostileTexts().size(); ++i) {
        const QString text = hostileTexts()[i];
        const CascadeResult r = step(kMixed, kMixedCaptions, {text}, 1);
        EXPECT_EQ(r.kind, Kind::Product) << text.toStdString();
        EXPECT_EQ(r.values, QStringList({QStringLiteral("H%1").arg(i + 1), text}))
            << text.toStdString();

        const ProductRows found =
            MatchingProducts(kMixed, kindColumns(db, kMixed), pageOf(kMixedCaptions, {text}),
                             fixtureNames())
                .read(db);
        EXPECT_EQ(found.columns, QStringList({"品牌", "型号", "备注"}));
        EXPECT_EQ(rowsOf(found), QList<QStringList>({{text, QStringLiteral("H%1").arg(i + 1), text}}))
            << text.toStdString();
    }
    // "%" in a chosen value is a character, not a wild card.
    EXPECT_EQ(step(kMixed, kMixedCaptions, {QStringLiteral("%")}, 1).values, QStringList({"", ""}));
}

// The error names the caption the step needs by its page field: row 2 changed, so row 3's caption
// at index 2 is missing and the error names Field3.
TEST_F(Core, AMissingCaptionIsReported) {
    // The page lost "Field3", the caption of the row the step must fill.
    FilterChoices page = pageOf(kCardCaptions, {QStringLiteral("甲"), QStringLiteral("A1")});
    page.captions[2] = std::nullopt;
    try {
        cascadeStep(db, CascadeInput{kCard, kindColumns(db, kCard), page, 2, fixtureNames()});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("页面上没有参数名称 Field3"));
    }
}

// MatchingProducts uses every row's value, not only those up to a changed row. A row without a
// drop-down (nullopt) adds no condition, and the id column is left out of both columns and rows.
TEST_F(Core, MatchingProductsOfEveryRow) {
    const QStringList columns = kindColumns(db, kCard);
    const struct {
        const char* what;
        Values values;
        QList<QStringList> rows;
    } cases[] = {
        {"two products of one model", {"甲", "A1", std::nullopt, std::nullopt},
         {{"甲", "A1", "100", "一"}, {"甲", "A1", "200", "二"}}},
        {"every row chosen", {"甲", "A1", "200", "二"}, {{"甲", "A1", "200", "二"}}},
        {"none", {"乙", "A1"}, {}},
    };
    for (const auto& c : cases) {
        const ProductRows found =
            MatchingProducts(kCard, columns, pageOf(kCardCaptions, c.values), fixtureNames())
                .read(db);
        EXPECT_EQ(found.columns, columns.mid(1)) << c.what;
        EXPECT_EQ(rowsOf(found), c.rows) << c.what;
    }
}

// An id with no product gives no rows, but an unknown kind throws DbError, unlike kindColumns and
// firstChoices, which return empty lists.
TEST_F(Core, ProductById) {
    EXPECT_EQ(rowsOf(productById(db, kCard, 4)), QList<QStringList>({{"乙", "B1", "100", "四"}}));
    EXPECT_EQ(productById(db, kCard, 99).count(), 0);
    EXPECT_EQ(rowsOf(productById(db, kCpu, 2)), QList<QStringList>({{"甲", "P2", "4", "3.2"}}));
    EXPECT_THROW(productById(db, QStringLiteral("不存在的类"), 1), DbError);
}

} // namespace
