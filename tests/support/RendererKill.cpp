/*
 * Kills a view's renderer by its pid with SIGKILL; killRenderer then polls through waitFor until a
 * new renderer pid appears and the document reports readyState 4.
 */
#include "tests/support/RendererKill.h"

#include "platform/view/HtmlView.h"
#include "tests/support/WaitFor.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include <csignal>
#include <sys/types.h>

namespace {

qint64 rendererPid(HtmlView& view) {
    return view.engineView()->page()->renderProcessPid();
}

} // namespace

bool killRendererNow(HtmlView& view) {
    const qint64 pid = rendererPid(view);
    // A pid of 0 or below means the view has no renderer, and kill is not attempted.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

bool killRenderer(HtmlView& view) {
    const qint64 pid = rendererPid(view);
    if (!killRendererNow(view)) {
        return false;
    }
    return waitFor([&] {
        const qint64 now = rendererPid(view);
        // A different pid is required, so the old process's value cannot pass before the engine
        // notices its end.
        return now > 0 && now != pid && view.readyState() == 4;
    });
}
