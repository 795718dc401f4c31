#pragma once

#include <QLabel>

class QTimer;

// A clickable text drawn as a link: underlined in the highlight colour, red under the
// mouse, and blinking in red while blinking is on. Tab reaches it (its focus drawn as a
// dotted frame), and Enter or Space click it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    // Blinking: the text turns red and back, twice a second, until it is turned off; off
    // leaves the text in its usual colour.
    void setBlinking(bool on);
    bool isBlinking() const;

    // A number the window keeps with the label for its own use (the select-all label of
    // the search centre keeps its state in it).
    int Tag = 0;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Shows the text red or in its usual colour.
    void showRed(bool red);

    QTimer* blink_ = nullptr;
};
