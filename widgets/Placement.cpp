/*
 * Builds box layouts that keep widgets at fixed offsets. downBy adds a top margin and a trailing
 * stretch, and placeAtBothEnds puts such a column at the left, a stretch between, and the last
 * widget at the right.
 */
#include "widgets/Placement.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QVBoxLayout* downBy(int top, QWidget* widget) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, top, 0, 0);
    column->setSpacing(0);
    column->addWidget(widget);
    column->addStretch(1);
    return column;
}

void placeAtBothEnds(QWidget* strip, QWidget* first, int left, int top, QWidget* last, int right,
                     Qt::Alignment lastAlignment) {
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(left, 0, right, 0);
    layout->setSpacing(0);
    layout->addLayout(downBy(top, first));
    layout->addStretch(1);
    layout->addWidget(last, 0, lastAlignment);
}
