#pragma once

#include <QString>

// A new folder beside a target folder, into which a data set is written whole before it
// takes the target's place, so that the target is never seen half written: a run that
// stops before commit() leaves the target as it was.
class StagingFolder {
public:
    // Makes "<target>.new-XXXXXX" beside the target (its parent is made when missing).
    // Throws ImportError when it cannot.
    explicit StagingFolder(const QString& target);
    // Removes the staged folder unless it was committed.
    ~StagingFolder();
    StagingFolder(const StagingFolder&) = delete;
    StagingFolder& operator=(const StagingFolder&) = delete;

    QString path() const { return path_; }
    QString filePath(const QString& name) const;

    // Puts the staged folder in the target's place. An existing target is first renamed
    // to "<target>.bak" (an older one of that name removed), and renamed back when the new
    // folder cannot take the target's name. Once it has, the files of the old folder that
    // the new one does not have (the shop's own files beside the data) are moved into it
    // and the backup is removed; a file that cannot be moved keeps the backup, and is
    // named in the result. Throws ImportError.
    QStringList commit();

private:
    QString target_;
    QString path_;
    bool committed_ = false;
};

// The name the old target has during commit().
QString backupFolderOf(const QString& target);

// Removes the staged folders beside `target` that runs which no longer live left behind
// (a run killed half way). Each staged folder names its run's process in a file of its
// own until commit(); a folder without that name is left alone.
void removeAbandonedStagingFolders(const QString& target);

// When a run stopped between the two renames of commit() (the target is missing, its
// backup is there), renames the backup back. Returns whether it did.
bool restoreInterruptedCommit(const QString& target);
