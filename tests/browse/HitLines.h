#pragma once

#include "browse/KeywordSearch.h"

#include <QStringList>

// "kind/model#id: caption" of each hit, a line each.
inline QStringList hitLines(const QList<KeywordHit>& hits) {
    QStringList out;
    for (const KeywordHit& hit : hits) {
        out << QStringLiteral("%1/%2#%3: %4")
                   .arg(hit.kind, hit.model)
                   .arg(hit.id)
                   .arg(hit.hitCaption);
    }
    return out;
}
