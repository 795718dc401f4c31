#include "browse/CompatRule.h"

#include <QStringList>

bool valuesAgree(CompatRule::Relation relation, const QString& left, const QString& right) {
    if (relation == CompatRule::Relation::Same) {
        return left == right;
    }
    for (const QString& part : right.split(QLatin1Char('/'))) {
        if (part.trimmed() == left) {
            return true;
        }
    }
    return false;
}
