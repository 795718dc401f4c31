#include "tools/GroupFile.h"

#include "tools/ImportTexts.h"

#include <QHash>

namespace {

struct Entry {
    QString text;
    int level;
    int line;
};

} // namespace

QStringList splitLines(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = normal.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

GroupFile parseGroupFile(const QString& text, const QString& fileName) {
    GroupFile result;
    QList<Entry> entries;
    const QStringList lines = splitLines(text);
    int previousLevel = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int number = int(i) + 1;
        if (line.trimmed().isEmpty()) {
            continue;
        }
        int indent = 0;
        while (indent < line.size() &&
               (line[indent] == QLatin1Char('\t') || line[indent] == QLatin1Char(' '))) {
            ++indent;
        }
        int level = indent;
        if (level > previousLevel + 1) {
            result.problems.append({importtext::linePlace(fileName, number), importtext::levelSkipped()});
            level = previousLevel + 1;
        }
        previousLevel = level;
        entries.append({line.mid(indent), level, number});
    }
    QHash<QString, int> seen;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        result.categoryLines << QString(e.level, QLatin1Char('\t')) + e.text;
        const bool leaf = i + 1 == entries.size() || entries[i + 1].level <= e.level;
        if (!leaf) {
            continue;
        }
        if (seen.contains(e.text)) {
            result.problems.append({importtext::linePlace(fileName, e.line),
                                    importtext::kindRepeatedInGroups(e.text, seen.value(e.text))});
            continue;
        }
        seen.insert(e.text, e.line);
        result.kinds.append({e.text, e.line});
    }
    return result;
}

QStringList defaultCategoryLines(const QStringList& kinds) {
    QStringList lines = {kDefaultGroup};
    for (const QString& kind : kinds) {
        lines << QStringLiteral("\t") + kind;
    }
    return lines;
}
