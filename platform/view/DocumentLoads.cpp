#include "platform/view/DocumentLoads.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/DocumentHandler.h"
#include "platform/view/HtmlView.h"
#include "platform/view/HtmlViewEngine.h"
#include "platform/view/PageChars.h"
#include "platform/view/ViewPage.h"

#include <QPointer>
#include <QTimer>

namespace htmlview {

namespace {

// Prefix of the page's messages of its load states (HtmlViewRuntime.js).
const QString kStatePrefix = QStringLiteral("\u0001parvex-state\u0001");

} // namespace

DocumentLoads::DocumentLoads(ViewPage& page) : page_(page) {}

void DocumentLoads::loadHtml(const QString& html, std::shared_ptr<HtmlDocumentParts> parts) {
    const QString text = withCrLfLineEnds(pagechars::toPage(html));
    if (!everLoaded_) {
        // A view without a document first goes to about:blank, so that it has a document
        // (and a ready state) while the first page loads.
        page_.page()->load(QUrl(QStringLiteral("about:blank")));
    }
    const QString path = QStringLiteral("/%1").arg(++documentCount_);
    page_.documents()->put(path, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
    page_.documents()->putParts(path, std::move(parts));
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(QString::fromLatin1(kDocumentHost));
    url.setPath(path);
    startLoad(url, true);
}

void DocumentLoads::navigate(const QString& address) {
    const QUrl url(address);
    if (!isLoadable(url)) {
        throw HtmlError(errortext::cannotNavigate(address).toStdString());
    }
    startLoad(url, url.scheme() == QLatin1String(kScheme));
}

void DocumentLoads::startLoad(const QUrl& url, bool own) {
    emit loadStarted();
    ++loadSerial_;
    everLoaded_ = true;
    loadPending_ = true;
    pendingInteractive_ = false;
    pendingOwn_ = own;
    pendingUrl_ = url;
    lastUrl_ = url;
    page_.page()->load(url);
}

int DocumentLoads::readyState() const {
    if (!everLoaded_)
        return 0;
    if (!loadPending_)
        return 4;
    return pendingInteractive_ ? 3 : 1;
}

void DocumentLoads::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    // The load that a renderer's end broke reports nothing here: its page was replaced.
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus || !loadPending_)
        return;
    const bool succeeded = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    // A navigation the view rejected also ends in a failed load: only the end of the
    // program's own load counts (or, for a web address, any load that succeeded, as a
    // server may redirect).
    if (!sameUrl(info.url(), pendingUrl_) && (pendingOwn_ || !succeeded))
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
    const quint64 load = loadSerial_;
    QPointer<DocumentLoads> alive(this);
    page_.page()->runJavaScript(
        QStringLiteral("[document.URL, document.readyState]"), kCallsWorld,
        [this, alive, load](const QVariant& answer) {
            if (!alive || page_.closing() || !loadPending_ || load != loadSerial_)
                return;
            const QVariantList document = answer.toList();
            if (document.value(1).toString() != QLatin1String("complete"))
                return;
            if (pendingOwn_ && !sameUrl(QUrl(document.value(0).toString()), pendingUrl_))
                return;
            finishLoad(true);
        });
}

bool DocumentLoads::onConsole(const QString& message) {
    if (!message.startsWith(kStatePrefix))
        return false;
    onPageState(message.mid(kStatePrefix.size()));
    return true;
}

void DocumentLoads::onPageState(const QString& text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    if (!loadPending_ || space < 0 || !sameUrl(QUrl(text.mid(space + 1)), pendingUrl_))
        return;
    if (text.left(space) == QLatin1String("3")) {
        pendingInteractive_ = true;
    } else {
        finishLoad(true);
    }
}

void DocumentLoads::finishLoad(bool succeeded) {
    loadPending_ = false;
    pendingInteractive_ = false;
    if (succeeded)
        recoveries_ = 0;
    if (pendingOwn_ && succeeded)
        page_.documents()->keepOnly(pendingUrl_.path());
    emit loadEnded(succeeded);
    if (pendingOwn_ && succeeded)
        emit documentLoaded();
}

void DocumentLoads::recover() {
    if (recoveries_ >= 3) {
        qWarning("HtmlView: the page's renderer process keeps ending; the view stays empty");
        loadPending_ = false;
        return;
    }
    ++recoveries_;
    // Show the last document again (the store still holds it), or an empty page.
    const QUrl url = everLoaded_ ? lastUrl_ : QUrl(QStringLiteral("about:blank"));
    if (everLoaded_) {
        ++loadSerial_;
        loadPending_ = true;
        pendingInteractive_ = false;
        pendingOwn_ = url.scheme() == QLatin1String(kScheme);
        pendingUrl_ = url;
    }
    QTimer::singleShot(0, this, [this, url] {
        // Not when the program has given the view another document since.
        if (lastUrl_ == url || !everLoaded_)
            page_.page()->load(url);
    });
}

} // namespace htmlview
