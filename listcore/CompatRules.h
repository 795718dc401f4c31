#pragma once

#include "browse/CompatRule.h"
#include "listcore/ListContents.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A line that is no rule, with its number (from 1) and why.
struct CompatProblem {
    int line = 0;
    QString why;

    friend bool operator==(const CompatProblem&, const CompatProblem&) = default;
};

struct CompatRules {
    QList<CompatRule> rules;
    QList<CompatProblem> problems;
};

// The columns of a kind as stored (empty when the data has no such kind).
using KindColumnsOf = std::function<QStringList(const QString& kind)>;

// Reads the rules of a compat.lst text (GBK bytes). A line that is no rule, or names a kind
// or a column the data does not have, is a problem and no rule; the other lines are read.
// A kind or a column may hold dots ("2.5英寸硬盘.接口"): a side is read at the "." that parts
// a kind of the data from a column of it, and a side that reads so at two is a problem.
CompatRules parseCompatRules(const QByteArray& gbkText, const KindColumnsOf& columnsOf);

// The rules of the file at `path`: none when there is no such file. A file that exists but
// cannot be read is one problem (line 0).
CompatRules readCompatRules(const QString& path, const KindColumnsOf& columnsOf);

// The text for the user telling the problems: "compat.lst 第 N 行：why", one a line, the
// first ten of them, then how many more there are. A line is quoted to 40 characters.
QString compatProblemsText(const QList<CompatProblem>& problems);

// For each rule whose two kinds are both in the list and whose values disagree, in rule
// order: "处理器 接口类型 LGA 1166 与 主板 CPU插槽 LGA 1288 不一致". An item without the
// rule's column, or with an empty value there, decides nothing.
QStringList compatWarnings(const QList<CompatRule>& rules, const QList<ListItem>& items);
