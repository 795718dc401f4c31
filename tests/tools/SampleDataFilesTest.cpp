// The written files as the program reads them: the category file's bytes and the
// database read back straight through the engine.
#include "listcore/CompatRules.h"
#include "platform/text/GbkCodec.h"
#include "tests/support/TempDir.h"
#include "tests/tools/SqliteReader.h"
#include "tools/ProductGenerator.h"
#include "tools/SampleDataWriter.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Table and column names are stored as GBK bytes, so expected names are encoded the same way
// before they are compared.
QByteArray gbkOf(const char* utf8) {
    return gbk::encode(QString::fromUtf8(utf8));
}

// An unreadable or missing file gives empty bytes, so callers see a failed comparison rather than
// an exception.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when `bytes` is GBK text that decodes without a byte left over.
bool isCleanGbk(const QByteArray& bytes) {
    // The bytes pass two checks. No decoded character may lie in 0xF780–0xF7FF, and encoding the
    // text again must reproduce the input exactly, so a decode that loses or alters bytes fails.
    const QString text = gbk::decode(bytes);
    for (QChar c : text) {
        if (c.unicode() >= 0xF780 && c.unicode() <= 0xF7FF) {
            return false;
        }
    }
    return gbk::encode(text) == bytes;
}

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Writes the sample files for `options` straight into the folder and returns that folder's path.
QString writeSet(const TempDir& dir, const CatalogueOptions& options) {
    writeSampleData(SampleCatalogue(options), dir.path());
    return dir.path();
}

// Kind lines are the tab-prefixed ones. Splitting on LF leaves each line's trailing CR, which
// chopped(1) removes, so the result depends on CR LF endings.
QList<QByteArray> leavesOf(const QByteArray& categoryFile) {
    QList<QByteArray> leaves;
    for (const QByteArray& line : categoryFile.split('\n')) {
        if (line.startsWith('\t')) {
            leaves.append(line.mid(1).chopped(1)); // without TAB and CR
        }
    }
    return leaves;
}

// Builds a query with the table and column unquoted. `where` goes in before GROUP BY and must
// bring its own leading space.
QByteArray bare(const QByteArray& table, const QByteArray& column, const QByteArray& where) {
    return "SELECT " + column + " FROM " + table + where + " GROUP BY " + column;
}

// The default set, written once for the suite.
class SampleDataFilesTest : public ::testing::Test {
protected:
    // Writes the default catalogue once and opens its database. Every test then only reads it, so
    // the tests' order does not matter.
    static void SetUpTestSuite() {
        dir_ = std::make_unique<TempDir>();
        writeSet(*dir_, {});
        db_ = std::make_unique<SqliteReader>(dir_->file(kDatabaseFileName));
    }
    // The reader is closed before the folder holding its database is removed.
    static void TearDownTestSuite() {
        db_.reset();
        dir_.reset();
    }

    static QByteArray categoryFile() { return readAll(dir_->file(kCategoryFileName)); }
    static QList<QByteArray> columnNames(const QByteArray& table) {
        QList<QByteArray> names;
        for (const QList<QByteArray>& column : db_->columns(table)) {
            names.append(column[0]);
        }
        return names;
    }

    static std::unique_ptr<TempDir> dir_;
    static std::unique_ptr<SqliteReader> db_;
};

std::unique_ptr<TempDir> SampleDataFilesTest::dir_;
std::unique_ptr<SqliteReader> SampleDataFilesTest::db_;

TEST_F(SampleDataFilesTest, CategoryFileIsATwoLevelGbkTreeWithCrLf) {
    const QByteArray bytes = categoryFile();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    ASSERT_TRUE(isCleanGbk(bytes));
    // Dropping the final LF keeps split from yielding an empty last element; each element still
    // ends in CR.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    int groups = 0;
    int leaves = 0;
    // Starts true because the first heading has no group before it. Each heading checks that the
    // previous group received a kind, and the check after the loop covers the last group.
    bool groupHasLeaf = true;
    for (const QByteArray& withCr : lines) {
        ASSERT_TRUE(withCr.endsWith('\r')) << "a line not ended by CR LF";
        const QByteArray line = withCr.chopped(1);
        ASSERT_FALSE(line.contains('\r'));
        ASSERT_FALSE(line.isEmpty());
        if (line[0] == '\t') {
            ASSERT_GT(groups, 0) << "a kind before the first group";
            // A second tab or a space after the first tab would mean a level below the kinds.
            ASSERT_FALSE(line[1] == '\t' || line[1] == ' ') << "a kind deeper than one level";
            ++leaves;
            groupHasLeaf = true;
        } else {
            ASSERT_NE(line[0], ' ');
            EXPECT_TRUE(groupHasLeaf) << "a group without kinds";
            ++groups;
            groupHasLeaf = false;
        }
    }
    EXPECT_TRUE(groupHasLeaf);
    EXPECT_GE(groups, 3);
    EXPECT_GE(leaves, 12);
}

TEST_F(SampleDataFilesTest, EveryKindIsATableInTheProgramsLayout) {
    const QList<QByteArray> leaves = leavesOf(categoryFile());
    const QList<QByteArray> tables = db_->tables();
    // Kinds in the category file and tables in the database are compared as GBK byte sets and must
    // be equal.
    EXPECT_EQ(QSet<QByteArray>(leaves.begin(), leaves.end()),
              QSet<QByteArray>(tables.begin(), tables.end()));
    for (const QByteArray& table : leaves) {
        const std::string name = gbk::decode(table).toStdString();
        const QList<QList<QByteArray>> columns = db_->columns(table);
        ASSERT_GE(columns.size(), 3) << name;
        // The first column is id of type INTEGER. The next column is one of two given names, and
        // the one after it is a fixed name.
        EXPECT_EQ(columns[0], (QList<QByteArray>{"id", "INTEGER"})) << name;
        EXPECT_TRUE(columns[1][0] == gbkOf("品牌") || columns[1][0] == gbkOf("系列")) << name;
        EXPECT_EQ(columns[2][0], gbkOf("型号")) << name;
        // Besides id, each kind has 15 to 40 value columns.
        EXPECT_GE(columns.size(), 16) << name;
        EXPECT_LE(columns.size(), 41) << name;

        // The ids, in the order the query returns them, must run 1, 2, 3… up to the row count.
        // Each kind holds 30 to 300 products.
        const QList<QList<QByteArray>> ids = db_->rows("SELECT id FROM \"" + table + "\"");
        EXPECT_GE(ids.size(), 30) << name;
        EXPECT_LE(ids.size(), 300) << name;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            ASSERT_EQ(ids[i][0].toLongLong(), i + 1) << name;
        }
    }
}

TEST_F(SampleDataFilesTest, NamesAndValuesAreNonEmptyGbkTextOrNumbers) {
    for (const QByteArray& table : db_->tables()) {
        const std::string name = gbk::decode(table).toStdString();
        EXPECT_TRUE(isCleanGbk(table)) << name;
        const QList<QByteArray> columns = columnNames(table);
        for (const QByteArray& column : columns.mid(1)) {
            EXPECT_TRUE(isCleanGbk(column)) << name;
            // Counts the cells of one column whose storage type is not text, integer or real, or
            // that equal the empty string; any such cell makes the count non-zero.
            const QByteArray bad = "SELECT count(*) FROM \"" + table + "\" WHERE typeof(\"" +
                                   column + "\") NOT IN ('text', 'integer', 'real') OR \"" +
                                   column + "\"=''";
            EXPECT_EQ(db_->rows(bad)[0][0], "0")
                << name << " " << gbk::decode(column).toStdString();
        }
        for (const QList<QByteArray>& row : db_->rows("SELECT * FROM \"" + table + "\"")) {
            for (const QByteArray& value : row) {
                ASSERT_TRUE(isCleanGbk(value)) << name;
            }
        }
    }
}

// Whatever the engine stored, a cell reads back as exactly the text the product was made
// with ("3.0" stays "3.0", "0.300" stays "0.300").
TEST_F(SampleDataFilesTest, EveryCellReadsBackAsTheProductsText) {
    // Regenerates the default catalogue and walks it alongside the stored rows sorted by id. Each
    // GBK-decoded cell must equal the generated text exactly, including forms like "3.0".
    const SampleCatalogue catalogue;
    for (const KindPlan& kind : catalogue.kinds()) {
        const QByteArray table = gbk::encode(kind.table);
        const QList<QList<QByteArray>> stored =
            db_->rows("SELECT * FROM \"" + table + "\" ORDER BY id");
        qsizetype products = 0;
        generateProducts(kind, [&](qint64 id, const QStringList& values) {
            // An ASSERT in the lambda returns only from that call, and generation goes on. The
            // bound check keeps stored[products] from reading past the rows.
            ASSERT_LT(products, stored.size()) << kind.table.toStdString();
            const QList<QByteArray>& row = stored[products++];
            ASSERT_EQ(row.size(), values.size() + 1) << kind.table.toStdString();
            EXPECT_EQ(row[0].toLongLong(), id);
            for (qsizetype i = 0; i < values.size(); ++i) {
                EXPECT_EQ(gbk::decode(row[i + 1]), values[i])
                    << kind.table.toStdString() << " " << id << " " << i;
            }
        });
        // Fails when the table holds more rows than the generator produced.
        EXPECT_EQ(products, stored.size()) << kind.table.toStdString();
    }
}

// The kinds' columns are declared without a type, except those of 路由器, which are
// declared TEXT. In the untyped ones a number is stored as an integer or a real; other
// values, and numbers written otherwise than the engine writes them, stay text.
TEST_F(SampleDataFilesTest, UntypedColumnsHoldNumbersAsNumbers) {
    for (const QByteArray& table : db_->tables()) {
        // Table names are compared as GBK bytes. Only the router table expects TEXT; every other
        // table expects an empty declared type.
        const QByteArray declared = table == gbkOf("路由器") ? "TEXT" : "";
        const QList<QList<QByteArray>> columns = db_->columns(table);
        for (const QList<QByteArray>& column : columns.mid(1)) {
            EXPECT_EQ(column[1], declared)
                << gbk::decode(table).toStdString() << " " << gbk::decode(column[0]).toStdString();
        }
    }

    // Each entry gives the exact set of storage types one column holds over all its rows. Two
    // types mean some values were stored as numbers and others as text, or that both numeric types
    // occur.
    const struct {
        const char* kind;
        const char* column;
        QSet<QByteArray> types;
    } columns[] = {
        {"处理器", "核心数量", {"integer"}},
        {"处理器", "线程数", {"integer"}},
        {"处理器", "主频【GHz】", {"real"}},
        {"处理器", "最大加速频率【GHz】", {"real", "text"}},
        {"处理器", "接口类型", {"text"}},
        {"处理器", "参考价格【元】", {"integer"}},
        {"显卡", "显存带宽【GBs】", {"integer", "real"}},
        {"显卡", "着色器版本", {"real"}},
        {"显示器", "尺寸【英寸】", {"integer", "real"}},
        {"显示器", "点距【mm】", {"real", "text"}},
        {"显示器", "亮度", {"integer"}},
        {"交换机", "端口数量", {"integer"}},
        {"交换机", "交换容量【Gbps】", {"integer", "real"}},
        {"路由器", "天线增益【dBi】", {"text"}},
        {"路由器", "参考价格【元】", {"text"}},
    };
    // Names go into this query unquoted, which relies on them being usable bare.
    for (const auto& c : columns) {
        QSet<QByteArray> types;
        for (const QList<QByteArray>& row :
             db_->rows("SELECT DISTINCT typeof(" + gbkOf(c.column) + ") FROM " + gbkOf(c.kind))) {
            types.insert(row[0]);
        }
        EXPECT_EQ(types, c.types) << c.kind << " " << c.column;
    }

    const struct {
        const char* kind;
        const char* column;
        QByteArray text;
        QByteArray type;
    } cells[] = {
        {"处理器", "主频【GHz】", "3.0", "real"},
        {"处理器", "核心数量", "4", "integer"},
        {"显卡", "着色器版本", "5.0", "real"},
        {"显卡", "显存带宽【GBs】", "128", "integer"},
        {"交换机", "交换容量【Gbps】", "1.0", "real"},
        {"显示器", "亮度", "300", "integer"},
        {"显示器", "点距【mm】", "0.300", "text"},
        {"路由器", "参考价格【元】", "199", "text"},
    };
    for (const auto& c : cells) {
        const QByteArray column = gbkOf(c.column);
        // Selects cells by their text form and expects exactly one (type, text) pair. "3.0" is
        // stored as real yet reads back unchanged, while "0.300" must stay text, since as a real
        // it would read back as "0.3".
        EXPECT_EQ(db_->rows("SELECT DISTINCT typeof(" + column + "), " + column + " FROM " +
                            gbkOf(c.kind) + " WHERE CAST(" + column + " AS TEXT)='" + c.text + "'"),
                  (QList<QList<QByteArray>>{{c.type, c.text}}))
            << c.kind << " " << c.column << " " << c.text.constData();
    }
}

TEST_F(SampleDataFilesTest, ColumnNamesAreInTheStoredForm) {
    QSet<QString> names;
    for (const QByteArray& table : db_->tables()) {
        for (const QByteArray& column : columnNames(table)) {
            names.insert(gbk::decode(column));
        }
    }
    for (const char* expected : {"显存带宽【GBs】", "读取速度【MBs】", "写入速度【MBs】",
                                 "工作温度【度】", "尺寸【英寸】"}) {
        EXPECT_TRUE(names.contains(QString::fromUtf8(expected))) << expected;
    }
    bool usbHub = false;
    for (const QString& name : names) {
        // At least one column name must contain USBHUB.
        usbHub = usbHub || name.contains(QStringLiteral("USBHUB"));
        // No column name may contain any of these characters or a space.
        for (const char* displayOnly : {"(", ")", "/", "-", "℃", " "}) {
            EXPECT_FALSE(name.contains(QString::fromUtf8(displayOnly))) << name.toStdString();
        }
    }
    EXPECT_TRUE(usbHub);
}

// The program writes names bare into its statements and values between double quotes.
TEST_F(SampleDataFilesTest, TheProgramsStatementsTakeEveryNameBare) {
    for (const QByteArray& table : db_->tables()) {
        const QList<QByteArray> columns = columnNames(table);
        for (const QByteArray& column : columns.mid(1)) {
            EXPECT_FALSE(db_->rows(bare(table, column, "")).isEmpty())
                << gbk::decode(column).toStdString();
        }
        // Each distinct value of the first value column, written in double quotes in a bare-named
        // filter, must find at least one value in the next column.
        for (const QList<QByteArray>& first : db_->rows(bare(table, columns[1], ""))) {
            const QByteArray where = " WHERE " + columns[1] + "=\"" + first[0] + "\"";
            EXPECT_FALSE(db_->rows(bare(table, columns[2], where)).isEmpty())
                << gbk::decode(first[0]).toStdString();
        }
    }
}

TEST_F(SampleDataFilesTest, ValuesRepeatSoTheCascadeRunsSeveralLevels) {
    for (const QByteArray& table : db_->tables()) {
        const std::string name = gbk::decode(table).toStdString();
        const QList<QByteArray> c = columnNames(table);
        const QByteArray t = "\"" + table + "\"";
        // Counts over the quoted table; passing "DISTINCT col" counts the column's distinct
        // values.
        const auto count = [&](const QByteArray& what) {
            return db_->rows("SELECT count(" + what + ") FROM " + t)[0][0].toInt();
        };
        const int rows = count("*");
        const int firstValues = count("DISTINCT " + c[1]);
        EXPECT_GE(firstValues, 3) << name;
        EXPECT_LE(firstValues, 8) << name;
        const int models = count("DISTINCT " + c[2]);
        EXPECT_LT(models, rows) << name << ": no model comes in variants";
        // Models must outnumber two thirds of the rows yet stay below the row count. With 90 rows,
        // between 61 and 89 distinct models pass.
        EXPECT_GT(models * 3, rows * 2) << name << ": models are mostly unique";
        for (const QByteArray& column : c.mid(3)) {
            EXPECT_LE(count("DISTINCT " + column), 10) << name;
        }
        // A maker and model with several values in column 3 gives a third drop-down.
        const QByteArray deeper = "SELECT count(*) FROM (SELECT 1 FROM " + t + " GROUP BY " + c[1] +
                                  ", " + c[2] + " HAVING count(DISTINCT " + c[3] + ")>1)";
        EXPECT_GT(db_->rows(deeper)[0][0].toInt(), 0) << name;
    }
}

TEST_F(SampleDataFilesTest, SomeValuesAreAwkwardForPagesAndStatements) {
    // Each flag becomes true once any value in any table shows that trait, so each trait is needed
    // somewhere, not in every table. columnName means a value equal to one of its own table's
    // column names, and spacedChinese means a non-ASCII value with a space.
    bool quote = false, ampersand = false, less = false, spacedChinese = false, columnName = false;
    for (const QByteArray& table : db_->tables()) {
        const QList<QByteArray> columns = columnNames(table);
        const QSet<QByteArray> names(columns.begin(), columns.end());
        for (const QList<QByteArray>& row : db_->rows("SELECT * FROM \"" + table + "\"")) {
            for (const QByteArray& value : row.mid(1)) {
                quote = quote || value.contains('"');
                ampersand = ampersand || value.contains('&');
                less = less || value.contains('<');
                columnName = columnName || names.contains(value);
                spacedChinese = spacedChinese || (value.contains(' ') && !isAscii(value));
            }
        }
    }
    EXPECT_TRUE(quote);
    EXPECT_TRUE(ampersand);
    EXPECT_TRUE(less);
    EXPECT_TRUE(columnName);
    EXPECT_TRUE(spacedChinese);
}

// The rules file names columns the data has, and the data lets a build be chosen that keeps
// each rule and one that breaks it.
TEST_F(SampleDataFilesTest, CompatibilityRulesFitTheDataBothWays) {
    // The callback gives parseCompatRules a kind's column names, decoded from the database, so the
    // parser can check the columns the rules file names.
    const QByteArray file = readAll(dir_->file(kCompatFileName));
    ASSERT_TRUE(isCleanGbk(file));
    const CompatRules read = parseCompatRules(file, [](const QString& kind) {
        QStringList names;
        for (const QByteArray& name : columnNames(gbk::encode(kind))) {
            names << gbk::decode(name);
        }
        return names;
    });
    EXPECT_TRUE(read.problems.isEmpty()) << compatProblemsText(read.problems).toStdString();
    ASSERT_EQ(read.rules.size(), 3);
    for (const CompatRule& rule : read.rules) {
        // Both sides are cast to TEXT, so an integer 4 and the text "4" compare equal.
        const QString left = QStringLiteral("CAST(l.\"%1\" AS TEXT)").arg(rule.leftColumn);
        const QString right = QStringLiteral("CAST(r.\"%1\" AS TEXT)").arg(rule.rightColumn);
        const QString agree =
            rule.relation == CompatRule::Relation::Same
                ? left + QStringLiteral(" = ") + right
                : QStringLiteral("instr('/' || %2 || '/', '/' || %1 || '/') > 0").arg(left, right);
        // The condition and its negation must each match at least one pair of products across the
        // two kinds, so every rule can be both kept and broken.
        for (const QString& condition : {agree, QStringLiteral("NOT (%1)").arg(agree)}) {
            const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\" l, \"%2\" r WHERE %3")
                                    .arg(rule.leftKind, rule.rightKind, condition);
            EXPECT_GT(db_->rows(gbk::encode(sql))[0][0].toInt(), 0) << sql.toStdString();
        }
    }
}

TEST(SampleDataWriteTest, TheSameOptionsGiveTheSameBytes) {
    const TempDir first;
    const TempDir second;
    // Two writes into separate folders must give byte-identical files.
    const CatalogueOptions options{16, 40, 20};
    writeSet(first, options);
    writeSet(second, options);
    for (const char* file : {kCategoryFileName, kDatabaseFileName, kCompatFileName}) {
        const QByteArray bytes = readAll(first.file(file));
        EXPECT_FALSE(bytes.isEmpty()) << file;
        EXPECT_EQ(bytes, readAll(second.file(file))) << file;
    }
}

TEST(SampleDataWriteTest, SizeOptionsAreHonoured) {
    const CatalogueOptions cases[] = {{3, 5, 4}, {16, 7, 45}, {1, 1, 2}};
    for (const CatalogueOptions& options : cases) {
        const TempDir dir;
        writeSet(dir, options);
        // No file named like the database with ".part" appended may remain after writing.
        EXPECT_FALSE(QFile::exists(dir.file(QString(kDatabaseFileName) + ".part")));
        const QList<QByteArray> leaves = leavesOf(readAll(dir.file(kCategoryFileName)));
        ASSERT_EQ(leaves.size(), options.kinds);
        const SqliteReader db(dir.file(kDatabaseFileName));
        for (const QByteArray& table : leaves) {
            // Each table has params value columns plus id.
            EXPECT_EQ(db.columns(table).size(), options.params + 1);
            EXPECT_EQ(db.rows("SELECT count(*) FROM \"" + table + "\"")[0][0].toInt(),
                      options.products);
        }
    }
}

} // namespace
