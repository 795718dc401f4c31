#include "widgets/SplitterBar.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// The panel keeps room for its header and tool bar; the view above keeps some too.
constexpr int kLowest = 60;
constexpr int kRoomAbove = 80;

} // namespace

SplitterBar::SplitterBar(QWidget* panel, int height, QWidget* parent)
    : QWidget(parent), panel_(panel) {
    setFixedHeight(height);
    setCursor(Qt::SizeVerCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    pressY_ = int(event->globalPosition().y());
    pressHeight_ = panel_->height();
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const int wanted = pressHeight_ - (int(event->globalPosition().y()) - pressY_);
    const int room = parentWidget() ? parentWidget()->height() - kRoomAbove : wanted;
    panel_->setFixedHeight(std::clamp(wanted, kLowest, std::max(kLowest, room)));
}
