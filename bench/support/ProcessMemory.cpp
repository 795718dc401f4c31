#include "bench/support/ProcessMemory.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

#include <unistd.h>

namespace {

// VmRSS of /proc/<pid>/status in MB; 0 when the process is gone.
double residentMb(const QString& pid) {
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// The parent of a process: the fourth field of /proc/<pid>/stat, after the name in
// parentheses (which may hold blanks).
QString parentOf(const QString& pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    return QString::fromLatin1(stat.mid(close + 2).split(' ').value(1));
}

} // namespace

ProcessMemory residentMemory() {
    const QString self = QString::number(getpid());
    QHash<QString, QList<QString>> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        entry.toInt(&number);
        if (number) {
            children[parentOf(entry)].append(entry);
        }
    }
    ProcessMemory memory;
    memory.programMb = residentMb(self);
    QList<QString> todo = children.value(self);
    while (!todo.isEmpty()) {
        const QString pid = todo.takeLast();
        memory.engineMb += residentMb(pid);
        ++memory.engineProcesses;
        todo += children.value(pid);
    }
    return memory;
}
