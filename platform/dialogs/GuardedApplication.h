#pragma once

#include <QApplication>

// The application object of the program: an error that a handler failed to catch ends
// that event's delivery with the error box, instead of unwinding through the event loop,
// and the program goes on with the next event. Handlers catch their own errors; this is
// the last guard behind them.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
