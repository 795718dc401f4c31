#include "platform/view/CommandQueue.h"

#include "platform/view/DocumentLoads.h"
#include "platform/view/HtmlViewEngine.h"
#include "platform/view/JsLiteral.h"
#include "platform/view/PageChars.h"
#include "platform/view/ViewPage.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

// Every command a view receives and how it went ("parvex.view.commands.debug=true" in
// QT_LOGGING_RULES): for finding out where a choice went.
Q_LOGGING_CATEGORY(lcCommands, "parvex.view.commands", QtWarningMsg)

namespace htmlview {

CommandQueue::CommandQueue(ViewPage& page, DocumentLoads& loads) : page_(page), loads_(loads) {}

void CommandQueue::setNavigationHandler(NavigationHandler handler) {
    navigationHandler_ = std::move(handler);
}

void CommandQueue::setCommandState(const QString& body) {
    page_.setDocumentScript(
        "parvex-state", kCallsWorld,
        QStringLiteral("Object.defineProperty(window,'__pvxState',{value:function(){") + body +
            QStringLiteral("\n},configurable:true,writable:true,enumerable:false});"));
}

bool CommandQueue::onNavigation(const QUrl& url, QWebEnginePage::NavigationType type,
                                bool isMainFrame) {
    if (approvals_ > 0 && isMainFrame && type != QWebEnginePage::NavigationTypeTyped) {
        --approvals_;
        return isLoadable(url);
    }
    switch (type) {
    case QWebEnginePage::NavigationTypeTyped: // the program's own loads
    case QWebEnginePage::NavigationTypeReload:
        return isLoadable(url);
    case QWebEnginePage::NavigationTypeRedirect:
        // A server's redirect of a web load the program started; a client redirect
        // (meta refresh, a script assigning location while the page loads) is the
        // page's own navigation.
        if (loads_.webLoadPending() && isLoadable(url))
            return true;
        break;
    default:
        if (!isMainFrame && isLoadable(url))
            return true; // a frame's own content
        break;
    }
    // A navigation the page started that escaped the page runtime (for example a
    // script of the page assigning location): the address is only known as the
    // engine's QUrl. Decide nothing here (no event loop may run inside this call):
    // cancel, and let the handler decide from the event loop.
    // It joins the commands of the document's queue, so that it comes with the page's
    // state and in its place among them; a document without the command runtime (not one
    // of the program's) has no state to give, and its report is handled as it is.
    Report report;
    report.address = HtmlView::canonicalAddress(url.toString());
    report.url = url;
    report.fromPage = false;
    report.document = loads_.lastUrl(); // the engine does not say which document asked
    const QVariantList queued{report.address,
                              0,          // no form
                              false,      // no post
                              QVariant(), // no query
                              loads_.lastUrl().toString(),
                              url.toString(QUrl::FullyEncoded)};
    QPointer<CommandQueue> alive(this);
    page_.page()->runJavaScript(
        QStringLiteral("window.__pvxCommands&&window.__pvxCommands.doc===document?"
                       "(window.__pvxCommands.enqueue(%1),1):0")
            .arg(jslit::array(pagechars::toPage(QVariant(queued)).toList())),
        kCallsWorld, [alive, report](const QVariant& taken) {
            if (alive && taken.toInt() != 1)
                alive->enqueue(report);
        });
    return false;
}

void CommandQueue::onCommand(const QVariantList& command) {
    const QVariantList data = pagechars::fromPage(QVariant(command)).toList();
    if (data.size() < 9)
        return;
    Report report;
    const QString engineAddress = data.at(5).toString();
    report.fromPage = engineAddress.isEmpty();
    if (report.fromPage) {
        report.address = HtmlView::canonicalAddress(data.at(0).toString());
        if (data.at(3).typeId() == QMetaType::QString)
            report.address += QLatin1Char('?') + data.at(3).toString();
    } else {
        report.address = data.at(0).toString();
        report.url = QUrl(engineAddress, QUrl::StrictMode);
    }
    report.formKey = data.at(1).toInt();
    report.post = data.at(2).toBool();
    report.document = QUrl(data.at(4).toString());
    report.token = data.at(6).toString();
    report.number = data.at(7).toInt();
    report.state = data.at(8);
    qCDebug(lcCommands).noquote() << "received" << report.number << report.address
                                  << QString::fromUtf8(QJsonDocument::fromVariant(report.state)
                                                           .toJson(QJsonDocument::Compact))
                                         .left(300);
    enqueue(std::move(report));
}

void CommandQueue::commandDone(const Report& report) {
    if (report.number <= 0)
        return;
    page_.page()->runJavaScript(
        QStringLiteral("window.__pvxCommands&&window.__pvxCommands.done(%1,%2)")
            .arg(jslit::string(report.token))
            .arg(report.number),
        kCallsWorld);
}

void CommandQueue::enqueue(Report report) {
    reports_.append(std::move(report));
    queueDispatch();
}

void CommandQueue::queueDispatch() {
    if (dispatchQueued_)
        return;
    dispatchQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            dispatchQueued_ = false;
            dispatch();
        },
        Qt::QueuedConnection);
}

void CommandQueue::dispatch() {
    if (dispatching_)
        return;
    // The handler may delete the view, and this queue with it.
    QPointer<CommandQueue> alive(this);
    dispatching_ = true;
    while (!reports_.isEmpty()) {
        const Report report = reports_.takeFirst();
        // A report of a document the view no longer shows (or is about to replace) is
        // dropped: its command would act on another page than the one that issued it.
        if (!sameUrl(report.document, loads_.lastUrl())) {
            qCDebug(lcCommands).noquote() << "dropped" << report.number << report.address << "of"
                                          << report.document.toString();
            continue;
        }
        qCDebug(lcCommands).noquote() << "handling" << report.number << report.address;
        bool cancel = false;
        if (navigationHandler_) {
            const NavigationHandler handler = navigationHandler_;
            try {
                handler(report.address, report.state, cancel);
            } catch (const std::exception& e) {
                qWarning("HtmlView: the navigation handler failed (%s); navigation cancelled",
                         e.what());
                cancel = true;
            } catch (...) {
                qWarning("HtmlView: the navigation handler failed; navigation cancelled");
                cancel = true;
            }
            if (!alive)
                return;
        }
        if (!cancel)
            carryOut(report);
        commandDone(report);
    }
    dispatching_ = false;
}

void CommandQueue::carryOut(const Report& report) {
    const QUrl url = report.fromPage ? QUrl(report.address) : report.url;
    if (!isLoadable(url))
        return;
    if (report.fromPage && report.formKey > 0 && report.post) {
        ++approvals_;
        QTimer::singleShot(5000, this, [this] { approvals_ = 0; });
        page_.page()->runJavaScript(
            QStringLiteral("window.__pvxPage&&window.__pvxPage.resubmit(%1)").arg(report.formKey),
            QWebEngineScript::MainWorld);
        return;
    }
    loads_.startLoad(url, url.scheme() == QLatin1String(kScheme));
}

} // namespace htmlview
