#pragma once

#include <QObject>

#include <functional>

// Marks the time an event handler of the program runs. Handlers may let the event loop
// run (a busy state, a message box, a wait for a page), and other events then arrive
// inside them; work that must not start inside another handler (a page command) asks
// whether one is in progress and, if so, is run once the outermost handler has ended.
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

    // True while any handler scope is open.
    static bool active();
    // Runs `work` from the event loop once no handler scope is open (at once, queued, when
    // none is). Dropped when `context` is destroyed first.
    static void whenIdle(QObject* context, std::function<void()> work);
};
