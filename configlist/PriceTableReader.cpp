/*
 * Runs the import tool as a child process with "--table FILE" and turns its standard output, one
 * JSON object per line, into a PriceTable. read() starts the child and finished() parses its
 * output. The result leaves only through the tableRead or failed signal.
 */
#include "configlist/PriceTableReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// A value that is not an array gives an empty list, and a non-string element gives an empty
// string.
QStringList texts(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& text : value.toArray()) {
        out << text.toString();
    }
    return out;
}

} // namespace

PriceTableReader::PriceTableReader(QObject* parent, QString tool)
    : QObject(parent),
      tool_(tool.isEmpty()
                ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("parvex-import"))
                : std::move(tool)) {}

PriceTableReader::~PriceTableReader() {
    if (process_ != nullptr) {
        // Disconnecting first keeps the kill from reaching finished() and emitting into an object
        // being destroyed.
        process_->disconnect(this);
        process_->kill();
        process_->waitForFinished();
    }
}

void PriceTableReader::read(const QString& file) {
    // Each call drops the previous process together with its connections, so only the latest read
    // reports.
    delete process_;
    process_ = new QProcess(this);
    connect(process_, &QProcess::finished, this, &PriceTableReader::finished);
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start is told here; a crash or a non-zero exit is told by finished().
        if (error == QProcess::FailedToStart) {
            emit failed(QStringLiteral("无法运行 %1：%2")
                            .arg(QDir::toNativeSeparators(tool_), process_->errorString()));
        }
    });
    process_->start(tool_, {QStringLiteral("--table"), file});
}

void PriceTableReader::finished(int exitCode, QProcess::ExitStatus status) {
    const QByteArray output = process_->readAllStandardOutput();
    if (status != QProcess::NormalExit || exitCode != 0) {
        QString why = QString::fromUtf8(process_->readAllStandardError()).trimmed();
        // A leading "错误：" is stripped so the message is the reason alone; with no stderr text at
        // all, a generic message is used.
        why.remove(QRegularExpression(QStringLiteral("^错误：")));
        emit failed(why.isEmpty() ? QStringLiteral("读取价格表的程序意外结束") : why);
        return;
    }
    PriceTable table;
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty()) {
            continue;
        }
        const QJsonObject row = QJsonDocument::fromJson(line).object();
        table.append({row.value(QStringLiteral("row")).toString(), texts(row.value(QStringLiteral("cells"))),
                      texts(row.value(QStringLiteral("places")))});
    }
    emit tableRead(table);
}
