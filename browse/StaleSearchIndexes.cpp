#include "browse/StaleSearchIndexes.h"

#include "browse/SearchIndexFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList removeStaleSearchIndexes(const QString& folder) {
    QStringList removed;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("search-*.idx")}, QDir::Files | QDir::NoSymLinks)) {
        const QString file = dir.filePath(name);
        const std::optional<QString> dataFile = indexedDataFile(file);
        if (dataFile && !QFileInfo::exists(*dataFile) && QFile::remove(file)) {
            removed << file;
        }
    }
    return removed;
}
