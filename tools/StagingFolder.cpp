/*
 * Writes a data set into a fresh folder beside the target, then swaps it in with two renames, the
 * old target sitting as "<target>.bak" between them. The constructor writes the current process id
 * into an owner file in the staged folder, and the destructor deletes that folder unless commit()
 * finished. removeAbandonedStagingFolders reads the owner file to delete folders whose process is
 * gone, and restoreInterruptedCommit renames a leftover backup back. Each function first passes
 * the target through cleanTarget, so all of them agree on the folder names.
 */
#include "tools/StagingFolder.h"

#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

// The file of a staged folder that names the process writing it.
const QString kOwnerFile = QStringLiteral(".parvex-import-pid");

QString cleanTarget(const QString& target) {
    return QDir::cleanPath(QFileInfo(target).absoluteFilePath());
}

[[noreturn]] void fail(const QString& what, const QString& reason) {
    throw ImportError({QString(), importtext::cannotWrite(what, reason)});
}

} // namespace

QString backupFolderOf(const QString& target) {
    return cleanTarget(target) + QStringLiteral(".bak");
}

bool restoreInterruptedCommit(const QString& target) {
    const QString dir = cleanTarget(target);
    const QString backup = backupFolderOf(dir);
    // Acts only when the target is absent and the backup is a folder, so a present target is never
    // touched.
    return !QFileInfo::exists(dir) && QFileInfo(backup).isDir() && QDir().rename(backup, dir);
}

StagingFolder::StagingFolder(const QString& target) : target_(cleanTarget(target)) {
    const QString parent = QFileInfo(target_).path();
    if (!QDir().mkpath(parent)) {
        fail(parent, QStringLiteral("无法建立文件夹"));
    }
    QTemporaryDir staged(target_ + QStringLiteral(".new-XXXXXX"));
    if (!staged.isValid()) {
        fail(parent, staged.errorString());
    }
    // The folder must outlive this QTemporaryDir object; the destructor or commit() decides what
    // becomes of it.
    staged.setAutoRemove(false);
    path_ = staged.path();
    QFile owner(filePath(kOwnerFile));
    if (!owner.open(QIODevice::WriteOnly) || owner.write(QByteArray::number(qint64(getpid()))) <= 0) {
        fail(path_, owner.errorString());
    }
}

void removeAbandonedStagingFolders(const QString& target) {
    const QFileInfo dir(cleanTarget(target));
    const QString prefix = dir.fileName() + QStringLiteral(".new-");
    for (const QFileInfo& staged : dir.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden)) {
        QFile owner(QDir(staged.filePath()).filePath(kOwnerFile));
        if (!owner.open(QIODevice::ReadOnly)) {
            continue;
        }
        bool ok = false;
        const qint64 pid = owner.readAll().trimmed().toLongLong(&ok);
        // A signal of 0 only probes the process: ESRCH means no such process, while EPERM (alive
        // under another user) or an unreadable id leaves the folder in place.
        if (ok && pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
            QDir(staged.filePath()).removeRecursively();
        }
    }
}

StagingFolder::~StagingFolder() {
    if (!committed_) {
        QDir(path_).removeRecursively();
    }
}

QString StagingFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

QStringList StagingFolder::commit() {
    // Taken out first so the owner file does not end up inside the target.
    QFile::remove(filePath(kOwnerFile));
    const QString backup = backupFolderOf(target_);
    const bool replacing = QFileInfo::exists(target_);
    if (replacing) {
        if (QFileInfo::exists(backup) && !QDir(backup).removeRecursively()) {
            fail(backup, QStringLiteral("旧的备份无法删除"));
        }
        if (!QDir().rename(target_, backup)) {
            fail(target_, QStringLiteral("无法改名为 %1").arg(backup));
        }
    }
    if (!QDir().rename(path_, target_)) {
        if (replacing) {
            // Puts the old target back before the failure is reported.
            QDir().rename(backup, target_);
        }
        fail(target_, QStringLiteral("新数据无法改名为这个文件夹"));
    }
    committed_ = true;
    if (!replacing) {
        return {};
    }
    QStringList notMoved;
    QDir old(backup);
    // An entry the new folder already has stays behind and is deleted with the backup; only a
    // failed rename lands in the result.
    for (const QString& entry : old.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString inNew = QDir(target_).filePath(entry);
        if (!QFileInfo::exists(inNew) && !QDir().rename(old.filePath(entry), inNew)) {
            notMoved << entry;
        }
    }
    // Any unmoved entry keeps the whole backup on disk.
    if (notMoved.isEmpty()) {
        old.removeRecursively();
    }
    return notMoved;
}
