#pragma once

#include <QApplication>

class MessageBoxes;

// The application object of the program: an error that a handler failed to catch ends
// that event's delivery with an error box of `boxes`, instead of unwinding through the
// event loop, and the program goes on with the next event. Handlers catch their own errors;
// this is the last guard behind them. `boxes` outlives the application object.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, MessageBoxes& boxes);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    MessageBoxes& boxes_;
};
