#pragma once

#include <QString>

// The compatibility rules of a data set: the file "compat.lst" beside the data (GBK text like
// the category file), one rule a line:
//   处理器.接口类型 = 主板.CPU插槽        the two values must be the same text
//   主板.主板板型 in 机箱.适用主板          the left value must be one of the right value's
//                                          parts ("ATX/Micro ATX": parts split at "/")
// Kind and column names as stored in the data; blanks around names and the operator do not
// count. Empty lines and lines starting with "#" are no rules.
struct CompatRule {
    enum class Relation { Same, OneOf };
    QString leftKind;
    QString leftColumn;
    Relation relation = Relation::Same;
    QString rightKind;
    QString rightColumn;
    int line = 0;

    friend bool operator==(const CompatRule&, const CompatRule&) = default;
};

// Whether two values agree by `relation`: the same text, or `left` one of `right`'s parts
// split at "/" (blanks around a part do not count). Values are compared as given.
bool valuesAgree(CompatRule::Relation relation, const QString& left, const QString& right);
