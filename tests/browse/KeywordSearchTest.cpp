// The keyword search of the browsing core on its own connection: hits with their
// captions, kinds it leaves out, and a stop inside a statement.
#include "tests/browse/HitLines.h"
#include "tests/browse/CoreFixture.h"

#include "browse/KeywordSearch.h"
#include "browse/SearchIndex.h"
#include "browse/SearchIndexBuild.h"
#include "platform/db/DbError.h"
#include "platform/db/ParamDb.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class Search : public CoreTest {
protected:
    static QString path() { return databasePath(); }
};

// The index of the fixture's kinds (a missing one among them).
std::shared_ptr<const SearchIndex> fixtureIndex(const QString& path) {
    ParamDb db;
    db.setDatabasePath(path);
    const std::atomic<bool> stop(false);
    return std::make_shared<const SearchIndex>(
        *buildSearchIndex(db, {"显卡", "处理器", "杂", "鼠标", "不存在的类", "大表"}, stop));
}

// The hits of a table of keywords, each in one kind.
void searchEachKeyword(KeywordSearch& search) {
    const struct {
        const char* what;
        QString kind;
        QString keyword;
        QStringList hits;
    } cases[] = {
        {"the first column holding it names the hit, with its display name",
         "显卡",
         "20",
         {"显卡/A1#2: 显存带宽(GB/s)：200"}},
        {"Chinese", "显卡", "所有", {"显卡/S1#5: 品牌：所有者", "显卡/全部所有#6: 型号：全部所有"}},
        {"% is a wild card", "杂", "0%", {"杂/H2#2: 品牌：100%"}},
        {"_ is any one character", "杂", "a_b", {"杂/H3#3: 品牌：a_b"}},
        {"a double quote is a character", "杂", "\"说'", {"杂/H1#1: 品牌：他\"说'了'"}},
        {"markup is text", "杂", "<b onclick", {"杂/H4#4: 品牌：<b onclick=\"x()\">&amp;</b>"}},
        {"a statement in the keyword is text",
         "杂",
         "DROP TABLE",
         {"杂/H6#6: 品牌：\"); DROP TABLE 杂; --"}},
        {"a number stored without a declared type", "处理器", "3.2", {"处理器/P2#2: 主频：3.2"}},
        {"no hit", "显卡", "主板", {}},
        {"too few columns: left out", "鼠标", "甲", {}},
        {"no table: left out", "不存在的类", "甲", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitLines(search.searchKind(c.kind, c.keyword)), c.hits) << c.what;
    }
}

TEST_F(Search, HitsOfEachKeyword) {
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "through the index" : "through the database");
        KeywordSearch search(path(), fixtureNames(),
                             indexed ? fixtureIndex(path()) : std::shared_ptr<const SearchIndex>());
        searchEachKeyword(search);
    }
}

TEST_F(Search, AStopInsideAStatementEndsIt) {
    KeywordSearch search(path(), fixtureNames());
    int ticks = 0;
    // The view of 300,000 rows runs long enough to be looked in on; the first look stops it.
    EXPECT_THROW(search.searchKind(QStringLiteral("大表"), QStringLiteral("M"),
                                   [&] {
                                       ++ticks;
                                       return false;
                                   }),
                 DbError);
    EXPECT_EQ(ticks, 1);
    // The connection goes on.
    EXPECT_EQ(hitLines(search.searchKind(QStringLiteral("显卡"), QStringLiteral("B1"))),
              QStringList({"显卡/B1#4: 型号：B1"}));
}

} // namespace
