/*
 * Keeps the data folder in one function-local static string, which setAppDir overwrites and AppDir
 * returns by reference.
 */
#include "main/AppDir.h"

namespace {
QString& appDirStorage() {
    static QString dir;
    return dir;
}
} // namespace

QString AddTrailingSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

const QString& AppDir() {
    return appDirStorage();
}

void setAppDir(const QString& dir) {
    appDirStorage() = dir;
}
