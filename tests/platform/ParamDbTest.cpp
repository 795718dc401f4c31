/*
 * Exercises ParamDb, a read-only reader for database files built by VdbWriter. It covers opening
 * and path rules, column names, statements with bound values, a forward cursor over results,
 * errors, progress callbacks and a LIKE that works on whole GBK characters. Most tests use the
 * ParamDbTest fixture, whose SetUp writes the sample database into a fresh temporary directory and
 * opens it, so every such test starts from the same rows. RunQuery replaces the current result;
 * Eof, FieldText and FieldInteger look at the current row; Next moves on; RecordCount counts
 * without moving. Failures are expected as DbError, whose text the tests search for a path or
 * message.
 */
#include "platform/db/ParamDb.h"

#include "platform/db/StatementProgress.h"

#include "platform/text/GbkCodec.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Column names of the 显卡 table other than id, in table order; ColumnNamesInTableOrder compares
// GetColumnNames against id followed by exactly these.
const QStringList kCardColumns = {QStringLiteral(u"型号"), QStringLiteral(u"显存带宽【GBs】"),
                                  QStringLiteral(u"USBHUB接口"), QStringLiteral(u"备注")};

// A small database of the program's shape: GBK names and values, a value that equals a
// column name, one with double quotes, a character whose second byte is "A", NULL.
void writeSample(const QString& path) {
    // Row ids are passed apart from the values, and GetColumnNames later reports id ahead of the
    // four given columns, five in all.
    VdbWriter w(path);
    const QString card = QStringLiteral(u"显卡");
    w.createTable(card, kCardColumns);
    // Row 1's note holds double quotes, which ReadsGbkNamesAndValues and BoundValuesCompareExactly
    // read back unchanged.
    w.insertRow(card, 1,
                {QStringLiteral(u"GTX中国版"), QStringLiteral("128"), QStringLiteral(u"有"),
                 QStringLiteral(u"说\"hi\"")});
    // Row 2's model equals the column name 型号, and its USB value is an empty QString that the
    // tests find as the empty text with a bound empty value, not as NULL.
    w.insertRow(
        card, 2,
        {QStringLiteral(u"型号"), QStringLiteral("256"), QString(), QStringLiteral(u"怪行")});
    // Row 3's model is the one that KeywordSearchOverColumns and the LIKE cases search with A and
    // must not find.
    w.insertRow(card, 3,
                {QStringLiteral(u"丄"), QStringLiteral("64"), QStringLiteral(u"无"),
                 QStringLiteral(u"平")});
    // Raw SQL so that three columns hold real NULLs and the model is the lower-case a that the
    // keyword A does find.
    w.exec(QStringLiteral(u"INSERT INTO 显卡 VALUES (4, 'a', NULL, NULL, NULL)"));
    // A table name holding a double quote, so GetColumnNames must quote it to reach the table.
    w.createTable(QStringLiteral("odd\"name"), {QStringLiteral("x")});
    // 多 holds five rows 型1 to 型5, used by the cursor tests for ordered walks and counts.
    w.createTable(QStringLiteral(u"多"), {QStringLiteral(u"型号")});
    for (int id = 1; id <= 5; ++id) {
        w.insertRow(QStringLiteral(u"多"), id, {QStringLiteral(u"型%1").arg(id)});
    }
    w.finish();
}

// Members are declared dir, path, db, so db is destroyed first and the temporary directory last,
// after nothing holds the file any more.
class ParamDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // dir.file only makes a path inside the temporary directory (the Missing case relies on it
        // creating nothing); writeSample then creates the file there.
        path = dir.file(QStringLiteral("velmora.vdb"));
        writeSample(path);
        // The path must be set before open; setting it again closes the connection, as
        // SettingThePathClosesTheConnection shows.
        db.setDatabasePath(path);
        db.open();
    }

    // The ids of the rows from the cursor's position to the end.
    QList<qint64> remainingIds() {
        QList<qint64> ids;
        // Walks to the end, so afterwards Eof is true and a caller can check only the past-the-end
        // state of this result.
        while (!db.Eof()) {
            ids.append(db.FieldInteger(QStringLiteral("id")));
            db.Next();
        }
        return ids;
    }

    TempDir dir;
    QString path;
    ParamDb db;
};

// ---- opening ----

struct BadFileCase {
    // Used as the instantiation's name and by PrintTo, so it must be unique among the cases and
    // made of letters, digits or underscores.
    const char* name;
    // Makes the bad file (or not) in `dir` and gives its path.
    QString (*make)(const TempDir& dir);
};

// gtest prints a parameter through this overload, so a failure shows the case name rather than the
// raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

class ParamDbBadFile : public ::testing::TestWithParam<BadFileCase> {};

// Open must throw a DbError whose text holds the path, leave the object closed, and neither create
// the file nor change its size. existed and sizeBefore are read before open, so each case is
// compared with its own starting state, missing or not.
TEST_P(ParamDbBadFile, OpenThrowsAndCreatesNothing) {
    TempDir dir;
    const QString file = GetParam().make(dir);
    const bool existed = QFileInfo::exists(file);
    const qint64 sizeBefore = QFileInfo(file).size();
    ParamDb db;
    db.setDatabasePath(file);
    try {
        db.open();
        // FAIL returns from the test body, so a successful open ends the test here and the later
        // checks are not run.
        FAIL() << "opened " << file.toStdString();
    } catch (const DbError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(file), -1) << e.what();
    }
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(QFileInfo::exists(file), existed);
    EXPECT_EQ(QFileInfo(file).size(), sizeBefore);
}

// The last argument names each instantiation after BadFileCase::name, giving ParamDbBadFile tests
// such as Files/ParamDbBadFile.OpenThrowsAndCreatesNothing/Missing.
INSTANTIATE_TEST_SUITE_P(
    Files, ParamDbBadFile,
    ::testing::Values(
        BadFileCase{"Missing", [](const TempDir& d) { return d.file(QStringLiteral("none.vdb")); }},
        BadFileCase{"Text",
                    [](const TempDir& d) {
                        // 200 x bytes followed by two lines of text: a non-empty file that is not
                        // a database.
                        return d.write(QStringLiteral("text.vdb"),
                                       QByteArray(200, 'x') + "\r\nnot a database\r\n");
                    }},
        BadFileCase{"Empty",
                    [](const TempDir& d) { return d.write(QStringLiteral("empty.vdb"), {}); }},
        BadFileCase{"Directory",
                    [](const TempDir& d) {
                        // A directory at the database path must fail as well, and be left in
                        // place.
                        QDir(d.path()).mkdir(QStringLiteral("folder.vdb"));
                        return d.file(QStringLiteral("folder.vdb"));
                    }},
        BadFileCase{"ChineseNameMissing",
                    [](const TempDir& d) { return d.file(QStringLiteral(u"参数库.vdb")); }}),
    [](const ::testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// Removes every permission from a good sample file; if this process can still open it for reading,
// unreadability cannot be shown and the test is skipped instead of failing.
TEST(ParamDbOpen, UnreadableFileIsAFailedOpen) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("locked.vdb"));
    writeSample(file);
    // An empty Permissions set takes away read and write for owner, group and others alike.
    QFile::setPermissions(file, QFileDevice::Permissions());
    QFile probe(file);
    if (probe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "this user reads files regardless of their permissions";
    }
    ParamDb db;
    db.setDatabasePath(file);
    EXPECT_THROW(db.open(), DbError);
    EXPECT_FALSE(db.isOpen());
}

// Blanks and tabs are trimmed and .vdb is added only when the file name has no extension: in
// /data/v1.2/velmora the dot belongs to the directory, so .vdb is added, while /data/velmora.db is
// kept. A path of only blanks becomes the empty string.
TEST(ParamDbOpen, PathIsTrimmedAndGetsTheDefaultExtension) {
    struct Case {
        QString given;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("  /data/velmora \t"), QStringLiteral("/data/velmora.vdb")},
        {QStringLiteral("/data/velmora.db"), QStringLiteral("/data/velmora.db")},
        {QStringLiteral("/data/v1.2/velmora"), QStringLiteral("/data/v1.2/velmora.vdb")},
        {QStringLiteral(u" 参数库 "), QStringLiteral(u"参数库.vdb")},
        {QStringLiteral("   "), QString()},
    };
    ParamDb db;
    for (const Case& c : cases) {
        db.setDatabasePath(c.given);
        EXPECT_EQ(db.databasePath(), c.expected) << c.given.toStdString();
    }
}

// Joins the trimming and extension rules with a real file: the path "  <dir>/参数库 " resolves to the
// 参数库.vdb that writeSample made.
TEST(ParamDbOpen, OpensAChineseNamedFileGivenWithBlanksAndNoExtension) {
    TempDir dir;
    writeSample(dir.file(QStringLiteral(u"参数库.vdb")));
    ParamDb db;
    db.setDatabasePath(QStringLiteral("  ") + dir.file(QStringLiteral(u"参数库")) +
                       QStringLiteral(" "));
    db.open();
    EXPECT_TRUE(db.isOpen());
    QStringList columns;
    db.GetColumnNames(QStringLiteral(u"显卡"), columns);
    // Five columns: id plus the four of kCardColumns.
    EXPECT_EQ(columns.size(), 5);
}

// With no path set, open throws rather than creating anything.
TEST(ParamDbOpen, NoPathIsAFailedOpen) {
    ParamDb db;
    EXPECT_THROW(db.open(), DbError);
}

// Setting any path, even the one already in use, closes the open connection.
TEST_F(ParamDbTest, SettingThePathClosesTheConnection) {
    ASSERT_TRUE(db.isOpen());
    db.setDatabasePath(path);
    EXPECT_FALSE(db.isOpen());
}

// The connection refuses writes yet accepts begin transaction; a second begin throws because one
// is already open, and reads still work inside it.
TEST_F(ParamDbTest, TransactionStartsOnTheReadOnlyConnection) {
    db.Execute(QStringLiteral("begin transaction"));
    // A second one is refused, which shows that the first is in effect.
    EXPECT_THROW(db.Execute(QStringLiteral("begin transaction")), DbError);
    db.RunQuery(QStringLiteral(u"SELECT 型号 FROM 显卡 WHERE id=1"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"GTX中国版"));
}

// DELETE throws, and the count of 4 afterwards shows that no row was removed.
TEST_F(ParamDbTest, WritingIsRefused) {
    EXPECT_THROW(db.Execute(QStringLiteral(u"DELETE FROM 显卡")), DbError);
    db.RunQuery(QStringLiteral(u"SELECT count(*) AS n FROM 显卡"));
    EXPECT_EQ(db.FieldInteger(QStringLiteral("n")), 4);
}

// ---- column names ----

TEST_F(ParamDbTest, ColumnNamesInTableOrder) {
    QStringList expected = {QStringLiteral("id")};
    expected += kCardColumns;
    QStringList columns;
    db.GetColumnNames(QStringLiteral(u"显卡"), columns);
    EXPECT_EQ(columns, expected);
}

TEST_F(ParamDbTest, ColumnNamesOfATableWhoseNameHoldsADoubleQuote) {
    QStringList columns;
    db.GetColumnNames(QStringLiteral("odd\"name"), columns);
    EXPECT_EQ(columns, (QStringList{QStringLiteral("id"), QStringLiteral("x")}));
}

// columns starts with a stale entry to show that GetColumnNames replaces the list; a missing table
// yields an empty list, not an error.
TEST_F(ParamDbTest, ColumnNamesOfAMissingTableAreEmpty) {
    QStringList columns = {QStringLiteral("stale")};
    db.GetColumnNames(QStringLiteral(u"主板"), columns);
    EXPECT_TRUE(columns.isEmpty());
}

// GetColumnNames reopens a closed connection by itself before reading the table.
TEST_F(ParamDbTest, ColumnNamesOpenTheConnection) {
    db.close();
    QStringList columns;
    db.GetColumnNames(QStringLiteral(u"多"), columns);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(columns, (QStringList{QStringLiteral("id"), QStringLiteral(u"型号")}));
}

// Reading column names must not touch the running result: after one Next the cursor is on id 2,
// and the next Next still gives 型3.
TEST_F(ParamDbTest, ColumnNamesLeaveTheCurrentResult) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 多 ORDER BY id"));
    db.Next();
    QStringList columns;
    db.GetColumnNames(QStringLiteral(u"显卡"), columns);
    EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 2);
    db.Next();
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"型3"));
}

// ForEachRow runs its own statement with bound values and calls the callback for each row until it
// returns false. Rows with id 2 to 5 match, but the walk stops after three. row.integer gives
// nothing for the text column, as integers shows, and bytes gives the stored GBK that gbk::decode
// turns back into text. Neither the run nor the failing one moves the outer cursor off id 2.
TEST_F(ParamDbTest, RowsHandedOnLeaveTheCurrentResultAndStopWhenAsked) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 多 ORDER BY id"));
    db.Next();
    QList<qint64> ids;
    QStringList models;
    QList<bool> integers;
    db.ForEachRow(QStringLiteral(u"SELECT id, 型号 FROM 多 WHERE id >= ? ORDER BY id"),
                  {QStringLiteral("2")}, [&](const RowCells& row) {
                      ids << row.integer(0).value_or(-1);
                      models << gbk::decode(row.bytes(1).toByteArray());
                      integers << row.integer(1).has_value();
                      // Cells beyond the row's are nothing.
                      EXPECT_TRUE(row.bytes(2).isEmpty());
                      // Returning false ends the walk: after ids 2 and 3 it returns true and goes
                      // on, after id 4 it returns false and stops.
                      return ids.size() < 3;
                  });
    EXPECT_EQ(ids, QList<qint64>({2, 3, 4}));
    EXPECT_EQ(models, QStringList({QStringLiteral(u"型2"), QStringLiteral(u"型3"),
                                   QStringLiteral(u"型4")}));
    EXPECT_EQ(integers, QList<bool>({false, false, false}));
    EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 2);
    EXPECT_THROW(db.ForEachRow(QStringLiteral("SELECT nothing FROM nowhere"), {},
                               [](const RowCells&) { return true; }),
                 DbError);
    EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 2);
}

// The name is wrapped in double quotes and each inner quote is doubled: a"b"" has three inner
// quotes, which become six, plus the two outer ones. The empty name becomes two quotes.
TEST(ParamDbQuote, QuoteIdentifier) {
    EXPECT_EQ(ParamDb::quoteIdentifier(QStringLiteral(u"显卡")), QStringLiteral(u"\"显卡\""));
    EXPECT_EQ(ParamDb::quoteIdentifier(QStringLiteral("a\"b\"\"")),
              QStringLiteral("\"a\"\"b\"\"\"\"\""));
    EXPECT_EQ(ParamDb::quoteIdentifier(QString()), QStringLiteral("\"\""));
}

// ---- statements and values ----

TEST_F(ParamDbTest, ReadsGbkNamesAndValues) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 显卡 WHERE id=1"));
    ASSERT_FALSE(db.Eof());
    EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 1);
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"GTX中国版"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"显存带宽【GBs】")), QStringLiteral("128"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"USBHUB接口")), QStringLiteral(u"有"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"备注")), QStringLiteral(u"说\"hi\""));
}

// Unquoted Chinese and mixed names are accepted as identifiers; IS NOT NULL drops rows 3 and 4's
// NULLs but keeps row 2's empty text.
TEST_F(ParamDbTest, BareGbkNamesInStatements) {
    db.RunQuery(QStringLiteral(u"SELECT USBHUB接口 FROM 显卡 WHERE USBHUB接口 IS NOT NULL "
                               u"GROUP BY USBHUB接口"));
    QStringList values;
    for (; !db.Eof(); db.Next()) {
        values.append(db.FieldText(QStringLiteral(u"USBHUB接口")));
    }
    // GROUP BY sorts by the stored bytes: "" < 无 (CE DE) < 有 (D3 D0).
    EXPECT_EQ(values, (QStringList{QString(), QStringLiteral(u"无"), QStringLiteral(u"有")}));
}

// Row 4's note is a real NULL, read as an empty QString; its model reads as a.
TEST_F(ParamDbTest, NullReadsAsEmptyText) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 显卡 WHERE id=4"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"备注")), QString());
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral("a"));
}

// Each case runs "column = ?" with the value bound, so the value is compared as text and never
// read as a name. gtx中国版 finding nothing shows that = is case-sensitive, unlike the LIKE cases.
TEST_F(ParamDbTest, BoundValuesCompareExactly) {
    struct Case {
        QString column;
        QString value;
        QList<qint64> ids;
    };
    const Case cases[] = {
        // Written into the statement in double quotes this would be the column itself,
        // equal in every row.
        {QStringLiteral(u"型号"), QStringLiteral(u"型号"), {2}},
        {QStringLiteral(u"备注"), QStringLiteral(u"说\"hi\""), {1}},
        {QStringLiteral(u"型号"), QStringLiteral(u"GTX中国版"), {1}},
        {QStringLiteral(u"型号"), QStringLiteral(u"gtx中国版"), {}},
        // The empty value is the empty text, not NULL.
        {QStringLiteral(u"USBHUB接口"), QString(), {2}},
        {QStringLiteral(u"型号"), QStringLiteral(u"丄"), {3}},
    };
    for (const Case& c : cases) {
        db.RunQuery(QStringLiteral(u"SELECT id FROM 显卡 WHERE %1 = ? ORDER BY id").arg(c.column),
                    {c.value});
        EXPECT_EQ(remainingIds(), c.ids) << c.value.toStdString();
    }
}

// Too few values and values for a statement with no placeholder both throw, and the failed run
// leaves no result.
TEST_F(ParamDbTest, WrongNumberOfValuesIsAnError) {
    EXPECT_THROW(db.RunQuery(QStringLiteral("SELECT ?, ? AS v"), {QStringLiteral("a")}), DbError);
    EXPECT_THROW(db.RunQuery(QStringLiteral("SELECT 1 AS v"), {QStringLiteral("a")}), DbError);
    EXPECT_TRUE(db.Eof());
}

// The error text carries the engine's own message, and the earlier result from 显卡 is dropped: Eof
// is true and the count is 0.
TEST_F(ParamDbTest, EngineErrorCarriesItsMessageAndEmptiesTheResult) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 显卡"));
    ASSERT_FALSE(db.Eof());
    try {
        db.RunQuery(QStringLiteral(u"SELECT * FROM 主板"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral(u"no such table: 主板")), -1)
            << e.what();
    }
    EXPECT_TRUE(db.Eof());
    EXPECT_EQ(db.RecordCount(), 0);
}

// Each case first runs a good query, so Eof afterwards shows that the failing statement cleared
// it. Statements are sent as GBK, so a character GBK cannot hold is refused with its code point,
// whether in the SQL or inside a literal. Two statements, a lone semicolon and a syntax error are
// refused too.
TEST_F(ParamDbTest, StatementsThatCannotBeRun) {
    struct Case {
        const char* name;
        QString sql;
        QString message; // part of the error's text
    };
    const Case cases[] = {
        {"NotGbk", QStringLiteral(u"SELECT '😀' AS v"),
         QStringLiteral(u"语句无法发送到数据库：字符“😀”（U+1F600）无法用 GBK 编码表示")},
        {"NotGbkValue", QStringLiteral(u"SELECT * FROM 显卡 WHERE 型号 = '한'"),
         QStringLiteral("U+D55C")},
        {"TwoStatements", QStringLiteral("SELECT 1 AS v; SELECT 2 AS v"),
         QStringLiteral("一次只能执行一条语句")},
        {"Empty", QStringLiteral(" ; "), QStringLiteral("语句是空的")},
        {"Syntax", QStringLiteral("SELEC 1"), QStringLiteral("syntax error")},
    };
    for (const Case& c : cases) {
        db.RunQuery(QStringLiteral(u"SELECT * FROM 多"));
        try {
            db.RunQuery(c.sql);
            // ADD_FAILURE rather than FAIL, so the loop goes on to the later cases and Eof is
            // still checked.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const DbError& e) {
            EXPECT_NE(QString::fromUtf8(e.what()).indexOf(c.message), -1)
                << c.name << ": " << e.what();
        }
        EXPECT_TRUE(db.Eof()) << c.name;
    }
}

// A trailing semicolon followed only by a comment counts as one statement, unlike the
// TwoStatements case.
TEST_F(ParamDbTest, TrailingSemicolonAndCommentAreFine) {
    db.RunQuery(QStringLiteral("SELECT 7 AS v; -- the end\n"));
    EXPECT_EQ(db.FieldInteger(QStringLiteral("v")), 7);
}

// A bound value is held to the same GBK rule as the statement text, and the failure leaves no
// result.
TEST_F(ParamDbTest, ValueNotEncodableAsGbkIsAnError) {
    EXPECT_THROW(db.RunQuery(QStringLiteral("SELECT ? AS v"), {QStringLiteral(u"😀")}), DbError);
    EXPECT_TRUE(db.Eof());
}

// ---- rows ----

TEST_F(ParamDbTest, RowsCountAndWalk) {
    // For 0, 1 and 5 rows: Eof is true at once only when there are none. Past the end, fields read
    // as empty text or 0 instead of throwing, Next changes nothing and the count stays n.
    for (int n : {0, 1, 5}) {
        db.RunQuery(QStringLiteral(u"SELECT * FROM 多 WHERE id <= %1 ORDER BY id").arg(n));
        EXPECT_EQ(db.Eof(), n == 0) << n;
        EXPECT_EQ(db.RecordCount(), n);
        QList<qint64> expected;
        for (int id = 1; id <= n; ++id) {
            expected.append(id);
        }
        EXPECT_EQ(remainingIds(), expected);
        // Behind the last row: empty values, and Next stays there.
        EXPECT_TRUE(db.Eof());
        EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QString());
        EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 0);
        db.Next();
        EXPECT_TRUE(db.Eof());
        EXPECT_EQ(db.RecordCount(), n);
    }
}

// After two Next calls RecordCount says 5 while the cursor stays on 型3, so counting reads ahead
// without moving the row seen; a second count gives the same 5.
TEST_F(ParamDbTest, CountingInTheMiddleKeepsTheCursor) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 多 ORDER BY id"));
    db.Next();
    db.Next();
    EXPECT_EQ(db.RecordCount(), 5);
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"型3"));
    EXPECT_EQ(db.RecordCount(), 5);
    EXPECT_EQ(remainingIds(), (QList<qint64>{3, 4, 5}));
}

// The second result has only the id column, so asking for 型号 from the first one throws.
TEST_F(ParamDbTest, NewQueryReplacesTheResult) {
    db.RunQuery(QStringLiteral(u"SELECT * FROM 多 ORDER BY id"));
    db.RunQuery(QStringLiteral(u"SELECT id FROM 显卡 WHERE id=3"));
    EXPECT_EQ(db.RecordCount(), 1);
    EXPECT_EQ(remainingIds(), (QList<qint64>{3}));
    EXPECT_THROW(db.FieldText(QStringLiteral(u"型号")), DbError);
}

// Counts its calls, so a test sees how many rows the engine has produced.
void countRows(sqlite3_context* context, int, sqlite3_value** argv) {
    // sqlite3_user_data returns the &produced pointer given to sqlite3_create_function; argv[0] is
    // passed back unchanged, so the column keeps id's value.
    ++*static_cast<int*>(sqlite3_user_data(context));
    sqlite3_result_value(context, argv[0]);
}

// Wraps id in counted() over 10000 rows: after RunQuery only the first row has been produced and
// each Next produces one more. Only RecordCount makes the engine run to the end, after which the
// cursor is still on row 2 and the walk gives ids 2 to 10000.
TEST(ParamDbLazy, RowsAreReadOnlyWhenReached) {
    TempDir dir;
    const QString file = dir.file(QStringLiteral("big.vdb"));
    {
        VdbWriter w(file);
        w.createTable(QStringLiteral(u"大"), {QStringLiteral(u"型号")});
        for (int id = 1; id <= 10000; ++id) {
            w.insertRow(QStringLiteral(u"大"), id, {QStringLiteral(u"型号%1").arg(id)});
        }
    }
    ParamDb db;
    db.setDatabasePath(file);
    db.open();
    int produced = 0;
    // db.handle gives the SQLite connection under ParamDb, so the test can register counted with
    // &produced as its user data.
    ASSERT_EQ(sqlite3_create_function(db.handle(), "counted", 1, SQLITE_UTF8, &produced, countRows,
                                      nullptr, nullptr),
              SQLITE_OK);
    db.RunQuery(QStringLiteral(u"SELECT counted(id) AS id, * FROM 大"));
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"型号1"));
    EXPECT_EQ(produced, 1);
    db.Next();
    EXPECT_EQ(produced, 2);
    EXPECT_EQ(db.RecordCount(), 10000);
    EXPECT_EQ(produced, 10000);
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral(u"型号2"));
    const QList<qint64> ids = [&] {
        QList<qint64> all;
        for (; !db.Eof(); db.Next()) {
            all.append(db.FieldInteger(QStringLiteral("id")));
        }
        return all;
    }();
    // 9999 ids, because the walk starts on row 2, which the Next before the count already reached.
    ASSERT_EQ(ids.size(), 9999);
    EXPECT_EQ(ids.front(), 2);
    EXPECT_EQ(ids.back(), 10000);
}

// Fails on the row whose argument is 3, to make a statement fail half way.
void failOnThree(sqlite3_context* context, int, sqlite3_value** argv) {
    // sqlite3_result_error makes the step producing row 3 fail with this message; -1 has SQLite
    // read the message up to its terminating zero.
    if (sqlite3_value_int(argv[0]) == 3) {
        sqlite3_result_error(context, "row three is broken", -1);
        return;
    }
    sqlite3_result_value(context, argv[0]);
}

// Rows 1 and 2 come back, and the Next onto row 3 throws with exactly the function's message and
// ends the result. Run again, RecordCount reaches row 3 while counting, so it throws too and
// leaves Eof true.
TEST_F(ParamDbTest, FailureHalfWayIsAnErrorAndEndsTheResult) {
    ASSERT_EQ(sqlite3_create_function(db.handle(), "fail3", 1, SQLITE_UTF8, nullptr, failOnThree,
                                      nullptr, nullptr),
              SQLITE_OK);
    const QString sql = QStringLiteral(u"SELECT fail3(id) AS id FROM 多");
    db.RunQuery(sql);
    db.Next();
    EXPECT_EQ(db.FieldInteger(QStringLiteral("id")), 2);
    try {
        db.Next();
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_STREQ(e.what(), "row three is broken");
    }
    EXPECT_TRUE(db.Eof());

    db.RunQuery(sql);
    EXPECT_THROW(db.RecordCount(), DbError);
    EXPECT_TRUE(db.Eof());
}

// ---- looking in while a statement runs ----

const QString kLongCount =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "200000) SELECT count(*) AS c FROM n");

// The callback counts its calls and always returns true, so the 200000-step recursive count
// finishes with more than 10 ticks. Once the StatementProgress is out of scope, the same query
// adds no ticks.
TEST_F(ParamDbTest, ProgressTicksWhileAStatementRuns) {
    int ticks = 0;
    {
        const StatementProgress progress(
            db, [&] { return ++ticks > 0; }, 1000);
        db.RunQuery(kLongCount);
        EXPECT_EQ(db.FieldInteger(QStringLiteral("c")), 200000);
        EXPECT_GT(ticks, 10);
    }
    // Gone with the object.
    const int before = ticks;
    db.RunQuery(kLongCount);
    EXPECT_EQ(ticks, before);
}

// The callback returns true on calls 1 and 2 and false on call 3, so the statement stops after
// exactly three ticks with the error interrupted and leaves no result.
TEST_F(ParamDbTest, ProgressThatSaysStopEndsTheStatement) {
    int ticks = 0;
    const StatementProgress progress(
        db, [&] { return ++ticks < 3; }, 1000);
    try {
        db.RunQuery(kLongCount);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_STREQ(e.what(), "interrupted");
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(db.Eof());
}

// ---- looking up result columns ----

TEST_F(ParamDbTest, ColumnLookup) {
    // Two columns differ only in case and two share a name. An exact match wins, NAME with no
    // exact match falls back to the first column equal apart from case, and a repeated name gives
    // its first column, c.
    db.RunQuery(QStringLiteral(u"SELECT 'a' AS Name, 'b' AS name, 'c' AS 型号, 'd' AS 型号"));
    struct Case {
        QString column;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("Name"), QStringLiteral("a")},
        {QStringLiteral("name"), QStringLiteral("b")},
        {QStringLiteral("NAME"), QStringLiteral("a")}, // no exact match: the first by case
        {QStringLiteral(u"型号"), QStringLiteral("c")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db.FieldText(c.column), c.value) << c.column.toStdString();
    }
}

// Lookups are exact apart from case: 型号 with a trailing blank, the empty name and ID2 all throw,
// and so does a column of the table that was not selected.
TEST_F(ParamDbTest, UnknownColumnThrows) {
    db.RunQuery(QStringLiteral(u"SELECT id, 型号 FROM 显卡"));
    for (const QString& column : {QStringLiteral(u"备注"), QStringLiteral(u"型号 "),
                                  QStringLiteral(""), QStringLiteral("ID2")}) {
        EXPECT_THROW(db.FieldText(column), DbError) << column.toStdString();
        EXPECT_THROW(db.FieldInteger(column), DbError) << column.toStdString();
    }
    // Also when there are no rows: the name is wrong all the same.
    db.RunQuery(QStringLiteral(u"SELECT id FROM 显卡 WHERE id=99"));
    EXPECT_THROW(db.FieldText(QStringLiteral(u"型号")), DbError);
}

// Surrounding blanks and a leading + are accepted, the empty text reads as 0 and the largest
// qint64 fits. A fraction, letters, a trailing tail, 20 digits that overflow and full-width digits
// throw. A real NULL is 0, and a number column reads as it is.
TEST_F(ParamDbTest, FieldIntegerOfText) {
    struct Case {
        QString value;
        qint64 expected; // ignored when `throws`
        bool throws;
    };
    const Case cases[] = {
        {QStringLiteral("42"), 42, false},
        {QStringLiteral(" -7 "), -7, false},
        {QStringLiteral("+3"), 3, false},
        {QString(), 0, false},
        {QStringLiteral("9223372036854775807"), 9223372036854775807LL, false},
        {QStringLiteral("12.5"), 0, true},
        {QStringLiteral("abc"), 0, true},
        {QStringLiteral("12abc"), 0, true},
        {QStringLiteral("99999999999999999999"), 0, true},
        {QStringLiteral(u"１２"), 0, true},
    };
    for (const Case& c : cases) {
        db.RunQuery(QStringLiteral("SELECT ? AS v"), {c.value});
        if (c.throws) {
            EXPECT_THROW(db.FieldInteger(QStringLiteral("v")), DbError) << c.value.toStdString();
        } else {
            EXPECT_EQ(db.FieldInteger(QStringLiteral("v")), c.expected) << c.value.toStdString();
        }
    }
    db.RunQuery(QStringLiteral("SELECT NULL AS v, 17 AS n"));
    EXPECT_EQ(db.FieldInteger(QStringLiteral("v")), 0);
    EXPECT_EQ(db.FieldInteger(QStringLiteral("n")), 17);
}

// ---- like ----

struct LikeCase {
    const char* name;
    QString text;
    QString pattern;
    // {} in the cases gives a null QString, which the test turns into a LIKE with no ESCAPE
    // clause.
    QString escape; // none when null
    bool matches;
};

void PrintTo(const LikeCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses the sample fixture only for its open connection: texts, patterns and escapes are all bound
// values.
class ParamDbLike : public ParamDbTest, public ::testing::WithParamInterface<LikeCase> {};

TEST_P(ParamDbLike, MatchesGbkCharacters) {
    const LikeCase& c = GetParam();
    if (c.escape.isNull()) {
        db.RunQuery(QStringLiteral("SELECT ? LIKE ? AS m"), {c.text, c.pattern});
    } else {
        db.RunQuery(QStringLiteral("SELECT ? LIKE ? ESCAPE ? AS m"), {c.text, c.pattern, c.escape});
    }
    // LIKE gives 1 or 0 here, read through FieldInteger.
    EXPECT_EQ(db.FieldInteger(QStringLiteral("m")), c.matches ? 1 : 0);
}

// Builds the text from raw GBK bytes through gbk::decode, so a case can give the exact bytes it
// means, including lone or unpaired ones.
QString bytes(const char* gbkBytes) {
    return gbk::decode(QByteArray(gbkBytes));
}

// Together the cases show that LIKE works on whole GBK characters, not bytes: _ takes one whole
// character, and an ASCII letter in a pattern never matches the second byte of a two-byte
// character. ASCII letters match regardless of case. An escape may be any one character, Chinese,
// % or the escape itself, and an escape at the very end of the pattern matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParamDbLike,
    ::testing::Values(
        LikeCase{"FirstCharacter", QStringLiteral(u"中国"), QStringLiteral(u"%中%"), {}, true},
        LikeCase{"SecondCharacter", QStringLiteral(u"中国"), QStringLiteral(u"%国%"), {}, true},
        LikeCase{"WholeTextOnly", QStringLiteral(u"中国"), QStringLiteral(u"中"), {}, false},
        LikeCase{
            "NotAcrossCharacters", QStringLiteral(u"怪行"), QStringLiteral(u"%中%"), {}, false},
        LikeCase{"AsciiNotInsideGbk", QStringLiteral(u"丄"), QStringLiteral("%A%"), {}, false},
        LikeCase{"AsciiNotInsideGbkLower", QStringLiteral(u"丄"), QStringLiteral("%a%"), {}, false},
        LikeCase{"OneAfterGbk", QStringLiteral(u"丄"), QStringLiteral("_A"), {}, false},
        LikeCase{"LowerFindsUpper", QStringLiteral("A"), QStringLiteral("a"), {}, true},
        LikeCase{"UpperFindsLower", QStringLiteral("xay"), QStringLiteral("%A%"), {}, true},
        LikeCase{"CaseOfColumnForm",
                 QStringLiteral(u"显存带宽【GBs】"),
                 QStringLiteral("%gbs%"),
                 {},
                 true},
        LikeCase{"OneChinese", QStringLiteral(u"中"), QStringLiteral("_"), {}, true},
        LikeCase{"OneIsNotTwo", QStringLiteral(u"中国"), QStringLiteral("_"), {}, false},
        LikeCase{"TwoChinese", QStringLiteral(u"中国"), QStringLiteral("__"), {}, true},
        LikeCase{"ThreeIsTooMany", QStringLiteral(u"中国"), QStringLiteral("___"), {}, false},
        LikeCase{"OneAfterLiteral", QStringLiteral(u"中国"), QStringLiteral(u"中_"), {}, true},
        LikeCase{"OneOnBadByte", bytes("\xFF"), QStringLiteral("_"), {}, true},
        LikeCase{"RunMatchesEmpty", QString(), QStringLiteral("%"), {}, true},
        LikeCase{"OneNeedsACharacter", QString(), QStringLiteral("_"), {}, false},
        LikeCase{"EmptyMatchesEmpty", QString(), QString(), {}, true},
        LikeCase{"Mixed", QStringLiteral(u"GTX中国版"), QStringLiteral(u"gtx%国_"), {}, true},
        LikeCase{
            "MixedNoMatch", QStringLiteral(u"GTX中国版本"), QStringLiteral(u"gtx%国_"), {}, false},
        LikeCase{"DegreeInBrackets",
                 QStringLiteral(u"工作温度【度】"),
                 QStringLiteral(u"%【度%"),
                 {},
                 true},
        LikeCase{
            "Backtracks", QStringLiteral(u"中中国中国"), QStringLiteral(u"%中国_国"), {}, true},
        LikeCase{"EscapedRun", QStringLiteral("100%"), QStringLiteral("100!%"), QStringLiteral("!"),
                 true},
        LikeCase{"EscapedRunIsLiteral", QStringLiteral("1000"), QStringLiteral("100!%"),
                 QStringLiteral("!"), false},
        LikeCase{"EscapedOne", QStringLiteral("a_b"), QStringLiteral("a!_b"), QStringLiteral("!"),
                 true},
        LikeCase{"EscapedOneIsLiteral", QStringLiteral("axb"), QStringLiteral("a!_b"),
                 QStringLiteral("!"), false},
        LikeCase{"EscapeIsChinese", QStringLiteral("x%"), QStringLiteral(u"x中%"),
                 QStringLiteral(u"中"), true},
        LikeCase{"ChineseEscapeIsLiteral", QStringLiteral("xy"), QStringLiteral(u"x中%"),
                 QStringLiteral(u"中"), false},
        LikeCase{"EscapedEscape", QStringLiteral(u"a中"), QStringLiteral(u"a中中"),
                 QStringLiteral(u"中"), true},
        LikeCase{"EscapeAtEnd", QStringLiteral("a"), QStringLiteral("a!"), QStringLiteral("!"),
                 false},
        LikeCase{"EscapeIsRunSign", QStringLiteral("a%"), QStringLiteral("a%%"),
                 QStringLiteral("%"), true},
        LikeCase{"EscapeIsRunSignNoRun", QStringLiteral("ab"), QStringLiteral("a%%"),
                 QStringLiteral("%"), false},
        // Keyword searches, "%" + keyword + "%".
        LikeCase{"KeywordAfterTrailByteA", bytes("\x81\x41\x41"), QStringLiteral("%A%"), {}, true},
        LikeCase{
            "KeywordLettersAnyCase", QStringLiteral("xxgTX"), QStringLiteral("%Gtx%"), {}, true},
        LikeCase{"KeywordAtTheEnd", QStringLiteral(u"显卡GTX"), QStringLiteral("%gtx%"), {}, true},
        LikeCase{"KeywordLongerThanText", QStringLiteral("gt"), QStringLiteral("%gtx%"), {}, false},
        // D0 B9 is a character of its own, and also the middle of 中国 (D6 D0 B9 FA).
        LikeCase{"KeywordNotAcrossTwoCharacters",
                 QStringLiteral(u"中国"),
                 bytes("%\xD0\xB9%"),
                 {},
                 false},
        LikeCase{"KeywordAfterAMisalignedCandidate",
                 QStringLiteral(u"中国") + bytes("\xD0\xB9"),
                 bytes("%\xD0\xB9%"),
                 {},
                 true},
        LikeCase{"KeywordOfTwoCharacters",
                 QStringLiteral(u"彩色液晶屏"),
                 QStringLiteral(u"%液晶%"),
                 {},
                 true},
        // A lone lead byte matches a lone byte, never the first half of a character.
        LikeCase{"KeywordLoneLeadByte", bytes("\xD6 "), bytes("%\xD6%"), {}, true},
        LikeCase{
            "KeywordLoneLeadByteNotInCharacter", QStringLiteral(u"中"), bytes("%\xD6%"), {}, false},
        // 81 5F is one character, its second byte a "_" that is no wild card.
        LikeCase{"KeywordTrailByteUnderscore", bytes("x\x81\x5Fy"), bytes("%\x81\x5F%"), {}, true},
        LikeCase{"KeywordTrailByteUnderscoreIsLiteral",
                 bytes("x\x81\x60y"),
                 bytes("%\x81\x5F%"),
                 {},
                 false},
        LikeCase{"EmptyKeywordMatchesAll", QStringLiteral("abc"), QStringLiteral("%%"), {}, true}),
    [](const ::testing::TestParamInfo<LikeCase>& info) { return info.param.name; });

// NULL as the text, the pattern or the escape gives NULL, not 0.
TEST_F(ParamDbTest, LikeWithNullGivesNull) {
    for (const char* sql :
         {"SELECT (NULL LIKE 'a') IS NULL AS m", "SELECT ('a' LIKE NULL) IS NULL AS m",
          "SELECT ('a' LIKE 'a' ESCAPE NULL) IS NULL AS m"}) {
        db.RunQuery(QString::fromLatin1(sql));
        EXPECT_EQ(db.FieldInteger(QStringLiteral("m")), 1) << sql;
    }
}

// Two ASCII characters, the empty text and two Chinese characters are each refused with ESCAPE in
// the message, so the escape must be exactly one character.
TEST_F(ParamDbTest, LikeEscapeMustBeOneCharacter) {
    for (const QString& escape : {QStringLiteral("!!"), QString(), QStringLiteral(u"中国")}) {
        try {
            db.RunQuery(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE ? AS m"), {escape});
            ADD_FAILURE() << "no error for " << escape.toStdString();
        } catch (const DbError& e) {
            EXPECT_NE(std::string(e.what()).find("ESCAPE"), std::string::npos) << e.what();
        }
    }
}

// Patterns of one length but another shape, in turn: each is read as what it is.
TEST_F(ParamDbTest, LikePatternsOfOneLengthInTurn) {
    // m2 has _ where m1 has b, and m3 repeats m1's pattern on other text, so each pattern and text
    // pair must be judged on its own: 1, 1 and 0.
    db.RunQuery(QStringLiteral("SELECT ? LIKE ? AS m1, ? LIKE ? AS m2, ? LIKE ? AS m3"),
                {QStringLiteral("xaby"), QStringLiteral("%ab%"), QStringLiteral("xaby"),
                 QStringLiteral("%a_%"), QStringLiteral("xazy"), QStringLiteral("%ab%")});
    EXPECT_EQ(db.FieldInteger(QStringLiteral("m1")), 1);
    EXPECT_EQ(db.FieldInteger(QStringLiteral("m2")), 1);
    EXPECT_EQ(db.FieldInteger(QStringLiteral("m3")), 0);
}

// Twenty thousand a's against twelve %a runs that end in b: the text holds no b, so the match must
// fail, and only a matcher that avoids retrying splits refuses it in ordinary time.
TEST_F(ParamDbTest, LikeTakesNoExponentialTime) {
    // Each `%` would multiply the work of a matcher that tries every split.
    const QString text(20000, QLatin1Char('a'));
    db.RunQuery(QStringLiteral("SELECT ? LIKE ? AS m"),
                {text, QStringLiteral("%a%a%a%a%a%a%a%a%a%a%a%a%b")});
    EXPECT_EQ(db.FieldInteger(QStringLiteral("m")), 0);
}

// The same %keyword% pattern is bound twice to search both model and note. HI finds row 1 through
// the note, 号 finds row 2 whose model is 型号, and 主板 finds nothing.
TEST_F(ParamDbTest, KeywordSearchOverColumns) {
    struct Case {
        QString keyword;
        QList<qint64> ids;
    };
    const Case cases[] = {
        {QStringLiteral(u"中"), {1}},  {QStringLiteral(u"国"), {1}},
        {QStringLiteral("A"), {4}}, // not 丄 (81 41), but "a"
        {QStringLiteral("HI"), {1}},   {QStringLiteral(u"号"), {2}},
        {QStringLiteral(u"主板"), {}},
    };
    for (const Case& c : cases) {
        const QString pattern = QLatin1Char('%') + c.keyword + QLatin1Char('%');
        db.RunQuery(QStringLiteral(u"SELECT id, 型号 FROM 显卡 WHERE 型号 like ? OR 备注 like ? "
                                   u"ORDER BY id"),
                    {pattern, pattern});
        EXPECT_EQ(remainingIds(), c.ids) << c.keyword.toStdString();
    }
}

// A double-quoted name that is no column is an error, never taken as a text literal.
TEST_F(ParamDbTest, UnknownQuotedNameIsAnError) {
    // A select list and a WHERE clause alike must fail with exactly the engine's message and leave
    // no result.
    for (const QString& sql : {QStringLiteral("SELECT \"nosuch\" FROM 显卡"),
                               QStringLiteral("SELECT id FROM 显卡 WHERE 型号=\"nosuch\"")}) {
        try {
            db.RunQuery(sql);
            FAIL() << "no error for " << sql.toStdString();
        } catch (const DbError& e) {
            EXPECT_STREQ(e.what(), "no such column: nosuch");
        }
        EXPECT_TRUE(db.Eof());
    }
}

} // namespace
