/*
 * One counter of open scopes and one list of deferred work are shared by every HandlerScope.
 * whenIdle adds work to the list while the count is above zero. The destructor of the outermost
 * scope hands all of that work to the event loop.
 */
#include "platform/view/HandlerScope.h"

#include <QList>
#include <QPointer>

namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};

int depth = 0;
QList<Waiting>& waiting() {
    static QList<Waiting> list;
    return list;
}

void runQueued(QObject* context, std::function<void()> work) {
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace

HandlerScope::HandlerScope() {
    ++depth;
}

HandlerScope::~HandlerScope() {
    if (--depth > 0)
        return;
    // Queued, not run here: the handler that ends is still on the stack.
    const QList<Waiting> ready = std::exchange(waiting(), {});
    for (const Waiting& w : ready) {
        // Work whose context was destroyed while it waited is dropped here.
        if (w.context)
            runQueued(w.context, w.work);
    }
}

bool HandlerScope::active() {
    return depth > 0;
}

void HandlerScope::whenIdle(QObject* context, std::function<void()> work) {
    if (depth > 0) {
        waiting().append({context, std::move(work)});
        return;
    }
    runQueued(context, std::move(work));
}
