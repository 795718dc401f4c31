// The synchronous document operations of HtmlView: element lookup and handles, the
// document's markup, a script's value, a wait for a load, a PDF written before returning.
// Each waits for the page in an event loop of its own, so the program never uses them: it
// answers pages with posts (HtmlView::post). Tests and benchmarks read pages with them.
#include "platform/view/HtmlViewImpl.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/PageChars.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QWebEngineScript>

#include <memory>
#include <optional>

using namespace htmlview;

namespace {

const char kNotHtml[] = "It's not html document";

} // namespace

bool HtmlView::Impl::waitUntil(const std::function<bool()>& done, int timeoutMs,
                               QEventLoop** slot) {
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loops.append(&loop);
    if (slot)
        *slot = &loop;
    ++waitDepth;
    // Each round first delivers the events already posted to this thread. A wait often
    // starts while a posted event is being delivered (the navigation handler runs from a
    // queued call); the events queued behind that one belong to the delivery pass in
    // progress, and Qt's GLib event dispatcher (the default on Linux) then counts them
    // neither as pending nor as a reason to wake up: the loop would sleep with them
    // undelivered until something else, such as a mouse movement, woke it. The engine's
    // scheduled work is often among them, and a script's answer only arrives through that
    // work. done() is checked after the delivery: a callback run there stops a loop that
    // is not running yet, which exec() would not notice.
    for (;;) {
        QCoreApplication::sendPostedEvents();
        if (done() || !timer.isActive())
            break;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    --waitDepth;
    if (slot)
        *slot = nullptr;
    loops.removeOne(&loop);
    if (waitDepth == 0 && !reports.isEmpty())
        queueDispatch();
    return done();
}

void HtmlView::Impl::throwIfRendererEnded(int crashes, const QString& what) const {
    if (crashCount != crashes) {
        throw HtmlRendererEnded(errortext::rendererEnded(what).toStdString());
    }
}

QVariant HtmlView::Impl::run(const QString& script, const QString& what) {
    struct State {
        bool done = false;
        QVariant result;
        QEventLoop* loop = nullptr;
    };
    auto state = std::make_shared<State>();
    const int crashes = crashCount;
    page->runJavaScript(script, kCallsWorld, [state](const QVariant& v) {
        state->result = v;
        state->done = true;
        if (state->loop)
            state->loop->quit();
    });
    waitUntil([&] { return state->done || crashCount != crashes; }, waitTimeout, &state->loop);
    // An answer given as the renderer ended (an empty one) is no answer.
    throwIfRendererEnded(crashes, what);
    if (state->done)
        return state->result;
    throw HtmlError(errortext::pageNoAnswer(waitTimeout, what).toStdString());
}

QVariant HtmlView::Impl::call(const QString& function, const QVariantList& args,
                              const QString& what) {
    const QString script = callScript(function, args);
    for (int attempt = 0;; ++attempt) {
        const QVariantList answer = run(script, what).toList();
        const int code = answer.isEmpty() ? -1 : answer.first().toInt();
        switch (code) {
        case 0:
            return pagechars::fromPage(answer.value(1));
        case 1:
            throw HtmlError(errortext::staleElement(what).toStdString());
        case 2:
            throw HtmlError(
                errortext::pageScriptFailed(what, answer.value(1).toString()).toStdString());
        case 3:
            throw HtmlError(kNotHtml);
        case 9:
            if (attempt == 0) {
                // A document the injection missed: install the runtime and ask again.
                run(callsSource(), errortext::installingRuntime());
                continue;
            }
            [[fallthrough]];
        default:
            throw HtmlError(errortext::pageNoUsableAnswer(what).toStdString());
        }
    }
}

void HtmlView::Impl::waitUntilLoaded() {
    if (!loadPending)
        return;
    if (!waitUntil([this] { return !loadPending; }, waitTimeout)) {
        throw HtmlError(
            errortext::documentNotLoaded(waitTimeout, pendingUrl.toString()).toStdString());
    }
}

void HtmlView::Impl::document() {
    waitUntilLoaded();
    if (!everLoaded)
        throw HtmlError(kNotHtml);
}

void HtmlView::waitUntilLoaded() {
    d->waitUntilLoaded();
}

void HtmlView::requireHtmlDocument() {
    d->document();
    d->call(QStringLiteral("check"), {}, errortext::readingDocument());
}

QString HtmlView::documentMarkup() {
    d->document();
    return d->call(QStringLiteral("markup"), {}, errortext::readingMarkup()).toString();
}

HtmlElement HtmlView::item(const QString& name, int index) {
    d->document();
    const QVariantList answer =
        d->call(QStringLiteral("item"), {name, index}, errortext::lookingUpElement()).toList();
    const int id = answer.value(1).toInt();
    if (id < 0)
        return {};
    return HtmlElement(this, answer.value(0).toString(), id);
}

QVariant HtmlView::evaluate(const QString& body, const QVariantList& args, const QString& what) {
    d->document();
    return d->call(QStringLiteral("evaluate"), {body, QVariant(args)},
                   what.isEmpty() ? errortext::runningScript() : what);
}


void HtmlView::printToPdf(const QString& filePath) {
    printToPdf(filePath, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

void HtmlView::printToPdf(const QString& filePath, const QPageLayout& layout) {
    requireHtmlDocument();
    auto finished = std::make_shared<std::optional<bool>>();
    const QMetaObject::Connection connection =
        connect(d->page, &QWebEnginePage::pdfPrintingFinished, this,
                [this, finished, filePath](const QString& path, bool success) {
                    if (path != filePath)
                        return;
                    *finished = success;
                    d->wakeAll();
                });
    const int crashes = d->crashCount;
    d->page->printToPdf(filePath, layout);
    d->waitUntil([&] { return finished->has_value() || d->crashCount != crashes; },
                 d->printTimeout);
    d->throwIfRendererEnded(crashes, errortext::printing());
    if (!finished->has_value()) {
        throw HtmlError(errortext::pdfNotFinished(filePath, d->printTimeout).toStdString());
    }
    disconnect(connection);
    if (!**finished) {
        throw HtmlError(errortext::pdfFailed(filePath).toStdString());
    }
}



QVariant HtmlView::callElement(const HtmlElement& element, const QString& operation,
                               const QVariantList& args) {
    d->document();
    return d->call(QStringLiteral("element"),
                   {element.documentToken_, element.id_, operation, QVariant(args)},
                   errortext::elementOperation(operation));
}

HtmlElement::HtmlElement(HtmlView* view, QString documentToken, int id)
    : view_(view), documentToken_(std::move(documentToken)), id_(id) {}

QVariant HtmlElement::call(const QString& operation, const QVariantList& args) const {
    if (isNull())
        throw HtmlError(errortext::nullElement().toStdString());
    if (!view_)
        throw HtmlError(errortext::elementViewGone().toStdString());
    return view_->callElement(*this, operation, args);
}

HtmlElement HtmlElement::elementFrom(const QVariant& id) const {
    const int value = id.toInt();
    if (value < 0)
        return {};
    return HtmlElement(view_.data(), documentToken_, value);
}

QString HtmlElement::innerText() const {
    return call(QStringLiteral("text")).toString();
}

void HtmlElement::setInnerText(const QString& text) const {
    call(QStringLiteral("setText"), {text});
}

QString HtmlElement::innerHtml() const {
    return call(QStringLiteral("html")).toString();
}

void HtmlElement::setInnerHtml(const QString& markup) const {
    call(QStringLiteral("setHtml"), {markup});
}

QString HtmlElement::getAttribute(const QString& name) const {
    return call(QStringLiteral("attr"), {name}).toString();
}

void HtmlElement::setAttribute(const QString& name, const QString& value) const {
    call(QStringLiteral("setAttr"), {name, value});
}

void HtmlElement::setDisplay(const QString& display) const {
    call(QStringLiteral("display"), {display});
}

QString HtmlElement::value() const {
    return call(QStringLiteral("value")).toString();
}

HtmlCollection HtmlElement::collection(const QString& property) const {
    if (isNull())
        throw HtmlError(errortext::nullElement().toStdString());
    return HtmlCollection(*this, property);
}

HtmlCollection HtmlElement::rows() const {
    return collection(QStringLiteral("rows"));
}

HtmlElement HtmlElement::insertRow(int index) const {
    return elementFrom(call(QStringLiteral("insertRow"), {index}));
}

void HtmlElement::deleteRow(int index) const {
    call(QStringLiteral("deleteRow"), {index});
}

int HtmlElement::rowIndex() const {
    return call(QStringLiteral("rowIndex")).toInt();
}

HtmlCollection HtmlElement::cells() const {
    return collection(QStringLiteral("cells"));
}

HtmlElement HtmlElement::insertCell(int index) const {
    return elementFrom(call(QStringLiteral("insertCell"), {index}));
}

int HtmlCollection::length() const {
    return owner_.call(QStringLiteral("len"), {property_}).toInt();
}

HtmlElement HtmlCollection::item(int index) const {
    return owner_.elementFrom(owner_.call(QStringLiteral("at"), {property_, index}));
}
