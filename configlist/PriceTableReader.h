#pragma once

#include "listcore/PriceList.h"

#include <QObject>
#include <QProcess>
#include <QString>

// Reads the first table of a price list (a CSV file, or an XLSX workbook's first sheet)
// through the catalogue import's reader, run as a process of its own
// ("parvex-import --table FILE"): the program does not load the workbook reader's zip
// functions beside the workbook writer's, and the window stays live while a large list is
// read. Tells the table, or why it could not be read, once.
class PriceTableReader : public QObject {
    Q_OBJECT
public:
    // `tool`: the import program; by default parvex-import beside the program.
    explicit PriceTableReader(QObject* parent = nullptr, QString tool = QString());
    ~PriceTableReader() override;

    void read(const QString& file);

signals:
    void tableRead(const PriceTable& table);
    // The reader's message: the file, line or cell and what is wrong.
    void failed(const QString& why);

private:
    void finished(int exitCode, QProcess::ExitStatus status);

    QString tool_;
    QProcess* process_ = nullptr;
};
