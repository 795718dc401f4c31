#pragma once

#include <QString>

// `path` with a "/" appended when it does not already end in one; "" gives "/".
QString AddTrailingSlash(const QString& path);
