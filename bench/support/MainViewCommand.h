#pragma once

#include "main/PageCommands.h"
#include "main/params_Unit.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QVariantList>

#include <stdexcept>

// Runs `trigger` in the main view's page (a script that makes the page send a command, as
// the user's choice or click does) and returns once the window has handled the command:
// the page's runtime, the channel and the handler are all measured. Throws after 60 s.
inline void runMainViewCommand(Tfrm_ts& window, const QString& trigger,
                               const QVariantList& arguments = {}) {
    PageCommands* commands = part<PageCommands>(window, "pageCommands");
    bool handled = false;
    const QMetaObject::Connection done = QObject::connect(
        commands, &PageCommands::navigationHandled, [&handled] { handled = true; });
    pagesync::evaluate(*control<HtmlView>(window, "WB"), trigger, arguments);
    const QDeadlineTimer deadline(60000);
    while (!handled && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QObject::disconnect(done);
    if (!handled) {
        throw std::runtime_error("the main view's command was not handled in 60 s");
    }
}

// The drop-down `id` of the main view's page set to `value`, as the user chooses it.
inline QString chooseScript() {
    return QStringLiteral("var s = document.getElementById(arguments[0]);"
                          "s.value = arguments[1];"
                          "s.dispatchEvent(new Event('change'));");
}

// The filter page's button "显示全部产品" clicked.
inline QString showAllProductsScript() {
    return QStringLiteral("document.querySelector('input[value=\"显示全部产品\"]').click();");
}
