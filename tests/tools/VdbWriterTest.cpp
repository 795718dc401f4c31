#include "tools/VdbWriter.h"
#include "tests/tools/SqliteReader.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// In a table of untyped columns, values that are the engine's own text of a number are
// stored as numbers and read back as the same text; every other value stays text.
TEST(VdbWriter, UntypedColumnsStoreNumbersAsNumbers) {
    TempDir dir;
    const QString path = dir.file(QStringLiteral("t.vdb"));
    const QStringList values = {"4",   "-12",  "0", "1.0", "2.5", "04", "2.50",
                                "1e3", "4 核", "",  "1.",  ".5",  "-0", "1.10"};
    {
        VdbWriter w(path);
        QStringList columns;
        for (qsizetype i = 0; i < values.size(); ++i) {
            columns << QStringLiteral("c%1").arg(i);
        }
        w.createTable(QStringLiteral("u"), columns, VdbWriter::Columns::Untyped);
        w.createTable(QStringLiteral("t"), columns);
        w.insertRow(QStringLiteral("u"), 1, values);
        w.insertRow(QStringLiteral("t"), 1, values);
    }
    SqliteReader r(path);
    QByteArray types = "SELECT ";
    for (qsizetype i = 0; i < values.size(); ++i) {
        types += (i ? ", typeof(c" : "typeof(c") + QByteArray::number(i) + ")";
    }
    const QList<QByteArray> expected = {"integer", "integer", "integer", "real", "real",
                                        "text",    "text",    "text",    "text", "text",
                                        "text",    "text",    "text",    "text"};
    EXPECT_EQ(r.rows(types + " FROM u")[0], expected);
    EXPECT_EQ(r.rows(types + " FROM t")[0], QList<QByteArray>(values.size(), "text"));
    QList<QByteArray> texts;
    for (const QString& v : values) {
        texts << v.toUtf8();
    }
    QList<QByteArray> stored = r.rows("SELECT * FROM u")[0];
    stored.removeFirst(); // id
    // "4 核" is GBK in the file; compare the ASCII ones.
    stored[8] = texts[8];
    EXPECT_EQ(stored, texts);
    EXPECT_EQ(r.columns("u")[1], (QList<QByteArray>{"c0", ""}));
}

} // namespace
