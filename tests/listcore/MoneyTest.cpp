// The quote's arithmetic: prices as typed, quantities, amounts and totals, exact to the fen.
#include "listcore/Money.h"

#include <gtest/gtest.h>

namespace {

// Kind and model are fixed, since only quantity and price matter to the money functions.
ListItem item(int quantity, const QString& price) {
    ListItem out;
    out.kind = QStringLiteral("内存");
    out.model = QStringLiteral("DR-100");
    out.quantity = quantity;
    out.price = price;
    return out;
}

// A typed price, and the fen it gives or nullopt when it is no price.
struct PriceCase {
    const char* typed;
    std::optional<Fen> fen;
};

TEST(QuoteMoney, PricesAsTyped) {
    // Accepted forms: blanks around the number, leading zeros, comma groups of exactly three
    // digits, and one or two decimals, up to 99999999.99. Refused: signs, exponents, a currency
    // sign, full-width digits, and a bare point at either end. For example, "1,299.50" gives 1299
    // × 100 + 50 = 129950.
    const PriceCase cases[] = {
        {"599", 59900},
        {"0.10", 10},
        {"0.2", 20},
        {" 12.05 ", 1205},
        {"1,299", 129900},
        {"1,299.50", 129950},
        {"99,999.99", 9999999},
        {"007", 700},
        {"0", 0},
        {"99999999.99", Fen(9999999999)},
        // no price
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"1.234", std::nullopt},
        {"1,29", std::nullopt},
        {"12,3456", std::nullopt},
        {".5", std::nullopt},
        {"5.", std::nullopt},
        {"1e3", std::nullopt},
        {"１２", std::nullopt},
        {"100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"¥599", std::nullopt},
    };
    for (const PriceCase& c : cases) {
        EXPECT_EQ(parsePrice(QString::fromUtf8(c.typed)), c.fen) << c.typed;
    }
}

TEST(QuoteMoney, QuantitiesAsTyped) {
    // Quantities are whole numbers from 1 to 999, with blanks around allowed and leading zeros
    // read as decimal ("010" gives 10).
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},
        {"2", 2},
        {" 999 ", 999},
        {"010", 10},
        {"0", std::nullopt},
        {"1000", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {"x", std::nullopt},
    };
    for (const auto& [typed, quantity] : cases) {
        EXPECT_EQ(parseQuantity(QString::fromUtf8(typed)), quantity) << typed;
    }
}

TEST(QuoteMoney, AmountsAreWrittenWithGroupsAndTwoDecimalsOrPlainForSpreadsheets) {
    struct Case {
        Fen fen;
        const char* shown;
        const char* plain;
    };
    // formatFen groups thousands with commas and plainFen leaves them out; both always show two
    // decimals and a leading minus. The last case is the smallest Fen, whose magnitude has no
    // positive Fen, and it must still print in full.
    const Case cases[] = {
        {0, "0.00", "0.00"},
        {5, "0.05", "0.05"},
        {30, "0.30", "0.30"},
        {219900, "2,199.00", "2199.00"},
        {100000, "1,000.00", "1000.00"},
        {99899990001, "998,999,900.01", "998999900.01"},
        {-1205, "-12.05", "-12.05"},
        {-123456, "-1,234.56", "-1234.56"},
        {std::numeric_limits<Fen>::min(), "-92,233,720,368,547,758.08", "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFen(c.fen), QString::fromUtf8(c.shown)) << c.fen;
        EXPECT_EQ(plainFen(c.fen), QString::fromUtf8(c.plain)) << c.fen;
    }
}

struct TotalCase {
    const char* name;
    QList<ListItem> items;
    const char* total;
};

TEST(QuoteMoney, Totals) {
    QList<ListItem> many;
    // Adding 0.10 three hundred times must give exactly 30.00, with no drift from repeated
    // fractions.
    for (int i = 0; i < 300; ++i) {
        many << item(1, QStringLiteral("0.10"));
    }
    QList<ListItem> large;
    // Each item is 999 × 9,999,999 fen = 9,989,999,001 fen, and 100 of them give 9,989,999,001.00
    // yuan.
    for (int i = 0; i < 100; ++i) {
        large << item(999, QStringLiteral("99,999.99"));
    }
    // In "empty and bad prices", 2 × 299 = 598.00. The empty "", "abc" and three-decimal "1.999"
    // are counted as unpriced, not as zero.
    const TotalCase cases[] = {
        {"nothing", {}, "0.00"},
        {"0.10 + 0.20", {item(1, "0.10"), item(1, "0.20")}, "0.30"},
        {"300 × 0.10 one by one", many, "30.00"},
        {"999 × 99,999.99", {item(999, "99999.99")}, "99,899,990.01"},
        {"100 such items", large, "9,989,999,001.00"},
        {"quantity × price", {item(2, "299"), item(3, "12.35"), item(1, "0.01")}, "635.06"},
        {"empty and bad prices",
         {item(2, "299"), item(1, ""), item(4, "abc"), item(1, "1.999")},
         "598.00（另有 3 项未定价）"},
        {"all unpriced", {item(1, " "), item(1, "-1")}, "0.00（另有 2 项未定价）"},
        {"a price of 0 is a price", {item(5, "0")}, "0.00"},
        // Replacing the product keeps the quantity (the places in the build) and takes the
        // new product's price: 4 × 299 becomes 4 × 349, not 1 × 349 nor 4 × 299.
        {"replaced", {replacement(item(4, "299"), item(1, "349"))}, "1,396.00"},
        {"replaced by an unpriced product",
         {replacement(item(4, "299"), item(1, ""))},
         "0.00（另有 1 项未定价）"},
    };
    for (const TotalCase& c : cases) {
        EXPECT_EQ(totalText(quoteTotal(c.items)), QString::fromUtf8(c.total)) << c.name;
    }
}

TEST(QuoteMoney, OtherLinesAndDiscountsCountInTheTotal) {
    // A signed price allows one leading minus, ASCII or full-width "－", with blanks around it. "
    // -1,000.5 " gives -100050.
    const std::pair<const char*, std::optional<Fen>> signedPrices[] = {
        {"50", 5000}, {"-50", -5000}, {" -1,000.5 ", -100050}, {"－20", -2000},
        {"--5", std::nullopt}, {"-", std::nullopt}, {"- 5x", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, fen] : signedPrices) {
        EXPECT_EQ(parseSignedPrice(QString::fromUtf8(text)), fen) << text;
    }
    ListContents list;
    list.items = {item(2, QStringLiteral("299")), item(1, QString())};
    list.others = {OtherLine{QString(), QStringLiteral("安装费"), 1, QStringLiteral("50")},
                   OtherLine{QString(), QStringLiteral("优惠"), 2, QStringLiteral("-20.5")},
                   OtherLine{QStringLiteral("硬盘"), QStringLiteral("HD-2T"), 1, QStringLiteral("面议")}};
    // Items give 2 × 299 = 598, and other lines give 50 + 2 × (-20.50) = 9, so the total is 607.
    // The empty item price and 面议 make 2 unpriced.
    EXPECT_EQ(totalText(quoteTotal(list)), QStringLiteral("607.00（另有 2 项未定价）"));
    EXPECT_EQ(otherAmount(list.others[1]), Fen(-4100));
    EXPECT_EQ(otherLineKind(list.others[0]), QStringLiteral("其他"));
    EXPECT_EQ(otherLineKind(list.others[2]), QStringLiteral("硬盘"));
    // A discount larger than the rest makes the total negative, as it is.
    list.others[1].price = QStringLiteral("-1000");
    // With the discount at -1000 the total is 598 + 50 + 2 × (-1000) = -1352.
    EXPECT_EQ(totalText(quoteTotal(list)), QStringLiteral("-1,352.00（另有 2 项未定价）"));
}

TEST(QuoteMoney, AnItemsAmountIsQuantityTimesPrice) {
    EXPECT_EQ(itemAmount(item(3, QStringLiteral("0.10"))), Fen(30));
    // 999 × 9,999,999,999 fen is beyond 32 bits, so the expected value is multiplied as Fen.
    EXPECT_EQ(itemAmount(item(999, QStringLiteral("99999999.99"))), Fen(999) * 9999999999);
    EXPECT_EQ(itemAmount(item(2, QString())), std::nullopt);
}

} // namespace
