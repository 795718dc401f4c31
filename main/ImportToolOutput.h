#pragma once

#include <QString>

// A line that the catalogue import writes, as the import dialog shows it: its progress
// ("进度：已读 N 行，共约 M 行") apart from its messages.
struct ImportToolLine {
    bool isProgress = false;
    qint64 read = 0;
    qint64 toRead = 0;
};
ImportToolLine readImportToolLine(const QString& line);
