// The rows of a result kept as GBK bytes and decoded a row at a time.
#include "browse/RawResultRows.h"

#include "platform/db/ParamDb.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

const QString kKind = QStringLiteral(u"内存");

class RawRows : public ::testing::Test {
protected:
    // Rows 1..count of the kind, with three columns, as `values` gives them; SQL `extra`
    // adds rows of its own.
    void write(int count, const std::function<QStringList(int)>& values,
               const QString& extra = QString()) {
        const QString path = dir.file(QStringLiteral("velmora.vdb"));
        VdbWriter w(path);
        w.createTable(kKind, {"品牌", "型号", "备注"});
        for (int i = 1; i <= count; ++i) {
            w.insertRow(kKind, i, values(i));
        }
        if (!extra.isEmpty()) {
            w.exec(extra);
        }
        w.finish();
        db.setDatabasePath(path);
        db.RunQuery(QStringLiteral(u"SELECT * FROM 内存 ORDER BY id"));
    }

    QList<int> columns() {
        return {db.FieldIndex(QStringLiteral(u"品牌")), db.FieldIndex(QStringLiteral(u"型号")),
                db.FieldIndex(QStringLiteral(u"备注"))};
    }

    TempDir dir;
    ParamDb db;
};

TEST_F(RawRows, CellsComeBackAsStoredWhateverTheirLength) {
    const QString long300 = QString(300, QChar(u'长'));        // 600 bytes: a two-byte length
    const QString long3m = QString(1500 * 1024, QChar(u'大')); // 3 MB: more than a block
    write(
        3,
        [&](int i) {
            const QList<QStringList> rows = {
                {"甲", "D&<1>", ""},
                {"乙", long300, "他\"说"},
                {"丙", long3m, "末"},
            };
            return rows[i - 1];
        },
        QStringLiteral(u"INSERT INTO 内存 VALUES (4, X'81FF41', NULL, 'x')"));
    RawResultRows rows(3);
    rows.readFrom(db, columns(), 100);
    EXPECT_TRUE(db.Eof());
    ASSERT_EQ(rows.rowCount(), 4);
    EXPECT_EQ(rows.decodedRow(0), QStringList({"甲", "D&<1>", ""}));
    EXPECT_EQ(rows.decodedRow(1), QStringList({"乙", long300, "他\"说"}));
    EXPECT_EQ(rows.decodedRow(2), QStringList({"丙", long3m, "末"}));
    // Bytes that are no GBK survive as the codec's escapes; NULL is empty.
    EXPECT_EQ(rows.decodedRow(3), QStringList({QString(QChar(0xF781)) + QChar(0xF7FF) + "A",
                                               QString(), QStringLiteral("x")}));
    EXPECT_EQ(rows.decodedRow(4), QStringList());
    EXPECT_EQ(rows.decodedRow(-1), QStringList());
}

TEST_F(RawRows, ReadingStopsAtTheLimitOnTheFirstRowNotTaken) {
    write(20000, [](int i) {
        return QStringList{QStringLiteral("甲"), QStringLiteral("M%1").arg(i), QString()};
    });
    RawResultRows rows(3);
    rows.readFrom(db, columns(), 11);
    EXPECT_EQ(rows.rowCount(), 11);
    EXPECT_EQ(db.FieldText(QStringLiteral(u"型号")), QStringLiteral("M12"));
    rows.readFrom(db, columns(), 1 << 30);
    EXPECT_TRUE(db.Eof());
    ASSERT_EQ(rows.rowCount(), 20000);
    // Every row, so also those on either side of where the memory for rows is split.
    int wrong = 0;
    for (int row = 0; row < 20000; ++row) {
        const QStringList expected = {QStringLiteral("甲"), QStringLiteral("M%1").arg(row + 1), ""};
        if (rows.decodedRow(row) != expected && wrong++ == 0) {
            ADD_FAILURE() << "row " << row << ": " << rows.decodedRow(row).join('|').toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RawRows, RowsWithoutColumnsAreCounted) {
    write(3, [](int) { return QStringList{"a", "b", "c"}; });
    RawResultRows rows(0);
    rows.readFrom(db, {}, 100);
    EXPECT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.decodedRow(2), QStringList());
    RawResultRows wrong(2);
    EXPECT_THROW(wrong.readFrom(db, {0}, 1), std::logic_error);
}

} // namespace
