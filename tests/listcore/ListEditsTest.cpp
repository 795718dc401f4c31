// The list's edits without a window: finding an item by its kind, giving an item another
// model, taking the user's quote fields in, and looking the items of an opened list up in
// the data.
#include "listcore/ListEdits.h"
#include "listcore/ProductLookup.h"
#include "listcore/QuoteEdit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Only the kind and model are set; every other field keeps its default.
ListItem item(const char* kind, const char* model) {
    ListItem out;
    out.kind = QString::fromUtf8(kind);
    out.model = QString::fromUtf8(model);
    return out;
}

// A processor known to the data (id, price, parameters) and a memory item of quantity 4.
ListContents twoItems() {
    // The list date is set so that the whole-list equality checks below cover it too.
    ListContents list;
    list.date = QStringLiteral("2026/12/12");
    ListItem cpu = item("处理器", "X-100");
    cpu.productId = 7;
    // Prices are kept as text, so "1,299" stays exactly as written.
    cpu.price = QStringLiteral("1,299");
    cpu.values = {{QStringLiteral("接口类型"), QStringLiteral("LGA1700")}};
    ListItem memory = item("内存", "DR-100");
    memory.quantity = 4;
    memory.price = QStringLiteral("199.50");
    list.items = {cpu, memory};
    return list;
}

TEST(ListEdits, ItemsAreFoundByTheirExactKind) {
    const ListContents list = twoItems();
    // Rows are 0-based and kinds must match exactly. A trailing space, a prefix, or an empty kind
    // all give -1.
    const std::pair<const char*, int> cases[] = {
        {"处理器", 0}, {"内存", 1}, {"内存 ", -1}, {"处理", -1}, {"", -1},
    };
    for (const auto& [kind, row] : cases) {
        EXPECT_EQ(findItemRow(list, QString::fromUtf8(kind)), row) << kind;
    }
    EXPECT_EQ(findItemRow(ListContents{}, QStringLiteral("内存")), -1);
}

TEST(ListEdits, AnotherModelForgetsTheOldProductAndKeepsThePlace) {
    ListContents list = twoItems();
    list.items[0].missing = true;
    // The item is marked missing first, so that the equality below shows the flag is cleared along
    // with the old product's id, price and values.
    setItemModel(list, 0, QStringLiteral("X-200"));
    ListItem expected = item("处理器", "X-200");
    EXPECT_EQ(list.items[0], expected);
    EXPECT_EQ(list.items[1], twoItems().items[1]);

    // The same model is the same product: nothing known of it goes, the quantity stays.
    ListContents same = twoItems();
    // Setting the same model again leaves the list equal to the original, quantity 4 and price
    // included.
    setItemModel(same, 1, QStringLiteral("DR-100"));
    EXPECT_EQ(same, twoItems());
}

TEST(ListEdits, AModelForARowThatIsNotThereIsRefused) {
    // All three rows fall outside 0..1, so each must throw std::out_of_range without changing the
    // list.
    for (const int row : {-1, 2, 100}) {
        ListContents list = twoItems();
        try {
            setItemModel(list, row, QStringLiteral("X-200"));
            ADD_FAILURE() << "row " << row << " was taken";
        } catch (const std::out_of_range& e) {
            // The message counts rows from 1, so row −1 is reported as "第 0 行" and row 2 as "第 3
            // 行".
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("配置单中没有第 %1 行").arg(row + 1));
        }
        EXPECT_EQ(list, twoItems());
    }
}

TEST(ListEdits, KindsAndModelsInOrder) {
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("处理器"), QStringLiteral("X-100")},
        {QStringLiteral("内存"), QStringLiteral("DR-100")}};
    // The pairs come in list order, and an empty list gives none.
    EXPECT_EQ(kindsAndModels(twoItems()), expected);
    EXPECT_TRUE(kindsAndModels(ListContents{}).isEmpty());
}

TEST(QuoteEdit, FieldsAreTakenAndBadQuantitiesRefused) {
    struct Case {
        QStringList quantities;
        QList<int> kept;
        QList<bool> refused;
    };
    // Each case gives the two quantities and the expected refused mask. A refused quantity keeps
    // the item's old value: 1 for the processor (its default) and 4 for the memory. " 8 " is read
    // as 8. Here 2, 8 and 999 are taken, while 0, 1000, −1, "" and "x" are refused.
    const Case cases[] = {
        {{"2", " 8 "}, {2, 8}, {false, false}},
        {{"0", "1000"}, {1, 4}, {true, true}},
        {{"", "x"}, {1, 4}, {true, true}},
        {{"999", "-1"}, {999, 4}, {false, true}},
    };
    for (const Case& c : cases) {
        ListContents list = twoItems();
        const QuoteFields fields{c.quantities, {QStringLiteral("abc"), QStringLiteral(" 12.5 ")},
                                 QStringLiteral("某公司"), QStringLiteral("<备注>")};
        // There is a mask only when the fields fit the list; the other test expects nothing at all
        // when they don't.
        const std::optional<QList<bool>> refused = applyQuoteFields(list, fields);
        ASSERT_TRUE(refused) << c.quantities.join(',').toStdString();
        EXPECT_EQ(*refused, c.refused) << c.quantities.join(',').toStdString();
        EXPECT_EQ(list.items[0].quantity, c.kept[0]);
        EXPECT_EQ(list.items[1].quantity, c.kept[1]);
        // Prices are kept as typed, priced or not; the lines as typed.
        EXPECT_EQ(list.items[0].price, QStringLiteral("abc"));
        EXPECT_EQ(list.items[1].price, QStringLiteral(" 12.5 "));
        EXPECT_EQ(list.customer, QStringLiteral("某公司"));
        EXPECT_EQ(list.note, QStringLiteral("<备注>"));
    }
}

TEST(QuoteEdit, FieldsOfAnotherListChangeNothing) {
    // For a two-item list, a count of quantities or prices other than two is refused as a whole
    // and the list is left unchanged. This includes empty fields and three of each.
    const QuoteFields cases[] = {
        {{"2"}, {"1", "2"}, "a", "b"},
        {{"2", "3"}, {"1"}, "a", "b"},
        {{}, {}, "a", "b"},
        {{"1", "2", "3"}, {"1", "2", "3"}, "a", "b"},
    };
    for (const QuoteFields& fields : cases) {
        ListContents list = twoItems();
        EXPECT_FALSE(applyQuoteFields(list, fields));
        EXPECT_EQ(list, twoItems());
    }
    // An empty list takes the lines of an empty page.
    ListContents empty;
    // With no items, empty quantity and price fields fit, so the customer and note are still
    // taken.
    ASSERT_TRUE(applyQuoteFields(empty, {{}, {}, QStringLiteral("客"), QStringLiteral("注")}));
    EXPECT_EQ(empty.customer, QStringLiteral("客"));
    EXPECT_EQ(empty.note, QStringLiteral("注"));
}

// A data set holding the kinds 处理器 and 内存, and of them only the processor X-100 (id 9).
LookedUp inTheData(const ListItem& listed) {
    // A kind counts as known for 处理器 and 内存. A product is found only for model X-100, with id 9,
    // price "1,000" and 接口类型 AM5.
    LookedUp found;
    found.kindKnown = listed.kind == QStringLiteral("处理器") || listed.kind == QStringLiteral("内存");
    if (found.kindKnown && listed.model == QStringLiteral("X-100")) {
        ListItem product = listed;
        product.productId = 9;
        product.price = QStringLiteral("1,000");
        product.values = {{QStringLiteral("接口类型"), QStringLiteral("AM5")}};
        found.product = product;
    }
    return found;
}

TEST(OpenedListLookup, KnownProductsTakeTheDataMissingOnesAreMarked) {
    QList<ListItem> items = twoItems().items;
    // The result holds one "kind model" text per item that was not found, in list order.
    const QStringList missing = lookUpOpenedItems(items, inTheData);
    EXPECT_EQ(missing, QStringList{QStringLiteral("内存 DR-100")});
    // The data's id and parameters; the list's own price and quantity stay.
    EXPECT_EQ(items[0].productId, 9);
    EXPECT_EQ(items[0].values.value(QStringLiteral("接口类型")), QStringLiteral("AM5"));
    // The data's price "1,000" is not taken, so the list keeps the price it was saved with.
    EXPECT_EQ(items[0].price, QStringLiteral("1,299"));
    EXPECT_FALSE(items[0].missing);
    EXPECT_TRUE(items[1].missing);
    EXPECT_EQ(items[1].quantity, 4);
    EXPECT_EQ(items[1].price, QStringLiteral("199.50"));
}

TEST(OpenedListLookup, ItemsOfKindsTheDataLacksAreKeptAndMarked) {
    QList<ListItem> items = twoItems().items;
    items.append(item("显卡", "GT-1"));
    items.append(item("声卡", "S-1"));
    const QStringList missing = lookUpOpenedItems(items, inTheData);
    // Items whose kind is unknown get the suffix "（数据中无此种类）". They stay in the list with their
    // model, and are marked both missing and kindMissing.
    EXPECT_EQ(missing, (QStringList{QStringLiteral("内存 DR-100"),
                                    QStringLiteral("显卡 GT-1（数据中无此种类）"),
                                    QStringLiteral("声卡 S-1（数据中无此种类）")}));
    const struct {
        bool missing;
        bool kindMissing;
    } marks[] = {{false, false}, {true, false}, {true, true}, {true, true}};
    ASSERT_EQ(items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i].missing, marks[i].missing) << i;
        EXPECT_EQ(items[i].kindMissing, marks[i].kindMissing) << i;
    }
    EXPECT_EQ(items[2].model, QStringLiteral("GT-1"));
}

TEST(OpenedListLookup, WithoutALookupTheItemsStayAsRead) {
    QList<ListItem> items = twoItems().items;
    // With no lookup, nothing is reported and every item stays exactly as read.
    EXPECT_TRUE(lookUpOpenedItems(items, nullptr).isEmpty());
    EXPECT_EQ(items, twoItems().items);
}

} // namespace
