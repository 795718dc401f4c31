#pragma once

#include "browse/KindHits.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// The search result tree of the search centre, as a model for a tree view: group nodes
// (a kind's category) at the root, kind nodes under them, product nodes (a product's
// model) under those, or else a single message node. Product nodes are no objects of
// their own: a row of a kind is its hit, whose texts are made when the view asks for them,
// so that a tree of a million hits costs little more than its hits.
//
// A product node's text is the model, its tooltip the caption and value of the column
// holding the keyword (and, when other hits of its kind share its model, the values that
// tell it from them), and its data (Qt::UserRole) the product's id. A kind node's tooltip
// gives its number of hits.
class SearchResultModel : public QAbstractItemModel {
public:
    explicit SearchResultModel(QObject* parent = nullptr);

    // The message nodes.
    static QString searchingText(); // "正在搜索，请稍等……"
    static QString noHitText();     // "未检索到你要查询的产品！"

    // The results of one search, gathered while it runs and shown at its end, so that the
    // tree is drawn once.
    class Results {
    public:
        // Adds the kind node of `hits` under the group node `group` (made when there is
        // none yet); kinds without hits add nothing.
        void add(const QString& group, std::shared_ptr<const KindHits> hits);
        bool isEmpty() const { return groups_.isEmpty(); }
        qsizetype hitCount() const { return hitCount_; }

        // The group node with `text`: its position, -1 when there is none.
        int FindGroupNode(const QString& text) const;

    private:
        friend class SearchResultModel;
        struct Group {
            QString text;
            QList<std::shared_ptr<const KindHits>> kinds;
        };
        QList<Group> groups_;
        QHash<QString, int> groupAt_;
        qsizetype hitCount_ = 0;
    };

    // The values that tell the product `id` of `kind` from the products `others` of the same
    // model, one "caption：value" a line (TwinTexts is asked only when a tooltip is).
    using TwinTexts =
        std::function<QString(const QString& kind, qint64 id, const QList<qint64>& others)>;
    void setTwinTexts(TwinTexts texts) { twinTexts_ = std::move(texts); }

    // Replaces the nodes by a single message node, which cannot be selected.
    void showMessage(const QString& text);
    // Replaces the nodes by the results. Without results the tree holds the no-hit
    // message, or nothing when `noHitMessage` is false.
    void showResults(Results results, bool noHitMessage = true);

    // True when the tree holds one of the message nodes (or nothing).
    bool holdsMessage() const { return results_.groups_.isEmpty(); }
    // The number of product nodes.
    qsizetype hitCount() const { return results_.hitCount(); }

    // What a node is.
    static bool isProduct(const QModelIndex& index);
    // The product's id and its kind (the text of its parent).
    static qint64 productId(const QModelIndex& product);
    static QString productKind(const QModelIndex& product);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Where a node's parent is: the root (0), a group (1 + group) or a kind
    // (kKindParent + its number in kinds_).
    static constexpr quintptr kKindParent = quintptr(1) << 31;
    struct KindAt {
        int group;
        int row;
    };

    const KindHits* hitsOf(const QModelIndex& kindIndex) const;
    // The product node's tooltip.
    QString productTip(const KindHits& hits, qsizetype row) const;
    // The ids of the other hits of `hits` with the model `model` of hit `row`. A kind's hits are
    // grouped by model once, when a tooltip first asks; kinds of more than kMaxTwinHits hits
    // are not.
    QList<qint64> twinIds(const KindHits& hits, qsizetype row, const QString& model) const;
    static constexpr qsizetype kMaxTwinHits = 20000;

    QString message_;
    Results results_;
    QList<KindAt> kinds_; // every kind node, in group order
    QList<int> firstKind_; // per group: the number of its first kind in kinds_
    TwinTexts twinTexts_;
    // Per kind shown: its hits' rows by model (made when first asked for).
    mutable QHash<const KindHits*, QHash<QString, QList<qsizetype>>> rowsByModel_;
};
