#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

const char* const kRedProperty = "blinkRed";
constexpr int kBlinkMs = 500;

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), blink_(new QTimer(this)) {
    // A style sheet rather than a palette: the window's style sheets would override a
    // palette set here. The blink's red phase is a property the sheet looks at.
    const QString highlight =
        QApplication::palette().color(QPalette::Active, QPalette::Highlight).name();
    setStyleSheet(QStringLiteral("QLabel { color: %1; padding-bottom: 1px; }"
                                 "QLabel:hover { color: red; }"
                                 "QLabel[%2=\"true\"] { color: red; }")
                      .arg(highlight, QLatin1String(kRedProperty)));
    // The style sheet gives the label a frame, and a framed label indents its text by half
    // an "x"; the underline drawn below starts at the text's own left edge, so no indent.
    setIndent(0);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    adjustSize();
    blink_->setInterval(kBlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] { showRed(!property(kRedProperty).toBool()); });
}

void LinkLabel::setBlinking(bool on) {
    if (on == blink_->isActive()) {
        return;
    }
    if (on) {
        showRed(true);
        blink_->start();
    } else {
        blink_->stop();
        showRed(false);
    }
}

bool LinkLabel::isBlinking() const {
    return blink_->isActive();
}

void LinkLabel::showRed(bool red) {
    setProperty(kRedProperty, red);
    // The style sheet reads the property when the label is polished again.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The underline is drawn here: the bitmap faces used for Chinese at this size carry no
    // underline of their own.
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QRect textRect =
        style()->itemTextRect(fontMetrics(), contentsRect(), int(alignment()), true, text());
    const int y = qMin(textRect.bottom(), height() - 1);
    p.drawLine(textRect.left(), y, textRect.right(), y);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
         event->key() == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}
