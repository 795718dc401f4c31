// The shop's kept prices in their SQLite file: made only when a price is kept, found by kind
// and model exactly, each change whole or not at all, a damaged file refused and left alone.
#include "listcore/ShopPrices.h"
#include "tests/support/TempDir.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

ShopPrices::Price price(const char* kind, const char* model, Fen fen, std::optional<qint64> id,
                        QDate since = QDate(2026, 12, 13)) {
    return {QString::fromUtf8(kind), QString::fromUtf8(model), fen, id, since};
}

// Runs `sql` on the price file with a connection of the test's own.
void runSql(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(ShopPrices, NoFileUntilAPriceIsKept) {
    TempDir home;
    const QString folder = home.file(QStringLiteral("parvex"));
    ShopPrices prices(folder);
    EXPECT_EQ(prices.find(QStringLiteral("内存"), QStringLiteral("DR-100")), std::nullopt);
    EXPECT_TRUE(prices.all().isEmpty());
    prices.keep({});
    EXPECT_FALSE(QFileInfo::exists(folder));
    prices.keep({price("内存", "DR-100", 29900, 7)});
    EXPECT_EQ(prices.file(), folder + QStringLiteral("/shop-prices.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(prices.file()));
}

TEST(ShopPrices, FoundByKindAndModelExactlyAndKeptAcrossRuns) {
    TempDir home;
    const QList<ShopPrices::Price> kept = {
        price("内存", "DR-100", 29900, 7),
        price("内存 ", "DR-100", 100, std::nullopt),          // another kind: a blank counts
        price("显卡", "GT-9000 'x' \"y\" %_", 89900, 12),      // quotes and wildcards are text
        price("机箱", "<b>M-300</b>", 0, std::nullopt),
    };
    {
        ShopPrices prices(home.path());
        prices.keep(kept);
    }
    ShopPrices again(home.path());
    EXPECT_EQ(again.find(QStringLiteral("内存"), QStringLiteral("DR-100")), kept[0]);
    EXPECT_EQ(again.find(QStringLiteral("内存 "), QStringLiteral("DR-100")), kept[1]);
    EXPECT_EQ(again.find(QStringLiteral("显卡"), QStringLiteral("GT-9000 'x' \"y\" %_")), kept[2]);
    EXPECT_EQ(again.find(QStringLiteral("显卡"), QStringLiteral("GT-9000 'x' \"y\" %%")), std::nullopt);
    EXPECT_EQ(again.find(QStringLiteral("机箱"), QStringLiteral("<b>M-300</b>")), kept[3]);
    EXPECT_EQ(again.find(QStringLiteral("内存"), QStringLiteral("dr-100")), std::nullopt);
    EXPECT_EQ(again.all().size(), 4);

    // Kept again: the new price and its day replace the old.
    const ShopPrices::Price later = price("内存", "DR-100", 27950, 7, QDate(2027, 1, 5));
    again.keep({later});
    EXPECT_EQ(again.find(QStringLiteral("内存"), QStringLiteral("DR-100")), later);
    EXPECT_EQ(again.all().size(), 4);
}

TEST(ShopPrices, AChangeThatFailsKeepsNoneOfItsPrices) {
    TempDir home;
    ShopPrices prices(home.path());
    prices.keep({price("内存", "DR-100", 29900, 7)});
    // The file refuses one model of the change (as a full disk would refuse one row).
    runSql(prices.file(), "CREATE TRIGGER refuse BEFORE INSERT ON prices WHEN NEW.model = 'BAD'"
                          " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    try {
        prices.keep({price("内存", "DR-100", 100, 7), price("显卡", "GT-9000", 89900, 12),
                     price("显卡", "BAD", 1, std::nullopt)});
        ADD_FAILURE() << "a refused row was passed over";
    } catch (const ShopPricesError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("无法写入店铺价格文件“%1”：refused；价格均未改动").arg(prices.file()));
    }
    EXPECT_EQ(prices.all(), (QList<ShopPrices::Price>{price("内存", "DR-100", 29900, 7)}));
}

TEST(ShopPrices, AFileThatIsNoPriceFileIsRefusedAndLeftAlone) {
    TempDir home;
    const QString file = home.write(QStringLiteral("shop-prices.sqlite"), "not a database at all");
    ShopPrices prices(home.path());
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0) {
                prices.find(QStringLiteral("内存"), QStringLiteral("DR-100"));
            } else {
                prices.keep({price("内存", "DR-100", 29900, 7)});
            }
            ADD_FAILURE() << "a damaged file was used";
        } catch (const ShopPricesError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("%1店铺价格文件“%2”：file is not a database")
                          .arg(attempt == 0 ? QStringLiteral("无法读取") : QStringLiteral("无法写入"),
                               file));
        }
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("not a database at all"));
}

} // namespace
