#pragma once

#include <QWidget>

// A bar a few pixels high above a panel at the bottom of a window: dragging it up or down
// makes the panel taller or lower.
class SplitterBar : public QWidget {
    Q_OBJECT
public:
    SplitterBar(QWidget* panel, int height, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* panel_;
    int pressY_ = 0;
    int pressHeight_ = 0;
};
