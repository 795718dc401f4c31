#include "tests/tools/DataSetDump.h"

#include "platform/text/GbkCodec.h"
#include "tests/tools/SqliteReader.h"

#include <QDir>
#include <QFile>

namespace {

// Doubles each inner quote and wraps the name in quotes so it can stand as an SQL identifier; for
// example a"b becomes "a""b".
QByteArray quoted(QByteArray name) {
    return '"' + name.replace('"', "\"\"") + '"';
}

QString database(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("velmora.vdb"));
}

} // namespace

void PrintTo(const TableDump& table, std::ostream* out) {
    *out << table.name.toStdString() << " [" << table.columns.join(QLatin1Char('|')).toStdString() << "]";
    for (const QStringList& row : table.rows) {
        *out << "\n  " << row.join(QLatin1Char('|')).toStdString();
    }
}

QList<QList<QByteArray>> rawTables(const QString& dataDir) {
    const SqliteReader db(database(dataDir));
    QList<QList<QByteArray>> out;
    for (const QByteArray& table : db.tables()) {
        out.append({table});
        QList<QByteArray> columns;
        // A table_info row holds the column's name in its second field, index 1.
        for (const QList<QByteArray>& c : db.rows("PRAGMA table_info(" + quoted(table) + ")")) {
            columns << c[1];
        }
        out.append(columns);
        // The table's rows follow straight after its name and column rows, in the same flat list.
        out += db.rows("SELECT * FROM " + quoted(table) + " ORDER BY \"id\"");
    }
    return out;
}

QList<TableDump> dumpTables(const QString& dataDir) {
    const SqliteReader db(database(dataDir));
    QList<TableDump> out;
    for (const QByteArray& table : db.tables()) {
        TableDump dump{gbk::decode(table), {}, {}};
        for (const QList<QByteArray>& c : db.rows("PRAGMA table_info(" + quoted(table) + ")")) {
            dump.columns << gbk::decode(c[1]);
        }
        for (const QList<QByteArray>& row : db.rows("SELECT * FROM " + quoted(table) + " ORDER BY \"id\"")) {
            QStringList cells;
            for (const QByteArray& cell : row) {
                cells << gbk::decode(cell);
            }
            dump.rows << cells;
        }
        out << dump;
    }
    return out;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that is missing or unreadable gives empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
