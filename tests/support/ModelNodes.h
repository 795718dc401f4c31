#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>
#include <QString>
#include <QStringList>

// The nodes of a tree model, for tests of tree views: every node in depth-first order, the
// first node with a text, and the tree written out a line a node.
namespace modelnodes {

inline void collect(const QAbstractItemModel& model, const QModelIndex& parent,
                    QList<QModelIndex>& out) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        out << node;
        collect(model, node, out);
    }
}

inline QList<QModelIndex> all(const QAbstractItemModel& model) {
    QList<QModelIndex> out;
    collect(model, QModelIndex(), out);
    return out;
}

// The first node whose text is `text`; invalid when there is none.
inline QModelIndex find(const QAbstractItemModel& model, const QString& text) {
    for (const QModelIndex& node : all(model)) {
        if (node.data().toString() == text) {
            return node;
        }
    }
    return {};
}

inline int depth(QModelIndex node) {
    int d = 0;
    for (node = node.parent(); node.isValid(); node = node.parent()) {
        ++d;
    }
    return d;
}

// A line a node, indented by two blanks a level.
inline QStringList lines(const QAbstractItemModel& model) {
    QStringList out;
    for (const QModelIndex& node : all(model)) {
        out << QString(2 * depth(node), QLatin1Char(' ')) + node.data().toString();
    }
    return out;
}

} // namespace modelnodes
