#pragma once

#include <QString>

// `path` with a "/" appended when it does not already end in one; "" gives "/".
QString AddTrailingSlash(const QString& path);

// The folder of the data files, ending in exactly one "/".
const QString& AppDir();
void setAppDir(const QString& dir);
