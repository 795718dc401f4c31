/*
 * Turns the view's asynchronous posts into blocking calls for tests. Each operation posts work to
 * the page, then runs a private event loop in waitUntil until a callback fills a shared answer or
 * the limit runs out (waitMs, or printMs for a PDF). Every element operation goes through
 * runtimeCall, which sends the bundled PageElements.js through evaluate and turns its [code,
 * value] answer into a value or an HtmlError. evaluate first waits for the document to load and
 * rejects a view that holds no HTML document. HtmlElement passes its view, document token and id
 * into each call, and HtmlCollection reaches its items through its owner element.
 */
#include "tests/support/PageSync.h"

#include "platform/text/ErrorTexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Thrown both by evaluate, when the loaded view has readyState 0, and by runtimeCall on answer
// code 3.
const char kNotHtml[] = "It's not html document";

// The texts of the operations' errors, in the language of the program's window.
QString seconds(int milliseconds) {
    // Three significant digits: 20000 gives "20", 1500 gives "1.5", and 123456 gives "123".
    return QString::number(milliseconds / 1000.0, 'g', 3);
}
QString pageNoAnswer(int milliseconds, const QString& what) {
    return QStringLiteral("页面在 %1 秒内没有响应：%2").arg(seconds(milliseconds), what);
}
QString documentNotLoaded(int milliseconds, const QString& address) {
    return QStringLiteral("页面在 %1 秒内没有载入完成：%2").arg(seconds(milliseconds), address);
}
QString staleElement(const QString& what) {
    return QStringLiteral("%1：该元素所在的页面已不再显示").arg(what);
}
const QString kNullElement = QStringLiteral("页面上没有该元素");
const QString kElementViewGone = QStringLiteral("元素所在的视图已不存在");
const QString kReadingDocument = QStringLiteral("读取页面");
const QString kReadingMarkup = QStringLiteral("读取页面内容");
const QString kLookingUpElement = QStringLiteral("查找页面元素");
QString elementOperation(const QString& operation) {
    return QStringLiteral("页面元素操作 %1").arg(operation);
}

// Shared by every view in the process; setWaitTimeout changes waitMs only, while printMs keeps
// this value.
int waitMs = 20000;
int printMs = 600000;

// Runs the event loop (user input kept queued) until done() holds or the time runs out.
// `wake` is set to a function that ends the current round at once (for answers); a load's
// end is noticed within a few milliseconds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs,
               std::shared_ptr<std::function<void()>> wake = nullptr) {
    // Already done: returns at once, without running the loop or delivering posted events.
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    QTimer poll;
    // The 5 ms poll quits the loop so that done() is checked again even when nothing calls wake.
    QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    // wake captures the local loop by reference; it is reset to an empty function before return,
    // so an answer arriving after the wait calls nothing.
    if (wake)
        *wake = [&loop] { loop.quit(); };
    // Each round first delivers the events already posted to this thread: a wait often
    // starts while a posted event is being delivered, and the events queued behind that
    // one would otherwise wait for something else to wake the loop. done() is checked after
    // the delivery, because an answer delivered there stops a loop that is not running yet.
    for (;;) {
        QCoreApplication::sendPostedEvents();
        // The deadline timer is single-shot, so once it has fired it is no longer active and the
        // loop stops.
        if (done() || !deadline.isActive())
            break;
        // Clicks and key presses stay queued, so a test's wait cannot be disturbed by user input.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (wake)
        *wake = nullptr;
    // Checked once more after the loop, so an answer delivered in the last round still counts as
    // success.
    return done();
}

// Posts `body` with `args` and waits for its answer; throws what the answer says.
QVariant answerOf(HtmlView& view, const QString& body, const QVariantList& args,
                  const QString& what) {
    struct Answer {
        std::optional<QVariant> value;
        QString error;
    };
    // Both are shared so that the callback stays valid if it runs after this function has thrown
    // on a timeout.
    auto answer = std::make_shared<Answer>();
    auto wake = std::make_shared<std::function<void()>>();
    view.post(body, args, [answer, wake](const QVariant& value, const QString& error) {
        answer->value = value;
        answer->error = error;
        if (*wake)
            (*wake)();
    }, what);
    if (!waitUntil([&] { return answer->value.has_value(); }, waitMs, wake))
        throw HtmlError(pageNoAnswer(waitMs, what).toStdString());
    // A renderer's end is recognised only by comparing the error text, both with the text for this
    // work and with the generic running-script text.
    if (answer->error == errortext::rendererEnded(what) ||
        answer->error == errortext::rendererEnded(errortext::runningScript()))
        throw HtmlRendererEnded(answer->error.toStdString());
    if (!answer->error.isEmpty())
        throw HtmlError(answer->error.toStdString());
    return *answer->value;
}

// The element handles' calls in the page (PageElements.js).
const QString& elementCalls() {
    // Read once; if opening throws, the static is left uninitialised and the next call tries
    // again.
    static const QString source = [] {
        QFile file(QStringLiteral(":/tests/PageElements.js"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("the tests' element script is missing");
        return QString::fromUtf8(file.readAll());
    }();
    return source;
}

// Calls `function` of the element handles' calls in the view's document with `args` and
// returns the value of its answer [code, value].
QVariant runtimeCall(HtmlView& view, const QString& function, const QVariantList& args,
                     const QString& what) {
    const QVariantList answer =
        pagesync::evaluate(view, elementCalls(), {function, QVariant(args)}, what).toList();
    // A non-list or empty answer maps to -1 and falls to the default case. Code 0 is a value, 1 a
    // handle from another document, 2 a script error with its message, and 3 no HTML document.
    switch (answer.isEmpty() ? -1 : answer.first().toInt()) {
    case 0:
        return answer.value(1);
    case 1:
        throw HtmlError(staleElement(what).toStdString());
    case 2:
        throw HtmlError(errortext::pageScriptFailed(what, answer.value(1).toString()).toStdString());
    case 3:
        throw HtmlError(kNotHtml);
    default:
        throw HtmlError(errortext::pageNoUsableAnswer(what).toStdString());
    }
}

} // namespace

namespace pagesync {

void setWaitTimeout(int milliseconds) {
    waitMs = milliseconds;
}

int waitTimeout() {
    return waitMs;
}

void waitUntilLoaded(HtmlView& view) {
    const auto loaded = [&view] {
        // State 0 counts as finished too, so a view with no HTML document does not wait out the
        // timeout; evaluate then rejects it.
        const int state = view.readyState();
        return state == 0 || state == 4;
    };
    // Woken by the view the moment its document has loaded, not at the next poll: benches
    // time page loads through this wait.
    auto wake = std::make_shared<std::function<void()>>();
    const QMetaObject::Connection woken =
        QObject::connect(&view, &HtmlView::documentLoaded, [wake] {
            if (*wake)
                (*wake)();
        });
    const bool done = waitUntil(loaded, waitMs, wake);
    // Disconnected before wake is dropped, so later loads of this view no longer call into a
    // finished wait.
    QObject::disconnect(woken);
    if (!done) {
        throw HtmlError(
            documentNotLoaded(waitMs, view.engineView()->page()->requestedUrl().toString())
                .toStdString());
    }
}

void requireHtmlDocument(HtmlView& view) {
    // Only the errors matter here; a code 0 answer is discarded.
    runtimeCall(view, QStringLiteral("check"), {}, kReadingDocument);
}

QString documentMarkup(HtmlView& view) {
    return runtimeCall(view, QStringLiteral("markup"), {}, kReadingMarkup).toString();
}

HtmlElement item(HtmlView& view, const QString& name, int index) {
    const QVariantList answer =
        runtimeCall(view, QStringLiteral("item"), {name, index}, kLookingUpElement)
            .toList();
    // The answer is [document token, id]; a negative id, such as in ["t", -1], gives a null
    // handle.
    const int id = answer.value(1).toInt();
    if (id < 0)
        return {};
    return HtmlElement(&view, answer.value(0).toString(), id);
}

QVariant evaluate(HtmlView& view, const QString& body, const QVariantList& args,
                  const QString& what) {
    waitUntilLoaded(view);
    // Checked after the load has finished, because state 0 is also accepted as finished above.
    if (view.readyState() == 0)
        throw HtmlError(kNotHtml);
    // An empty what becomes the running-script text, which answerOf also matches when deciding
    // whether the renderer ended.
    return answerOf(view, body, args, what.isEmpty() ? errortext::runningScript() : what);
}

void printToPdf(HtmlView& view, const QString& filePath) {
    // Default layout: A4 portrait with 15 mm margins on every side.
    printToPdf(view, filePath,
               QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

void printToPdf(HtmlView& view, const QString& filePath, const QPageLayout& layout) {
    // A view without an HTML document throws here before any printing starts.
    requireHtmlDocument(view);
    // The outer optional marks that the print has finished; the string inside is empty on success.
    auto error = std::make_shared<std::optional<QString>>();
    auto wake = std::make_shared<std::function<void()>>();
    view.printToPdf(filePath, layout, [error, wake](const QString& failure) {
        *error = failure;
        if (*wake)
            (*wake)();
    });
    if (!waitUntil([&] { return error->has_value(); }, printMs, wake))
        throw HtmlError(errortext::pdfNotFinished(filePath, printMs).toStdString());
    if (**error == errortext::rendererEnded(errortext::printing()))
        throw HtmlRendererEnded(error->value().toStdString());
    if (!error->value().isEmpty())
        throw HtmlError(error->value().toStdString());
}

} // namespace pagesync

HtmlElement::HtmlElement(HtmlView* view, QString documentToken, int id)
    : view_(view), documentToken_(std::move(documentToken)), id_(id) {}

QVariant HtmlElement::call(const QString& operation, const QVariantList& args) const {
    if (isNull())
        throw HtmlError(kNullElement.toStdString());
    // view_ is a QPointer, so a destroyed view leaves it null and the call throws here and does
    // not dereference it.
    if (!view_)
        throw HtmlError(kElementViewGone.toStdString());
    // The document token goes with every call, so the page script can answer code 1 for a handle
    // from an earlier document.
    return runtimeCall(*view_, QStringLiteral("element"),
                       {documentToken_, id_, operation, QVariant(args)},
                       elementOperation(operation));
}

HtmlElement HtmlElement::elementFrom(const QVariant& id) const {
    const int value = id.toInt();
    if (value < 0)
        return {};
    // The new handle keeps this handle's view and document token; only the id differs.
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
    // Only the null check happens here; the page is first asked when length() or item() is called.
    if (isNull())
        throw HtmlError(kNullElement.toStdString());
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
    // property_ names the owner's collection, e.g. "rows" or "cells", so each call reads the live
    // length.
    return owner_.call(QStringLiteral("len"), {property_}).toInt();
}

HtmlElement HtmlCollection::item(int index) const {
    // The page answers an id; a negative one becomes a null handle through elementFrom.
    return owner_.elementFrom(owner_.call(QStringLiteral("at"), {property_, index}));
}
