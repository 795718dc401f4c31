#include "listcore/CompatRules.h"

#include "platform/text/GbkCodec.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// A report names at most this many lines, each quoted to at most this many characters: a
// file that is no rules file at all must not make a box of thousands of lines.
constexpr int kMostProblemsTold = 10;
constexpr int kMostQuoted = 40;

QString quoted(const QString& line) {
    return line.size() <= kMostQuoted ? line : line.left(kMostQuoted) + QStringLiteral("…");
}

struct Side {
    QString kind;
    QString column;
};

// Why `side` is not in the data, or empty when it is.
QString missingFromData(const Side& side, const KindColumnsOf& columnsOf) {
    const QStringList columns = columnsOf(side.kind);
    if (columns.isEmpty()) {
        return QStringLiteral("数据中没有种类“%1”").arg(quoted(side.kind));
    }
    if (!columns.contains(side.column) || side.column == QLatin1String("id")) {
        return QStringLiteral("种类“%1”没有参数“%2”").arg(quoted(side.kind), quoted(side.column));
    }
    return QString();
}

// One side of a rule, "kind.column", read against the data: a kind or a column may hold
// dots ("2.5英寸硬盘.接口"), so each "." may part them, and the side is the split that names
// a kind of the data and a column of it. `why` tells a side that names none, or more than
// one; no side and no why: the text is no "kind.column" at all.
struct ResolvedSide {
    std::optional<Side> side;
    QString why;
};

ResolvedSide resolveSide(const QString& text, const KindColumnsOf& columnsOf) {
    if (text.contains(QLatin1Char('='))) {
        return {};
    }
    QList<Side> splits;
    QList<Side> named;
    for (qsizetype dot = text.indexOf(QLatin1Char('.')); dot >= 0;
         dot = text.indexOf(QLatin1Char('.'), dot + 1)) {
        Side side{text.left(dot).trimmed(), text.mid(dot + 1).trimmed()};
        // A name holding a NUL names nothing of the data (and would reach the database cut
        // short).
        if (side.kind.isEmpty() || side.column.isEmpty() || side.kind.contains(QChar(0)) ||
            side.column.contains(QChar(0))) {
            continue;
        }
        splits << side;
        if (missingFromData(side, columnsOf).isEmpty()) {
            named << side;
        }
    }
    if (named.size() == 1) {
        return {named.first(), QString()};
    }
    if (named.size() > 1) {
        return {std::nullopt, QStringLiteral("“%1”可指 %2 种不同的种类与参数")
                                  .arg(quoted(text.trimmed()))
                                  .arg(named.size())};
    }
    if (splits.isEmpty()) {
        return {};
    }
    // Named by none: told for the first split whose kind the data has; else for the last,
    // whose kind is the longest (columns seldom hold dots).
    for (const Side& side : splits) {
        if (!columnsOf(side.kind).isEmpty()) {
            return {std::nullopt, missingFromData(side, columnsOf)};
        }
    }
    return {std::nullopt, missingFromData(splits.last(), columnsOf)};
}

const ListItem* itemOfKind(const QList<ListItem>& items, const QString& kind) {
    for (const ListItem& item : items) {
        if (item.kind == kind) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

CompatRules parseCompatRules(const QByteArray& gbkText, const KindColumnsOf& columnsOf) {
    // "left = right" or "left in right"; "in" stands between blanks.
    static const QRegularExpression pattern(
        QStringLiteral("^(.+?)(?:\\s*(=)\\s*|\\s+(in)\\s+)(.+)$"));
    CompatRules out;
    const QStringList lines =
        gbk::decode(gbkText).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QRegularExpressionMatch match = pattern.match(line);
        const ResolvedSide left =
            match.hasMatch() ? resolveSide(match.captured(1), columnsOf) : ResolvedSide{};
        const ResolvedSide right =
            match.hasMatch() ? resolveSide(match.captured(4), columnsOf) : ResolvedSide{};
        const bool readable =
            (left.side || !left.why.isEmpty()) && (right.side || !right.why.isEmpty());
        if (!readable) {
            out.problems.append({n + 1, QStringLiteral("无法识别的规则“%1”").arg(quoted(line))});
            continue;
        }
        if (!left.side || !right.side) {
            out.problems.append({n + 1, left.side ? right.why : left.why});
            continue;
        }
        out.rules.append(
            {left.side->kind, left.side->column,
             match.captured(3).isEmpty() ? CompatRule::Relation::Same : CompatRule::Relation::OneOf,
             right.side->kind, right.side->column, n + 1});
    }
    return out;
}

CompatRules readCompatRules(const QString& path, const KindColumnsOf& columnsOf) {
    QFile file(path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, {{0, QStringLiteral("无法读取：%1").arg(file.errorString())}}};
    }
    return parseCompatRules(file.readAll(), columnsOf);
}

QString compatProblemsText(const QList<CompatProblem>& problems) {
    QStringList lines;
    for (const CompatProblem& problem : problems.mid(0, kMostProblemsTold)) {
        lines << (problem.line > 0
                      ? QStringLiteral("compat.lst 第 %1 行：%2").arg(problem.line).arg(problem.why)
                      : QStringLiteral("compat.lst %1").arg(problem.why));
    }
    if (problems.size() > kMostProblemsTold) {
        lines << QStringLiteral("……另有 %1 行无法使用").arg(problems.size() - kMostProblemsTold);
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList compatWarnings(const QList<CompatRule>& rules, const QList<ListItem>& items) {
    QStringList warnings;
    for (const CompatRule& rule : rules) {
        const ListItem* left = itemOfKind(items, rule.leftKind);
        const ListItem* right = itemOfKind(items, rule.rightKind);
        if (left == nullptr || right == nullptr) {
            continue;
        }
        const QString leftValue = left->values.value(rule.leftColumn).trimmed();
        const QString rightValue = right->values.value(rule.rightColumn).trimmed();
        if (leftValue.isEmpty() || rightValue.isEmpty() ||
            valuesAgree(rule.relation, leftValue, rightValue)) {
            continue;
        }
        warnings << QStringLiteral("%1 %2 %3 与 %4 %5 %6 不一致")
                        .arg(rule.leftKind, rule.leftColumn, leftValue, rule.rightKind,
                             rule.rightColumn, rightValue);
    }
    return warnings;
}
