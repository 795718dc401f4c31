#include "widgets/Placement.h"

#include <QVBoxLayout>

QVBoxLayout* downBy(int top, QWidget* widget) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, top, 0, 0);
    column->setSpacing(0);
    column->addWidget(widget);
    column->addStretch(1);
    return column;
}
