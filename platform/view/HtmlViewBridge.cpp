#include "platform/view/HtmlViewImpl.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/JsLiteral.h"
#include "platform/view/PageChars.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>

using namespace htmlview;

// Every command a view receives and how it went ("parvex.view.commands.debug=true" in
// QT_LOGGING_RULES): for finding out where a choice went.
Q_LOGGING_CATEGORY(lcCommands, "parvex.view.commands", QtWarningMsg)

namespace {

// Prefix of the page's messages of its load states (HtmlViewRuntime.js).
const QString kStatePrefix = QStringLiteral("\u0001parvex-state\u0001");

} // namespace

// Names and values reach the page as literal arguments, never as script text; with the
// characters a page cannot hold carried as their stand-ins (PageChars.h). A document that
// lacks the program's calls (a new one, or one that replaced them) gets them first, in the
// same script: every call runs in the order posted, none is sent again behind others.
QString htmlview::callScript(const QString& function, const QVariantList& args) {
    return QStringLiteral("(function(){if(!(window.__pvx&&window.__pvx.doc===document)){") +
           callsSource() + QStringLiteral("}return window.__pvx.call(") +
           jslit::string(function) + QLatin1Char(',') +
           jslit::array(pagechars::toPage(QVariant(args)).toList()) + QStringLiteral(");})()");
}

void HtmlView::Impl::post(const QString& function, const QVariantList& args) {
    postAnswered(function, args, nullptr);
}

void HtmlView::Impl::startLoad(const QUrl& url, bool own) {
    releasePosts(false);
    ++loadSerial;
    everLoaded = true;
    loadPending = true;
    pendingInteractive = false;
    pendingOwn = own;
    pendingUrl = url;
    lastUrl = url;
    page->load(url);
}

void HtmlView::Impl::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    // The load that a renderer's end broke reports nothing here: its page was replaced.
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !loadPending)
        return;
    const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    // A navigation the view rejected also ends in a failed load: only the end of the
    // program's own load counts (or, for a web address, any load that succeeded, as a
    // server may redirect).
    if (!sameUrl(info.url(), pendingUrl) && (pendingOwn || !succeeded))
        return;
    if (!succeeded) {
        finishLoad(false);
        return;
    }
    // The engine reports the end of loading for the page as a whole, under the address of
    // the latest load: a load started while the one before it was still ending is reported
    // as done when that one ends, before its own document is even parsed. The document
    // itself says whether it is the pending one and complete; until then its runtime's
    // word (onPageState) is awaited.
    const quint64 load = loadSerial;
    QPointer<HtmlView> alive(q);
    page->runJavaScript(
        QStringLiteral("[document.URL, document.readyState]"), kCallsWorld,
        [this, alive, load](const QVariant& answer) {
            if (!alive || destroying || !loadPending || load != loadSerial)
                return;
            const QVariantList document = answer.toList();
            if (document.value(1).toString() != QLatin1String("complete"))
                return;
            if (pendingOwn && !sameUrl(QUrl(document.value(0).toString()), pendingUrl))
                return;
            finishLoad(true);
        });
}

void HtmlView::Impl::onPageState(const QString& text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (!loadPending || space < 0 || !sameUrl(QUrl(text.mid(space + 1)), pendingUrl))
        return;
    if (text.left(space) == QLatin1String("3")) {
        pendingInteractive = true;
    } else {
        finishLoad(true);
    }
}

void HtmlView::Impl::finishLoad(bool succeeded) {
    loadPending = false;
    pendingInteractive = false;
    if (succeeded)
        recoveries = 0;
    if (pendingOwn && succeeded)
        handler->keepOnly(pendingUrl.path());
    releasePosts(succeeded);
    if (pendingOwn && succeeded)
        emit q->documentLoaded();
}

void HtmlView::Impl::onRenderProcessTerminated() {
    if (destroying)
        return;
    ++crashCount;
    answerAwaitedOnRendererEnd();
    replacePage();
    QMetaObject::invokeMethod(q, &HtmlView::rendererEnded, Qt::QueuedConnection);
    if (recoveries >= 3) {
        qWarning("HtmlView: the page's renderer process keeps ending; the view stays empty");
        loadPending = false;
        return;
    }
    ++recoveries;
    // Show the last document again (the store still holds it), or an empty page.
    const QUrl url = everLoaded ? lastUrl : QUrl(QStringLiteral("about:blank"));
    if (everLoaded) {
        ++loadSerial;
        loadPending = true;
        pendingInteractive = false;
        pendingOwn = url.scheme() == QLatin1String(kScheme);
        pendingUrl = url;
    }
    QTimer::singleShot(0, q, [this, url] {
        // Not when the program has given the view another document since.
        if (lastUrl == url || !everLoaded)
            page->load(url);
    });
}

bool HtmlView::Impl::onNavigation(const QUrl& url, QWebEnginePage::NavigationType type,
                                  bool isMainFrame) {
    if (approvals > 0 && isMainFrame && type != QWebEnginePage::NavigationTypeTyped) {
        --approvals;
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
        if (loadPending && !pendingOwn && isLoadable(url))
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
    report.document = lastUrl; // the engine does not say which document asked
    const QVariantList queued{report.address, 0, false, QVariant(), lastUrl.toString(),
                              url.toString(QUrl::FullyEncoded)};
    QPointer<HtmlView> alive(q);
    page->runJavaScript(
        QStringLiteral("window.__pvxCommands&&window.__pvxCommands.doc===document?"
                       "(window.__pvxCommands.enqueue(%1),1):0")
            .arg(jslit::array(pagechars::toPage(QVariant(queued)).toList())),
        kCallsWorld, [alive, report](const QVariant& taken) {
            if (alive && taken.toInt() != 1)
                alive->d->enqueue(report);
        });
    return false;
}

bool HtmlView::Impl::onConsole(const QString& message) {
    if (!message.startsWith(kStatePrefix))
        return false;
    onPageState(message.mid(kStatePrefix.size()));
    return true;
}

void HtmlView::Impl::onCommand(const QVariantList& command) {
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
    qCDebug(lcCommands).noquote()
        << "received" << report.number << report.address
        << QString::fromUtf8(QJsonDocument::fromVariant(report.state).toJson(QJsonDocument::Compact))
               .left(300);
    enqueue(std::move(report));
}

void HtmlView::Impl::commandDone(const Report& report) {
    if (report.number <= 0)
        return;
    page->runJavaScript(QStringLiteral("window.__pvxCommands&&window.__pvxCommands.done(%1,%2)")
                            .arg(jslit::string(report.token))
                            .arg(report.number),
                        kCallsWorld);
}

void HtmlView::Impl::enqueue(Report report) {
    reports.append(std::move(report));
    queueDispatch();
}

void HtmlView::Impl::queueDispatch() {
    if (dispatchQueued)
        return;
    dispatchQueued = true;
    QMetaObject::invokeMethod(
        q,
        [this] {
            dispatchQueued = false;
            dispatch();
        },
        Qt::QueuedConnection);
}

void HtmlView::Impl::dispatch() {
    if (dispatching)
        return;
    QPointer<HtmlView> alive(q);
    dispatching = true;
    while (!reports.isEmpty()) {
        const Report report = reports.takeFirst();
        // A report of a document the view no longer shows (or is about to replace) is
        // dropped: its command would act on another page than the one that issued it.
        if (!sameUrl(report.document, lastUrl)) {
            qCDebug(lcCommands).noquote() << "dropped" << report.number << report.address
                                          << "of" << report.document.toString();
            continue;
        }
        qCDebug(lcCommands).noquote() << "handling" << report.number << report.address;
        bool cancel = false;
        if (navigationHandler) {
            const NavigationHandler handlerCopy = navigationHandler;
            try {
                handlerCopy(report.address, report.state, cancel);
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
    dispatching = false;
}

void HtmlView::Impl::carryOut(const Report& report) {
    const QUrl url = report.fromPage ? QUrl(report.address) : report.url;
    if (!isLoadable(url))
        return;
    if (report.fromPage && report.formKey > 0 && report.post) {
        ++approvals;
        QTimer::singleShot(5000, q, [this] { approvals = 0; });
        page->runJavaScript(
            QStringLiteral("window.__pvxPage&&window.__pvxPage.resubmit(%1)").arg(report.formKey),
            QWebEngineScript::MainWorld);
        return;
    }
    startLoad(url, url.scheme() == QLatin1String(kScheme));
}
