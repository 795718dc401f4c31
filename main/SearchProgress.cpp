#include "main/SearchProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Input from the user: keys, the mouse, touch, tablets, drags, the input method.
bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The events of typing: keys and the input method's text.
bool isTyping(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride || type == QEvent::InputMethod;
}

} // namespace

SearchProgress::SearchProgress(int kinds, int showAfterMs,
                               std::function<void(int searched, int kinds)> tell,
                               std::function<void()> stop, QPointer<QWidget> typingInto)
    : kinds_(kinds), showAfterMs_(showAfterMs), tell_(std::move(tell)), stop_(std::move(stop)),
      typingInto_(std::move(typingInto)) {
    clock_.start();
    qApp->installEventFilter(this);
}

SearchProgress::~SearchProgress() {
    qApp->removeEventFilter(this);
}

void SearchProgress::kindDone(int searched) {
    searched_ = searched;
    showCountWhenDue();
}

void SearchProgress::stillSearching() {
    showCountWhenDue();
}

void SearchProgress::showCountWhenDue() {
    if (clock_.elapsed() < showAfterMs_) {
        return;
    }
    tell_(searched_, kinds_);
}

bool SearchProgress::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop_();
        return true;
    }
    // Typing reaches the edit: the key sent to it, or to its window while it has the focus.
    if (isTyping(event->type()) && typingInto_ != nullptr &&
        (watched == typingInto_.data() ||
         (!watched->isWidgetType() && QApplication::focusWidget() == typingInto_.data()))) {
        return false;
    }
    if (isUserInput(event->type())) {
        return true;
    }
    // A window the user closes stays open until the search has ended.
    if (event->type() == QEvent::Close && event->spontaneous() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        event->ignore();
        return true;
    }
    return false;
}
