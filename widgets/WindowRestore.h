#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

// Takes a window out of the maximised, minimised or full-screen state and runs work once
// the platform has confirmed the normal state (Qt's window-state change coming from the
// platform to the window's native window). A window must not be resized while the platform
// still holds it maximised: a Wayland compositor ends the program for a surface whose size
// does not match the maximised state it configured.
//
// A platform that never confirms (an X server without a window manager) is given
// `unconfirmedWaitMs`; then the work runs as if it had confirmed.
class WindowRestore : public QObject {
    Q_OBJECT
public:
    explicit WindowRestore(QWidget* window, int unconfirmedWaitMs = 400);

    // Runs `work` now when the window is in the normal state and no restore is pending;
    // otherwise asks for the normal state and runs `work` when it is confirmed, after
    // work queued before it.
    void thenRun(std::function<void()> work);

    bool pending() const { return !queued_.empty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runQueued();

    QPointer<QWidget> window_;
    QTimer unconfirmed_;
    std::vector<std::function<void()>> queued_;
};

// True where the platform places windows itself and ignores the program's moves (Wayland):
// the program then leaves positions to it.
bool platformPlacesWindows();
