// Reading rows by column position as undecoded GBK bytes (ParamDb::FieldIndex, FieldBytes).
#include "platform/db/ParamDb.h"

#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <gtest/gtest.h>

namespace {

class ParamDbBytes : public ::testing::Test {
protected:
    void SetUp() override {
        const QString path = dir.file(QStringLiteral("velmora.vdb"));
        VdbWriter w(path);
        w.createTable(QStringLiteral(u"显卡"), {QStringLiteral(u"型号"), QStringLiteral("Note")});
        w.insertRow(QStringLiteral(u"显卡"), 1, {QStringLiteral(u"显卡"), QString()});
        // A value stored as bytes that are no GBK, and NULL.
        w.exec(QStringLiteral(u"INSERT INTO 显卡 VALUES (2, X'81FF41', NULL)"));
        w.finish();
        db.setDatabasePath(path);
        db.RunQuery(QStringLiteral(u"SELECT * FROM 显卡 ORDER BY id"));
    }

    // Every row's bytes of the columns at `indexes`, from the cursor's row to the end.
    QList<QList<QByteArray>> rest(const QList<int>& indexes) {
        QList<QList<QByteArray>> rows;
        for (; !db.Eof(); db.Next()) {
            QList<QByteArray> row;
            for (const int index : indexes) {
                row << db.FieldBytes(index).toByteArray();
            }
            rows << row;
        }
        return rows;
    }

    TempDir dir;
    ParamDb db;
};

const QList<QList<QByteArray>> kRows = {
    {"1", "\xCF\xD4\xBF\xA8", ""},
    {"2", "\x81\xFF\x41", ""},
};

TEST_F(ParamDbBytes, ColumnsByPositionAsTheFileHoldsThem) {
    // Names are found as FieldText finds them: exactly, else without regard to ASCII case.
    const QList<int> indexes = {db.FieldIndex(QStringLiteral("ID")),
                                db.FieldIndex(QStringLiteral(u"型号")),
                                db.FieldIndex(QStringLiteral("note"))};
    EXPECT_EQ(indexes, QList<int>({0, 1, 2}));
    EXPECT_EQ(rest(indexes), kRows);
    EXPECT_TRUE(db.FieldBytes(1).isEmpty()); // at Eof
}

TEST_F(ParamDbBytes, RowsReadAheadByTheCountGiveTheSameBytes) {
    EXPECT_EQ(db.RecordCount(), 2);
    EXPECT_EQ(rest({0, 1, 2}), kRows);
}

TEST_F(ParamDbBytes, AnUnknownNameOrPositionIsAnError) {
    EXPECT_THROW(db.FieldIndex(QStringLiteral(u"价格")), DbError);
    EXPECT_THROW(db.FieldBytes(3), DbError);
    EXPECT_THROW(db.FieldBytes(-1), DbError);
}

} // namespace
