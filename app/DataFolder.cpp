/*
 * Picks the folder holding both data files: placesToLook puts the candidates in order, search
 * tries them in turn and stops at the first that holds both files, and choose joins the two,
 * writing to standard error when a named folder is passed over or when no folder holds the data.
 */
#include "app/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace datafolder {

bool holdsData(const QString& dir) {
    const QDir d(dir);
    return QFileInfo(d.filePath(QStringLiteral("class.lst"))).isFile() &&
           QFileInfo(d.filePath(QStringLiteral("velmora.vdb"))).isFile();
}

QStringList placesToLook(const QString& named, const QString& programDir,
                         const QString& userDir, const QString& systemDir) {
    QStringList places;
    if (!named.isEmpty()) {
        // Made absolute against the working directory, so a relative "data" given in /home/u is
        // tried, and reported, as /home/u/data.
        places << QDir(named).absolutePath();
    }
    places << programDir << userDir << systemDir;
    return places;
}

Search search(const QStringList& places) {
    Search result;
    for (const QString& place : places) {
        result.looked << place;
        if (holdsData(place)) {
            result.found = place;
            break;
        }
    }
    return result;
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("parvex"));
}

QString systemDataFolder() {
    return QStringLiteral(PARVEX_SYSTEM_DATA_DIR);
}

QString choose(const QString& named, const QString& programDir) {
    const QStringList places =
        placesToLook(named, programDir, userDataFolder(), systemDataFolder());
    const Search result = search(places);
    if (!result.found.isEmpty()) {
        // places.first() is the named folder here, since placesToLook puts it first; the warning
        // shows only when a folder was named and the search passed it by.
        if (!named.isEmpty() && result.found != places.first()) {
            std::fprintf(stderr, "parvex: %s holds no class.lst and velmora.vdb; using %s\n",
                         qPrintable(places.first()), qPrintable(result.found));
        }
        return result.found;
    }
    std::fputs("parvex: no folder holds class.lst and velmora.vdb; looked in:\n", stderr);
    for (const QString& place : result.looked) {
        std::fprintf(stderr, "  %s\n", qPrintable(QDir::toNativeSeparators(place)));
    }
    // This is the named folder when one was given, else the program's own folder.
    return places.first();
}

} // namespace datafolder
