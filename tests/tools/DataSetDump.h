#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <ostream>

// A table of a data set as text: its name, its columns ("id" first) and its rows in id
// order, each cell as the engine gives it as text, decoded from GBK.
struct TableDump {
    QString name;
    QStringList columns;
    QList<QStringList> rows;
    friend bool operator==(const TableDump&, const TableDump&) = default;
};
void PrintTo(const TableDump& table, std::ostream* out);

// The tables of the data set in `dataDir`, in the order they were made.
QList<TableDump> dumpTables(const QString& dataDir);

// The same as the bytes the file holds: per table its name, then a row of its column
// names, then its rows; for comparing two data sets byte for byte.
QList<QList<QByteArray>> rawTables(const QString& dataDir);

// The bytes of a file (empty when it cannot be read).
QByteArray fileBytes(const QString& path);
