#pragma once

// Synchronous reading and writing of a view's document, for tests and benchmarks: each
// operation posts its work to the page (HtmlView::post) and waits for the answer in an
// event loop of its own, user input kept queued. The program never waits on a page: it
// answers pages with posts; these exist so that a test can look at what the page shows.

#include "platform/dialogs/MessageBoxes.h"
#include "platform/view/HtmlView.h"

#include <QPointer>
#include <QString>
#include <QVariant>

class QPageLayout;

// The operations below throw HtmlError when they fail: no HTML document, a handle from an
// earlier document, a script error, a wait that ran out of time; and this one when the
// page's renderer process ended while an operation waited for the page (the view reloads
// its document by itself).
class HtmlRendererEnded : public HtmlError, public ToldError {
public:
    using HtmlError::HtmlError;
};

class HtmlElement;

namespace pagesync {

// Bound of every wait for a script's answer or a document load (default 20 s), and of the
// wait for a PDF (default 10 min). For every view.
void setWaitTimeout(int milliseconds);
int waitTimeout();

// Waits until the view's pending load (if any) has finished.
void waitUntilLoaded(HtmlView& view);
// Throws HtmlError("It's not html document") when the view holds no HTML document.
void requireHtmlDocument(HtmlView& view);
// innerHTML of the document's root element, as the live document stands.
QString documentMarkup(HtmlView& view);
// The index-th element (from 0) whose id or name is `name`; null when there is none.
HtmlElement item(HtmlView& view, const QString& name, int index = 0);
// Runs `body` as the body of a function in the page (in the program's own script world),
// with `args` as its arguments, after every script posted before, and returns its value.
// `what` names the work in errors.
QVariant evaluate(HtmlView& view, const QString& body, const QVariantList& args = {},
                  const QString& what = QString());
// Writes the document to a PDF file whose text stays text (A4, or `layout`); returns once
// it is written. Throws HtmlRendererEnded when the renderer ends on the way.
void printToPdf(HtmlView& view, const QString& filePath);
void printToPdf(HtmlView& view, const QString& filePath, const QPageLayout& layout);

} // namespace pagesync

class HtmlCollection;

// Handle of one element of a view's document. It stays bound to the document it was
// taken from: once the view holds another document, every call on it throws HtmlError
// and never touches the new document. A default-made handle is null ("none").
class HtmlElement {
public:
    HtmlElement() = default;
    bool isNull() const { return id_ < 0; }
    explicit operator bool() const { return !isNull(); }

    QString innerText() const;
    void setInnerText(const QString& text) const;
    QString innerHtml() const;
    void setInnerHtml(const QString& markup) const;
    QString getAttribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value) const;
    // style.display: "none", "block", or empty for the default.
    void setDisplay(const QString& display) const;
    // Drop-down: value of the selected option.
    QString value() const;

    // Tables and rows.
    HtmlCollection rows() const;
    HtmlElement insertRow(int index) const;
    void deleteRow(int index) const;
    int rowIndex() const;
    HtmlCollection cells() const;
    HtmlElement insertCell(int index) const;

private:
    friend HtmlElement pagesync::item(HtmlView&, const QString&, int);
    friend class HtmlCollection;
    HtmlElement(HtmlView* view, QString documentToken, int id);
    QVariant call(const QString& operation, const QVariantList& args = {}) const;
    HtmlElement elementFrom(const QVariant& id) const;
    HtmlCollection collection(const QString& property) const;

    // Guarded: a handle that outlives its view throws HtmlError instead of crashing.
    QPointer<HtmlView> view_;
    QString documentToken_;
    int id_ = -1;
};

// A live collection of an element (its table rows or its row cells).
class HtmlCollection {
public:
    int length() const;
    HtmlElement item(int index) const; // null when out of range

private:
    friend class HtmlElement;
    HtmlCollection(HtmlElement owner, QString property)
        : owner_(std::move(owner)), property_(std::move(property)) {}
    HtmlElement owner_;
    QString property_;
};
