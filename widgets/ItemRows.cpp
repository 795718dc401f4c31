/*
 * Gives item views rows of at least kItemRowHeight pixels, and keeps a widget's selection colours
 * the same when it loses focus.
 */
#include "widgets/ItemRows.h"

#include <QAbstractItemView>

#include <algorithm>

QSize RoomyRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), kItemRowHeight));
    return size;
}

void giveRowsRoom(QAbstractItemView* view) {
    // The view is the delegate's parent, so it owns and deletes it.
    view->setItemDelegate(new RoomyRows(view));
}

QString roomyListStyle() {
    return QStringLiteral("QListWidget::item { height: %1px; }").arg(kItemRowHeight);
}

void keepSelectionVisible(QWidget* widget) {
    QPalette p = widget->palette();
    // Otherwise an unfocused widget shows the palette's inactive highlight colours.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    widget->setPalette(p);
}
