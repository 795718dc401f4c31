#pragma once

#include "tools/ImportProblem.h"

#include <QList>
#include <QString>
#include <QStringList>

// The groups of a catalogue source ("分类.txt"), written as the category file is: an
// entry a line, indented by one TAB (or space) per level; the entries without children
// are the product kinds. Blank lines are skipped.
struct GroupFile {
    struct Kind {
        QString name;
        int line = 0;
    };
    // The category file's lines: each entry indented by one TAB per level.
    QStringList categoryLines;
    QList<Kind> kinds;
    QList<ImportProblem> problems;
};

// Reads the text of a group file (already decoded). A line indented more than one level
// deeper than the line before it is a problem, and so is a kind named twice.
GroupFile parseGroupFile(const QString& text, const QString& fileName);

// The name of the group file in a source folder, and of the one group of a source
// without it.
inline const QString kGroupFileName = QStringLiteral("分类.txt");
inline const QString kDefaultGroup = QStringLiteral("产品");

// The lines of a category file that puts `kinds` under the one group "产品".
QStringList defaultCategoryLines(const QStringList& kinds);

// Splits a text into lines at CR LF, LF or CR alone.
QStringList splitLines(const QString& text);
