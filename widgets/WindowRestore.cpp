#include "widgets/WindowRestore.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

} // namespace

WindowRestore::WindowRestore(QWidget* window, int unconfirmedWaitMs)
    : QObject(window), window_(window) {
    unconfirmed_.setSingleShot(true);
    unconfirmed_.setInterval(unconfirmedWaitMs);
    connect(&unconfirmed_, &QTimer::timeout, this, &WindowRestore::runQueued);
}

void WindowRestore::thenRun(std::function<void()> work) {
    if (window_ == nullptr) {
        return;
    }
    const bool normal = (window_->windowState() & kNotNormal) == 0;
    if (normal && queued_.empty()) {
        work();
        return;
    }
    queued_.push_back(std::move(work));
    if (queued_.size() > 1) {
        return; // the restore asked for by the first of them is on its way
    }
    QWindow* native = window_->windowHandle();
    if (native == nullptr || !window_->isVisible()) {
        // Not on screen: there is no platform state to wait for.
        window_->setWindowState(window_->windowState() & ~kNotNormal);
        runQueued();
        return;
    }
    native->installEventFilter(this);
    window_->setWindowState(window_->windowState() & ~kNotNormal);
    unconfirmed_.start();
}

bool WindowRestore::eventFilter(QObject* watched, QEvent* event) {
    // The platform's answer comes as a spontaneous state change of the native window,
    // carrying the state the platform now holds (a late answer to an earlier request may
    // still say maximised: the wait goes on).
    if (event->type() == QEvent::WindowStateChange && event->spontaneous() &&
        (static_cast<QWindow*>(watched)->windowStates() & kNotNormal) == 0) {
        watched->removeEventFilter(this);
        unconfirmed_.stop();
        // Run after the window has taken the change in, not inside its delivery.
        QMetaObject::invokeMethod(this, &WindowRestore::runQueued, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowRestore::runQueued() {
    unconfirmed_.stop();
    if (window_ != nullptr && window_->windowHandle() != nullptr) {
        window_->windowHandle()->removeEventFilter(this);
    }
    std::vector<std::function<void()>> work = std::exchange(queued_, {});
    for (const std::function<void()>& step : work) {
        step();
    }
}

bool platformPlacesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
