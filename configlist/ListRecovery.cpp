/*
 * Keeps the window's list in a per-process file under folder_, named list-<pid>.pvxlist. Beside it
 * sits list-<pid>.lock, held from the first keep until finish, and list-<pid>.quote, whose mere
 * presence means the list showed as a quote. keep creates the folder and takes the lock; finish
 * removes the list and the marker and then releases the lock. leftOver looks for other processes'
 * list files whose lock can be taken, oldest first, and discard removes the files of what it
 * returned.
 */
#include "configlist/ListRecovery.h"

#include "listcore/ListFile.h"
#include "platform/text/ErrorTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace {

const QString kPrefix = QStringLiteral("list-");
const QString kListSuffix = QStringLiteral(".pvxlist");
const QString kQuoteSuffix = QStringLiteral(".quote");
const QString kLockSuffix = QStringLiteral(".lock");

// "list-1234" of a file of the folder, without its suffix.
QString stem(const QString& fileName) {
    // Cuts at the last dot: "list-1234.pvxlist" gives "list-1234".
    return fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
}

} // namespace

ListRecovery::ListRecovery(QString folder)
    : folder_(folder.isEmpty() ? userFolder() : std::move(folder)) {}

ListRecovery::~ListRecovery() = default;

QString ListRecovery::userFolder() {
    // A relative or empty XDG_STATE_HOME is not used, and ~/.local/state stands in for it.
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state
                                                     : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(base).filePath(QStringLiteral("parvex"));
}

QString ListRecovery::file() const {
    return QDir(folder_).filePath(kPrefix + QString::number(QCoreApplication::applicationPid()) +
                                  kListSuffix);
}

void ListRecovery::keep(const ListContents& list, bool quote) {
    const QString path = file();
    // The folder and the lock are set up on the first keep only; later keeps reuse the held lock.
    if (!lock_) {
        QDir().mkpath(folder_);
        lock_ = std::make_unique<QLockFile>(stem(path) + kLockSuffix);
        lock_->setStaleLockTime(0);
        lock_->tryLock(0);
    }
    const QByteArray bytes = writeListFile(list);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit()) {
        throw std::runtime_error(errortext::fileNotWritten(path, out.errorString()).toStdString());
    }
    // The marker's existence alone carries the quote flag. Opening it for writing creates it
    // empty, and removing it clears the flag.
    QFile marker(stem(path) + kQuoteSuffix);
    if (quote) {
        marker.open(QIODevice::WriteOnly);
    } else {
        marker.remove();
    }
}

void ListRecovery::finish() {
    const QString path = file();
    // The files go before the lock is released, so another start never finds a free lock beside a
    // list that is still present.
    QFile::remove(path);
    QFile::remove(stem(path) + kQuoteSuffix);
    lock_.reset();
}

std::optional<ListRecovery::Left> ListRecovery::leftOver() const {
    const QDir dir(folder_);
    const QString own = QFileInfo(file()).fileName();
    // Time with Reversed sorts the oldest files first, so the oldest left file is the one
    // returned.
    const QFileInfoList files = dir.entryInfoList({kPrefix + QLatin1Char('*') + kListSuffix},
                                                  QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& info : files) {
        if (info.fileName() == own) {
            continue;
        }
        const QString base = dir.filePath(stem(info.fileName()));
        // A program still running holds its lock: its list is its own.
        QLockFile lock(base + kLockSuffix);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue;
        }
        // The lock only tested that no running program holds it, so it is released again at once.
        lock.unlock();
        QFile in(info.filePath());
        QByteArray bytes;
        // A file that cannot be opened leaves bytes empty, and those empty bytes still go to
        // readListFile.
        if (in.open(QIODevice::ReadOnly)) {
            bytes = in.readAll();
        }
        try {
            Left left;
            left.list = readListFile(bytes);
            left.quote = QFileInfo::exists(base + kQuoteSuffix);
            left.file = info.filePath();
            return left;
        } catch (const ListFileError& e) {
            // A damaged file is moved aside, replacing any earlier .damaged copy, and its marker
            // is dropped. The next leftOver then no longer meets it.
            const QString aside = info.filePath() + QStringLiteral(".damaged");
            QFile::remove(aside);
            QFile::rename(info.filePath(), aside);
            QFile::remove(base + kQuoteSuffix);
            throw ListFileError(QStringLiteral("上次运行留下的配置单无法恢复（%1），已另存为 %2")
                                    .arg(QString::fromUtf8(e.what()), QDir::toNativeSeparators(aside))
                                    .toStdString());
        }
    }
    return std::nullopt;
}

void ListRecovery::discard(const Left& left) {
    // Works from the Left alone, without a lock, so it needs no instance.
    QFile::remove(left.file);
    QFile::remove(stem(left.file) + kQuoteSuffix);
}
