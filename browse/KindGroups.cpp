#include "browse/KindGroups.h"

namespace {

void addEntries(const CategoryNode& node, const QString& parent, QHash<QString, QString>& groupOf) {
    // The first entry of a text decides; later ones leave it.
    if (!groupOf.contains(node.text)) {
        groupOf.insert(node.text, parent);
    }
    for (const CategoryNode& child : node.children) {
        addEntries(child, node.text, groupOf);
    }
}

} // namespace

KindGroups::KindGroups(const CategoryTree& tree) {
    for (const CategoryNode& node : tree.roots) {
        addEntries(node, QString(), groupOf_);
    }
}

QString KindGroups::FindKindGroup(const QString& kind) const {
    return groupOf_.value(kind);
}
