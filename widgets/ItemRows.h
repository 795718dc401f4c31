#pragma once

#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QWidget;

// The rows of the windows' trees and lists: tall enough for the Song face, whose metrics
// give lines too tight for its glyphs.
constexpr int kItemRowHeight = 17;

// A delegate whose rows are at least kItemRowHeight tall. (A delegate, not a style sheet:
// a style sheet would cut the tree off the window's font.)
class RoomyRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

void giveRowsRoom(QAbstractItemView* view);

// The style of a check list whose entries are kItemRowHeight tall.
QString roomyListStyle();

// Keeps the selection painted in the active colours when the widget loses the focus.
void keepSelectionVisible(QWidget* widget);
