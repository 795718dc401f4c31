#include "browse/KindGroups.h"

#include <QTreeWidget>

namespace {

void addEntries(const QTreeWidgetItem* item, QHash<QString, QString>& groupOf) {
    // The first entry of a text decides; later ones leave it.
    if (!groupOf.contains(item->text(0))) {
        groupOf.insert(item->text(0),
                       item->parent() != nullptr ? item->parent()->text(0) : QString());
    }
    for (int i = 0; i < item->childCount(); ++i) {
        addEntries(item->child(i), groupOf);
    }
}

} // namespace

KindGroups::KindGroups(const QTreeWidget* tree) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        addEntries(tree->topLevelItem(i), groupOf_);
    }
}

QString KindGroups::FindKindGroup(const QString& kind) const {
    return groupOf_.value(kind);
}
