#include "main/SearchResultModel.h"

#include <limits>

SearchResultModel::SearchResultModel(QObject* parent) : QAbstractItemModel(parent) {}

QString SearchResultModel::searchingText() {
    return QStringLiteral("正在搜索，请稍等……");
}

QString SearchResultModel::noHitText() {
    return QStringLiteral("未检索到你要查询的产品！");
}

void SearchResultModel::Results::add(const QString& group, std::shared_ptr<const KindHits> hits) {
    if (hits == nullptr || hits->size() == 0) {
        return;
    }
    int at = FindGroupNode(group);
    if (at < 0) {
        at = int(groups_.size());
        groups_.append(Group{group, {}});
        groupAt_.insert(group, at);
    }
    hitCount_ += hits->size();
    groups_[at].kinds.append(std::move(hits));
}

int SearchResultModel::Results::FindGroupNode(const QString& text) const {
    return groupAt_.value(text, -1);
}

void SearchResultModel::showMessage(const QString& text) {
    if (holdsMessage() && !message_.isEmpty() && !text.isEmpty()) {
        // One message for another: the node stays, its text changes.
        if (text != message_) {
            message_ = text;
            emit dataChanged(index(0, 0), index(0, 0), {Qt::DisplayRole});
        }
        return;
    }
    beginResetModel();
    rowsByModel_.clear();
    results_ = Results();
    kinds_.clear();
    firstKind_.clear();
    message_ = text;
    endResetModel();
}

void SearchResultModel::showResults(Results results, bool noHitMessage) {
    beginResetModel();
    rowsByModel_.clear();
    results_ = std::move(results);
    kinds_.clear();
    firstKind_.clear();
    for (int g = 0; g < int(results_.groups_.size()); ++g) {
        firstKind_.append(int(kinds_.size()));
        for (int k = 0; k < int(results_.groups_[g].kinds.size()); ++k) {
            kinds_.append(KindAt{g, k});
        }
    }
    message_ = results_.isEmpty() && noHitMessage ? noHitText() : QString();
    endResetModel();
}

bool SearchResultModel::isProduct(const QModelIndex& index) {
    return index.isValid() && index.internalId() >= kKindParent;
}

qint64 SearchResultModel::productId(const QModelIndex& product) {
    return product.data(Qt::UserRole).toLongLong();
}

QString SearchResultModel::productKind(const QModelIndex& product) {
    return product.parent().data().toString();
}

const KindHits* SearchResultModel::hitsOf(const QModelIndex& kindIndex) const {
    const QList<std::shared_ptr<const KindHits>>& kinds =
        results_.groups_[int(kindIndex.internalId() - 1)].kinds;
    return kinds[kindIndex.row()].get();
}

QModelIndex SearchResultModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent)) {
        return {};
    }
    if (!parent.isValid()) {
        return createIndex(row, column, quintptr(0));
    }
    if (parent.internalId() == 0) {
        // A kind under the group at parent.row().
        return createIndex(row, column, quintptr(parent.row()) + 1);
    }
    // A product under a kind: the kind's number in kinds_.
    const int group = int(parent.internalId() - 1);
    return createIndex(row, column, kKindParent + quintptr(firstKind_[group] + parent.row()));
}

QModelIndex SearchResultModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == 0) {
        return {};
    }
    if (child.internalId() < kKindParent) {
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    const KindAt kind = kinds_[int(child.internalId() - kKindParent)];
    return createIndex(kind.row, 0, quintptr(kind.group) + 1);
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return holdsMessage() ? (message_.isEmpty() ? 0 : 1) : int(results_.groups_.size());
    }
    if (parent.column() != 0 || holdsMessage()) {
        return 0;
    }
    if (parent.internalId() == 0) {
        return int(results_.groups_[parent.row()].kinds.size());
    }
    if (parent.internalId() < kKindParent) {
        return int(std::min<qsizetype>(hitsOf(parent)->size(), std::numeric_limits<int>::max()));
    }
    return 0;
}

int SearchResultModel::columnCount(const QModelIndex& /*parent*/) const {
    return 1;
}

bool SearchResultModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    if (holdsMessage()) {
        return role == Qt::DisplayRole ? QVariant(message_) : QVariant();
    }
    const quintptr where = index.internalId();
    if (where == 0) {
        return role == Qt::DisplayRole ? QVariant(results_.groups_[index.row()].text) : QVariant();
    }
    if (where < kKindParent) {
        const KindHits* hits = hitsOf(index);
        if (role == Qt::DisplayRole) {
            return hits->kind();
        }
        if (role == Qt::ToolTipRole) {
            return QStringLiteral("%1 个产品").arg(hits->size());
        }
        return {};
    }
    const KindAt kind = kinds_[int(where - kKindParent)];
    const KindHits& hits = *results_.groups_[kind.group].kinds[kind.row];
    switch (role) {
    case Qt::DisplayRole:
        return hits.at(index.row()).model;
    case Qt::ToolTipRole:
        return productTip(hits, index.row());
    case Qt::UserRole:
        return hits.id(index.row());
    default:
        return {};
    }
}

QString SearchResultModel::productTip(const KindHits& hits, qsizetype row) const {
    const KeywordHit hit = hits.at(row);
    if (!twinTexts_) {
        return hit.hitCaption;
    }
    const QList<qint64> others = twinIds(hits, row, hit.model);
    const QString differences = others.isEmpty() ? QString() : twinTexts_(hits.kind(), hit.id, others);
    return differences.isEmpty() ? hit.hitCaption : hit.hitCaption + QLatin1Char('\n') + differences;
}

QList<qint64> SearchResultModel::twinIds(const KindHits& hits, qsizetype row,
                                         const QString& model) const {
    if (hits.size() > kMaxTwinHits) {
        return {};
    }
    auto grouped = rowsByModel_.find(&hits);
    if (grouped == rowsByModel_.end()) {
        QHash<QString, QList<qsizetype>> byModel;
        for (qsizetype i = 0; i < hits.size(); ++i) {
            byModel[hits.at(i).model].append(i);
        }
        grouped = rowsByModel_.insert(&hits, byModel);
    }
    QList<qint64> others;
    for (const qsizetype other : grouped->value(model)) {
        if (other != row) {
            others << hits.id(other);
        }
    }
    return others;
}

Qt::ItemFlags SearchResultModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    return holdsMessage() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
