#pragma once

#include "browse/CategoryFile.h"

#include <QHash>
#include <QString>

// The category of each product kind, as the category tree gives it: the text of the
// parent of the first entry (in tree order: each top-level entry followed by its
// descendants, depth first) whose text is the kind's. Read from the tree once, so that a
// search does not walk the tree for every kind.
class KindGroups {
public:
    explicit KindGroups(const CategoryTree& tree);

    // The group text of `kind`; empty when no entry has that text or the first one is a
    // top-level entry.
    QString FindKindGroup(const QString& kind) const;

private:
    QHash<QString, QString> groupOf_;
};
