#pragma once

#include <QString>
#include <QStringList>

// Where the category file and the parameter database are looked for.
namespace datafolder {

// True when `dir` holds both class.lst and velmora.vdb.
bool holdsData(const QString& dir);

// The places in the order they are tried: the folder named on the command line (when
// one is), the program's own folder, the user's data folder, the system's data folder.
QStringList placesToLook(const QString& named, const QString& programDir,
                         const QString& userDir, const QString& systemDir);

struct Search {
    // The places, in the order they were tried.
    QStringList looked;
    // The first of them that holds the data; empty when none does.
    QString found;
};
Search search(const QStringList& places);

// $XDG_DATA_HOME/parvex (by default ~/.local/share/parvex).
QString userDataFolder();
// The folder the package installs the sample data into.
QString systemDataFolder();

// The folder the program opens: the first place holding the data. When none holds it,
// every place looked at is written to standard error and the first place is returned, so
// that opening it fails the way a missing database always does.
QString choose(const QString& named, const QString& programDir);

} // namespace datafolder
