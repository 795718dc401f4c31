// Products found by their places and read a few at a time: the order of the statement,
// reads of any range, the products' own values by position, and the kinds whose rows
// have no place to be found by.
#include "browse/FilterQuery.h"
#include "browse/KindColumns.h"
#include "browse/ProductPlaces.h"
#include "browse/ResultProducts.h"
#include "platform/db/ParamDb.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <gtest/gtest.h>

namespace {

const QString kCard = QStringLiteral("显卡");

class Places : public ::testing::Test {
protected:
    void SetUp() override {
        VdbWriter db(dir_.file(QStringLiteral("velmora.vdb")));
        db.createTable(kCard, {"品牌", "型号"});
        // Written out of order: the table gives them in the order of their ids.
        db.insertRow(kCard, 50, {"甲", "A<1>"});
        db.insertRow(kCard, 30, {"乙", "B1"});
        db.insertRow(kCard, 90, {"甲", "A2"});
        db.insertRow(kCard, 70, {"丙", ""});
        db.exec(QStringLiteral("CREATE VIEW cards AS SELECT * FROM \"显卡\""));
        db.exec(QStringLiteral("CREATE TABLE norowid(id INTEGER PRIMARY KEY, a TEXT) "
                               "WITHOUT ROWID"));
        db.exec(QStringLiteral("INSERT INTO norowid VALUES (1, 'x')"));
        db.exec(QStringLiteral("CREATE TABLE hidden(id INTEGER, rowid TEXT, _rowid_ TEXT, a TEXT)"));
        db.exec(QStringLiteral("INSERT INTO hidden VALUES (1, 'r', 'r_', 'x')"));
        db.exec(QStringLiteral(
            "CREATE TABLE allhidden(id INTEGER, rowid TEXT, _rowid_ TEXT, oid TEXT)"));
        db.exec(QStringLiteral("INSERT INTO allhidden VALUES (1, 'r', 'r_', 'o')"));
        db.finish();
        db_.setDatabasePath(dir_.file(QStringLiteral("velmora.vdb")));
    }

    std::optional<ProductPlaces> placesOf(const QString& kind, const BoundQuery& also = {}) {
        const QStringList columns = kindColumns(db_, kind);
        return ProductPlaces::find(db_, kind, columns,
                                   filterQuery(kind, columns, FilterChoices{}, 0, {}, also));
    }

    TempDir dir_;
    ParamDb db_;
};

TEST_F(Places, AreFoundInTheStatementsOrderAndReadInAnyRange) {
    const std::optional<ProductPlaces> places = placesOf(kCard);
    ASSERT_TRUE(places.has_value());
    EXPECT_EQ(places->count(), 4);
    EXPECT_EQ(places->columns(), QStringList({"id", "品牌", "型号"}));
    const struct {
        int first;
        int count;
        QList<QStringList> products;
    } reads[] = {
        {0, 4, {{"30", "乙", "B1"}, {"50", "甲", "A<1>"}, {"70", "丙", ""}, {"90", "甲", "A2"}}},
        {2, 1, {{"70", "丙", ""}}},
        {3, 10, {{"90", "甲", "A2"}}},
        {-1, 2, {{"30", "乙", "B1"}}},
        {4, 1, {}},
        {1, 0, {}},
    };
    for (const auto& r : reads) {
        EXPECT_EQ(places->read(db_, r.first, r.count), r.products) << r.first << "+" << r.count;
    }
    // A condition keeps its products in their order.
    const std::optional<ProductPlaces> some =
        placesOf(kCard, {QStringLiteral("\"品牌\"=?"), {QStringLiteral("甲")}});
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(some->read(db_, 0, 5), QList<QStringList>({{"50", "甲", "A<1>"}, {"90", "甲", "A2"}}));
}

TEST_F(Places, GiveTheResultsValuesAndEachProductWithItsId) {
    std::optional<ProductPlaces> places = placesOf(kCard);
    ASSERT_TRUE(places.has_value());
    const ResultProducts result(std::move(*places), db_);
    EXPECT_TRUE(result.placed());
    EXPECT_EQ(result.columns(), QStringList({"品牌", "型号"}));
    EXPECT_EQ(result.values(1, 2), QList<QStringList>({{"甲", "A<1>"}, {"丙", ""}}));
    EXPECT_EQ(result.product(3), QStringList({"90", "甲", "A2"}));
    EXPECT_EQ(result.product(4), std::nullopt);
    EXPECT_EQ(result.product(-1), std::nullopt);
    // Products read whole have no places to name them by.
    const ResultProducts whole(productById(db_, kCard, 30));
    EXPECT_FALSE(whole.placed());
    EXPECT_EQ(whole.values(0, 5), QList<QStringList>({{"乙", "B1"}}));
    EXPECT_EQ(whole.product(0), std::nullopt);
}

TEST_F(Places, AKindWhoseRowsHaveNoPlacesHasNone) {
    const struct {
        const char* kind;
        bool placed;
    } cases[] = {
        {"cards", false},    // a view: its rows' ids are NULL
        {"norowid", false},  // a table without row ids
        {"hidden", true},    // its columns hide two of the three names
        {"allhidden", false} // and all three
    };
    for (const auto& c : cases) {
        const std::optional<ProductPlaces> places = placesOf(QString::fromUtf8(c.kind));
        EXPECT_EQ(places.has_value(), c.placed) << c.kind;
        if (places) {
            EXPECT_EQ(places->read(db_, 0, 1),
                      QList<QStringList>({{"1", "r", "r_", "x"}}))
                << c.kind;
        }
    }
}

} // namespace
