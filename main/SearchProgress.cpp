#include "main/SearchProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidgetItem>
#include <QWidget>

namespace {

int showAfterMs = 500;
int everyMs = 40;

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

} // namespace

SearchProgress::SearchProgress(ParamDb& db, QTreeWidgetItem* progressNode, int kinds)
    : node_(progressNode), kinds_(kinds), statements_(db, [this] { return tick(); }) {
    clock_.start();
    qApp->installEventFilter(this);
}

SearchProgress::~SearchProgress() {
    qApp->removeEventFilter(this);
}

void SearchProgress::setTimings(int showAfter, int every) {
    showAfterMs = showAfter;
    everyMs = every;
}

void SearchProgress::kindDone(int searched) {
    searched_ = searched;
    if (shown_) {
        showCount();
    }
    tick();
}

bool SearchProgress::tick() {
    if (stop_) {
        return false;
    }
    const qint64 now = clock_.elapsed();
    if (now >= showAfterMs && (!shown_ || now - lastPaint_ >= everyMs)) {
        if (!shown_) {
            shown_ = true;
            showCount();
        }
        lastPaint_ = now;
        // All events, input included: the input is dropped here as it comes, so nothing
        // waits in the queue behind the search (the browser engine included).
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return !stop_;
}

void SearchProgress::showCount() {
    // Short enough for the narrow panel.
    node_->setText(0, QStringLiteral("正在搜索 %1/%2 类，按 Esc 停止")
                          .arg(QString::number(searched_), QString::number(kinds_)));
}

bool SearchProgress::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        stop_ = true;
        return true;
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
