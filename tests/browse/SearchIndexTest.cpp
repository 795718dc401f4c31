// The search index against the database's own statements: on generated kinds (numbers,
// NULLs, empty texts, blobs, Chinese, bytes that are no GBK, ids out of row order, rows
// deleted, a table without row ids, too few columns, no table), random keywords cut from
// the cells, with wild cards, changed letter case and stray bytes give the same hits in
// the same order through the index as through SQL.
#include "browse/SearchIndex.h"
#include "browse/KeywordSearch.h"
#include "browse/SearchIndexBuild.h"
#include "browse/SearchIndexFile.h"
#include "browse/StaleSearchIndexes.h"
#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"
#include "tests/browse/HitLines.h"
#include "tests/support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

namespace {

// Pieces cells and keywords are made of: ASCII, GBK characters (丄 is 81 41: its second
// byte is "A"; 芯 and 中国 for matches on character boundaries), the wild cards, blanks,
// quotes and bytes that start no GBK character.
const std::vector<QByteArray> kPieces = {"a",
                                         "B",
                                         "c",
                                         "Z",
                                         "0",
                                         "7",
                                         "%",
                                         "_",
                                         " ",
                                         "\"",
                                         "'",
                                         "-",
                                         ".",
                                         gbk::encode(QStringLiteral("中")),
                                         gbk::encode(QStringLiteral("国")),
                                         gbk::encode(QStringLiteral("芯")),
                                         gbk::encode(QStringLiteral("丄")),
                                         gbk::encode(QStringLiteral("所有")),
                                         QByteArray("\x80"),
                                         QByteArray("\xff"),
                                         QByteArray("\x81"),
                                         QByteArray("\xa1")};

// A seeded std::mt19937 gives every draw, so each seed rebuilds the same kinds and keywords, and a
// failure can be replayed from the seed that SCOPED_TRACE prints.
class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}

    // Uniform in 0..n-1, so n must be at least 1. Every caller passes a size plus one, or a size
    // that it has just checked is not empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(int percent) { return below(100) < percent; }

    // Draws 0..maxPieces pieces, so a text may be empty. A GBK piece adds two bytes and 所有 adds
    // four, so text(3) can be up to 12 bytes long.
    QByteArray text(int maxPieces) {
        QByteArray out;
        const int n = below(maxPieces + 1);
        for (int i = 0; i < n; ++i) {
            out += kPieces[std::size_t(below(int(kPieces.size())))];
        }
        return out;
    }

private:
    std::mt19937 rng_;
};

// Thin owner of a raw sqlite3 handle, closed in the destructor, so a scoped or temporary Db has
// released the file before ParamDb or dataFileIdentity reads it.
struct Db {
    sqlite3* db = nullptr;
    explicit Db(const QString& path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Db() { sqlite3_close(db); }
    // A failing statement records a gtest failure naming the SQL and goes on, so the failure is
    // seen without skipping the rest of the setup.
    void exec(const QByteArray& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << error << " in " << sql.constData();
            sqlite3_free(error);
        }
    }
};

// Names are written as GBK bytes between double quotes. None of the names used here holds a double
// quote, so nothing is escaped.
QByteArray quoted(const QString& name) {
    return "\"" + gbk::encode(name) + "\"";
}

// Writes the generated kinds into `path`; gives the cells' texts, for cutting keywords.
std::vector<QByteArray> writeKinds(const QString& path, Generator& g, QStringList& kinds) {
    Db db(path);
    db.exec("BEGIN");
    std::vector<QByteArray> cells;
    // Index 3 (无行号) becomes a WITHOUT ROWID table keyed by id. Index 4 (杂项) declares no column
    // types, so numbers and blobs keep their stored type instead of getting TEXT affinity.
    const QStringList names = {QStringLiteral("显卡"), QStringLiteral("主板"),
                               QStringLiteral("Case"), QStringLiteral("无行号"),
                               QStringLiteral("杂项")};
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Each kind gets 2 to 6 value columns and 10 to 69 rows.
        const int columns = 2 + g.below(5);
        QByteArray create = "CREATE TABLE " + quoted(names[k]) + " (id";
        if (k == 3) {
            create += " INTEGER PRIMARY KEY";
        }
        for (int c = 0; c < columns; ++c) {
            create += ", " + quoted(QStringLiteral("列%1").arg(c)) + (k == 4 ? "" : " TEXT");
        }
        create += k == 3 ? ") WITHOUT ROWID" : ")";
        db.exec(create);
        const int rows = 10 + g.below(60);
        for (int r = 0; r < rows; ++r) {
            // Ids out of row order, now and then repeated or missing.
            const int id = (r * 7919) % 101;
            sqlite3_stmt* stmt = nullptr;
            // OR IGNORE lets a rejected row be skipped instead of failing the statement. The step
            // result is not checked, so such a row simply never exists.
            QByteArray insert = "INSERT OR IGNORE INTO " + quoted(names[k]) + " VALUES (?";
            for (int c = 0; c < columns; ++c) {
                insert += ", ?";
            }
            sqlite3_prepare_v2(db.db, (insert + ")").constData(), -1, &stmt, nullptr);
            // Only rowid tables get NULL ids (about 10%), since the WITHOUT ROWID table's primary
            // key holds its id.
            if (k != 3 && g.chance(10)) {
                sqlite3_bind_null(stmt, 1);
            } else {
                sqlite3_bind_int(stmt, 1, id);
            }
            for (int c = 0; c < columns; ++c) {
                // Out of 100 draws: 10 give NULL, 5 an empty text, 10 an integer from -1000 to
                // 1999, 7 a real in steps of 1/64 from -78.125 to 234.359375, 3 a blob, and 65 a
                // text.
                const int what = g.below(100);
                if (what < 10) {
                    sqlite3_bind_null(stmt, c + 2);
                } else if (what < 15) {
                    sqlite3_bind_text(stmt, c + 2, "", 0, SQLITE_TRANSIENT);
                } else if (what < 25) {
                    sqlite3_bind_int64(stmt, c + 2, g.below(3000) - 1000);
                } else if (what < 32) {
                    sqlite3_bind_double(stmt, c + 2, (g.below(20000) - 5000) / 64.0);
                } else if (what < 35) {
                    const QByteArray blob = g.text(4);
                    sqlite3_bind_blob(stmt, c + 2, blob.constData(), int(blob.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    // Few distinct values in some columns, many in others.
                    const QByteArray text = c % 2 == 0 ? g.text(3) : g.text(8);
                    sqlite3_bind_text(stmt, c + 2, text.constData(), int(text.size()),
                                      SQLITE_TRANSIENT);
                    // Only bound texts are collected, so keywords are cut from texts, never from
                    // numbers or blobs.
                    cells.push_back(text);
                }
            }
            sqlite3_step(stmt);
            sqlite3_finalize(stmt);
        }
        // Gaps in the row ids.
        if (k != 3) {
            // Deletes every rowid that leaves 3 when divided by 5 (3, 8, 13, …), so rowids have
            // gaps. The WITHOUT ROWID table has no rowid and is skipped.
            db.exec("DELETE FROM " + quoted(names[k]) + " WHERE rowid % 5 = 3");
        }
        kinds << names[k];
    }
    // 两列 has id and a single further column. 没有的表 is added to the kinds but never created.
    db.exec("CREATE TABLE " + quoted(QStringLiteral("两列")) + " (id, " +
            quoted(QStringLiteral("品牌")) + ")");
    db.exec("INSERT INTO " + quoted(QStringLiteral("两列")) + " VALUES (1, 'a')");
    kinds << QStringLiteral("两列") << QStringLiteral("没有的表");
    // All kinds are written in one transaction, committed before the Db closes.
    db.exec("COMMIT");
    return cells;
}

// A keyword: a piece of a cell (cut anywhere, also inside a character), now and then
// with a wild card, another letter case or a stray piece put in.
QString keywordFrom(const std::vector<QByteArray>& cells, Generator& g) {
    QByteArray bytes;
    // With no cells, or 15% of the time, the keyword is random pieces that may occur nowhere, or
    // may be empty.
    if (cells.empty() || g.chance(15)) {
        bytes = g.text(3);
    } else {
        const QByteArray& cell = cells[std::size_t(g.below(int(cells.size())))];
        // An empty cell starts at 0. Otherwise the cut starts at any byte and takes 1 to 6 bytes,
        // so it can split a two-byte GBK character. For example, from 1 in 中a it takes the trail
        // byte of 中 and then "a".
        const int from = cell.isEmpty() ? 0 : g.below(int(cell.size()));
        bytes = cell.mid(from, 1 + g.below(6));
    }
    // In 20% of keywords a "%" or "_" goes in at any position from 0 to the length, the end
    // included.
    if (g.chance(20)) {
        bytes.insert(g.below(int(bytes.size()) + 1), g.chance(50) ? "%" : "_");
    }
    // Swaps the case of ASCII letter bytes only. That also turns the trail byte "A" of 丄 into "a",
    // giving a different two-byte sequence.
    if (g.chance(20)) {
        for (char& c : bytes) {
            if (c >= 'a' && c <= 'z') {
                c = char(c - 'a' + 'A');
            } else if (c >= 'A' && c <= 'Z') {
                c = char(c - 'A' + 'a');
            }
        }
    }
    // In 10% of keywords any piece, a lone high byte included, goes in at any position.
    if (g.chance(10)) {
        bytes.insert(g.below(int(bytes.size()) + 1),
                     kPieces[std::size_t(g.below(int(kPieces.size())))]);
    }
    // The bytes are handed over as a QString, so the search gets whatever the codec makes of bytes
    // that are no GBK.
    return gbk::decode(bytes);
}

// "kind/model#id: caption" of each hit, a line each.
std::string described(const QList<KeywordHit>& hits) {
    // Joining all hits into one string lets a single EXPECT or ASSERT show every line that
    // differs.
    return hitLines(hits).join(QLatin1Char('\n')).toStdString();
}

// Both maps return their input, so hit lines carry the raw column names and captions.
DisplayNames plainNames() {
    return {[](const QString& column) { return column; },
            [](const QString& caption) { return caption; }};
}

TEST(SearchIndex, GivesTheHitsOfTheDatabaseForRandomKeywords) {
    int withHits = 0;
    int withoutHits = 0;
    // 6 seeds × 150 keywords × 7 kinds gives 6300 comparisons.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        TempDir dir;
        const QString path = dir.file(QStringLiteral("velmora.vdb"));
        Generator g(seed);
        QStringList kinds;
        const std::vector<QByteArray> cells = writeKinds(path, g, kinds);

        ParamDb db;
        db.setDatabasePath(path);
        // The stop flag is never set, so the build always runs to the end.
        const std::atomic<bool> stop(false);
        std::optional<SearchIndexData> data = buildSearchIndex(db, kinds, stop);
        ASSERT_TRUE(data.has_value());
        // The search without an index is the reference: the index must give the same hits, lines
        // and order.
        KeywordSearch bySql(path, plainNames());
        KeywordSearch byIndex(path, plainNames(),
                              std::make_shared<const SearchIndex>(std::move(*data)));
        for (int i = 0; i < 150; ++i) {
            const QString keyword = keywordFrom(cells, g);
            for (const QString& kind : kinds) {
                const std::string expected = described(bySql.searchKind(kind, keyword));
                // ASSERT ends the test at the first mismatch and prints the keyword's GBK bytes in
                // hex, since they may not be printable.
                ASSERT_EQ(described(byIndex.searchKind(kind, keyword)), expected)
                    << "keyword " << gbk::encode(keyword).toHex().constData() << " in "
                    << kind.toStdString();
                (expected.empty() ? withoutHits : withHits) += 1;
            }
        }
    }
    // Both kinds of answer were tried often.
    EXPECT_GT(withHits, 500);
    // More than 500 answers each way shows the keywords neither almost always miss nor almost
    // always hit.
    EXPECT_GT(withoutHits, 500);
}

TEST(SearchIndex, HoldsEachKindOrLeavesItToTheDatabase) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("velmora.vdb"));
    {
        // The scope closes the handle before ParamDb opens the file.
        Db db(path);
        db.exec("CREATE TABLE t (id, " + quoted(QStringLiteral("品牌")) + ", m)");
        // Ids 3, NULL and the text ' 5 '. The later checks read the NULL row as 0 and ' 5 ' as 5.
        db.exec("INSERT INTO t VALUES (3, 'x', 'M3'), (NULL, 'y', NULL), (' 5 ', 'x', 'M5')");
        db.exec("CREATE TABLE bad (id, a, m)");
        db.exec("INSERT INTO bad VALUES ('abc', 'x', 'M')");
        db.exec("CREATE TABLE short (id, a)");
    }
    ParamDb db;
    db.setDatabasePath(path);
    const std::atomic<bool> stop(false);
    const SearchIndex index(*buildSearchIndex(db, {"t", "bad", "short", "none"}, stop));
    // An id that is no whole number: the database answers, with its failure.
    EXPECT_EQ(index.kindSlot(QStringLiteral("bad")), -1);
    EXPECT_EQ(index.kindSlot(QStringLiteral("elsewhere")), -1);
    const int t = index.kindSlot(QStringLiteral("t"));
    ASSERT_GE(t, 0);
    // "X" finds the two rows whose 品牌 is 'x', so letter case is ignored. The hits come in row
    // order: id 3 before id 5.
    const std::optional<std::vector<SearchIndex::Hit>> hits = index.find(t, QStringLiteral("X"));
    ASSERT_TRUE(hits.has_value());
    ASSERT_EQ(hits->size(), 2u);
    EXPECT_EQ(index.id(t, (*hits)[0].product), 3);
    EXPECT_EQ(index.id(t, (*hits)[1].product), 5);
    EXPECT_EQ(index.model(t, (*hits)[1].product), QByteArrayView("M5"));
    // Product 1 is the row with the NULL id and NULL model: it reads as id 0 and a null model.
    EXPECT_EQ(index.id(t, 1), 0);
    EXPECT_TRUE(index.model(t, 1).isNull());
    // A kind with too few columns or no table still has a slot, and its find answers empty rather
    // than nullopt.
    for (const char* empty : {"short", "none"}) {
        const std::optional<std::vector<SearchIndex::Hit>> none =
            index.find(index.kindSlot(QString::fromLatin1(empty)), QStringLiteral("x"));
        ASSERT_TRUE(none.has_value()) << empty;
        EXPECT_TRUE(none->empty()) << empty;
    }
    // A pattern longer than the database takes is the database's to refuse.
    EXPECT_FALSE(index.find(t, QString(50000, QLatin1Char('x'))).has_value());
}

// The cache file: read back it gives the same hits; damaged, cut off, of another version,
// of a changed data file or of other kinds it is no index.
TEST(SearchIndexFile, IsTrustedOnlyWhenWholeAndOfTheSameFile) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("velmora.vdb"));
    Generator g(7);
    QStringList kinds;
    writeKinds(path, g, kinds);
    ParamDb db;
    db.setDatabasePath(path);
    const std::atomic<bool> stop(false);
    const SearchIndexData built = *buildSearchIndex(db, kinds, stop);
    const QByteArray identity = dataFileIdentity(path);
    const QString file = dir.file(QStringLiteral("cache/search.idx"));
    // Saved together with the data file's identity and the kind list. Loading later checks both.
    ASSERT_TRUE(saveSearchIndex(built, identity, kinds, file));

    std::optional<SearchIndexData> loaded = loadSearchIndex(file, identity, kinds);
    ASSERT_TRUE(loaded.has_value());
    KeywordSearch fromFile(path, plainNames(),
                           std::make_shared<const SearchIndex>(std::move(*loaded)));
    KeywordSearch bySql(path, plainNames());
    // The loaded index must answer exactly like the SQL search, wild cards included.
    for (const char* keyword : {"a", "中", "%", "_", "7"}) {
        for (const QString& kind : kinds) {
            EXPECT_EQ(described(fromFile.searchKind(kind, QString::fromUtf8(keyword))),
                      described(bySql.searchKind(kind, QString::fromUtf8(keyword))))
                << keyword << " in " << kind.toStdString();
        }
    }

    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray whole = read.readAll();
    read.close();
    // Overwrites the cache file with the given bytes and reports whether it still loads.
    const auto rewritten = [&](const QByteArray& bytes) {
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        return loadSearchIndex(file, identity, kinds).has_value();
    };
    QByteArray flipped = whole;
    // Flips one bit (0x10) of the middle byte.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    QByteArray otherVersion = whole;
    // Changes the byte at offset 8, which this case names as the version.
    otherVersion[8] = char(otherVersion[8] + 1);
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"a byte changed", flipped},         {"cut off", whole.left(whole.size() - 3)},
        {"only the header", whole.left(32)}, {"empty", QByteArray()},
        {"another version", otherVersion},   {"longer", whole + "x"},
    };
    for (const auto& d : damaged) {
        EXPECT_FALSE(rewritten(d.bytes)) << d.what;
    }
    // The unchanged bytes load again, so each refusal above comes from the bytes, not from the
    // rewrite.
    EXPECT_TRUE(rewritten(whole));
    EXPECT_FALSE(loadSearchIndex(file, identity + "x", kinds).has_value()) << "another data file";
    // Dropping the first kind is enough to refuse the file.
    EXPECT_FALSE(loadSearchIndex(file, identity, kinds.mid(1)).has_value()) << "other kinds";
    EXPECT_FALSE(
        loadSearchIndex(dir.file(QStringLiteral("none.idx")), identity, kinds).has_value());

    // A change of the data file changes its identity.
    Db(path).exec("INSERT INTO \"Case\" (id) VALUES (999)");
    EXPECT_NE(dataFileIdentity(path), identity);
}

TEST(SearchIndexFile, LivesInTheUsersCacheFolder) {
    // The cache folder follows XDG_CACHE_HOME. Different data paths give different file names.
    qputenv("XDG_CACHE_HOME", "/tmp/cache-home");
    const QString file = searchIndexCachePath(QStringLiteral("/data/velmora.vdb"));
    EXPECT_TRUE(file.startsWith(QStringLiteral("/tmp/cache-home/parvex/search-")))
        << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".idx")));
    EXPECT_NE(file, searchIndexCachePath(QStringLiteral("/other/velmora.vdb")));
}

// At start the caches of data files that are gone are removed; those of data files still
// there, damaged ones and other files stay.
TEST(SearchIndexFile, CachesOfDataFilesThatAreGoneAreRemoved) {
    TempDir dir;
    // The name holds "|", a blank and Chinese, so reading the identity back must not split the
    // path at the "|".
    const QString kept = dir.file(QStringLiteral("a|b 数据.vdb")); // "|" also parts the identity
    const QString gone = dir.file(QStringLiteral("gone.vdb"));
    const QString cache = dir.file(QStringLiteral("cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    for (const QString& data : {kept, gone}) {
        QFile file(data);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Empty index data is enough: what counts for removal is the identity stored with it.
    ASSERT_TRUE(saveSearchIndex(SearchIndexData{}, dataFileIdentity(kept), {},
                                cache + QStringLiteral("/search-1.idx")));
    ASSERT_TRUE(saveSearchIndex(SearchIndexData{}, dataFileIdentity(gone), {},
                                cache + QStringLiteral("/search-2.idx")));
    // Removed after its cache is written, so that cache now names a data file that is gone.
    ASSERT_TRUE(QFile::remove(gone));
    // A file named like a cache but holding no index, and a file of another name. Neither must be
    // removed.
    for (const char* other : {"search-3.idx", "notes.txt"}) {
        QFile file(cache + QLatin1Char('/') + QString::fromLatin1(other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no index at all");
    }
    // The cache gives back its data file's path whole. The junk file gives nullopt.
    EXPECT_EQ(indexedDataFile(cache + QStringLiteral("/search-1.idx")), std::optional(kept));
    EXPECT_EQ(indexedDataFile(cache + QStringLiteral("/search-3.idx")), std::nullopt);

    // Only the cache of the vanished data file is removed, and its path is the one returned.
    EXPECT_EQ(removeStaleSearchIndexes(cache),
              QStringList{cache + QStringLiteral("/search-2.idx")});
    EXPECT_EQ(QDir(cache).entryList(QDir::Files, QDir::Name),
              (QStringList{"notes.txt", "search-1.idx", "search-3.idx"}));
}

} // namespace
