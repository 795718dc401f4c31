#pragma once

#include <QString>
#include <QTemporaryDir>

// A database in write-ahead-log mode cannot be read where it lies without writing beside
// it: every reader makes or writes the "-shm" index next to the file, and makes the "-wal"
// file when it is missing. The program reads such a database from a copy of its own
// instead (the file and its log), so the data files stay exactly as they are.
class WalDatabaseCopy {
public:
    // True when the header of the database file at `path` says write-ahead-log mode.
    static bool isWalMode(const QString& path);

    // Copies the database at `path` and its "-wal" file, when there is one, into a
    // temporary folder of its own, removed with the copy. Throws DbError when it cannot.
    explicit WalDatabaseCopy(const QString& path);
    WalDatabaseCopy(const WalDatabaseCopy&) = delete;
    WalDatabaseCopy& operator=(const WalDatabaseCopy&) = delete;

    // The copy of the database file.
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};
