/*
 * Parses one line of the import's output: a progress line gives its read and estimated total
 * counts, any other line a default, non-progress result.
 */
#include "main/ImportToolOutput.h"

#include <QRegularExpression>

ImportToolLine readImportToolLine(const QString& line) {
    static const QRegularExpression progress(QStringLiteral("^进度：已读 (\\d+) 行，共约 (\\d+) 行$"));
    const QRegularExpressionMatch match = progress.match(line);
    if (!match.hasMatch()) {
        // Any line that is not exactly the progress format, including an empty one, comes back
        // with isProgress false and both counts zero.
        return {};
    }
    return {true, match.captured(1).toLongLong(), match.captured(2).toLongLong()};
}
