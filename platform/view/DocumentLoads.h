#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include <memory>

class HtmlDocumentParts;

namespace htmlview {

class ViewPage;

// The documents an HtmlView loads into its page. A load is pending from the program's
// request to the end of that load; the view's ready state and the document it shows (or
// is loading) follow from it. When the page's renderer has ended, the document is loaded
// again as it was first loaded (recover()).
class DocumentLoads : public QObject {
    Q_OBJECT
public:
    explicit DocumentLoads(ViewPage& page);

    // Loads `html` as a new document of the program's own (HtmlView::loadHtml).
    void loadHtml(const QString& html, std::shared_ptr<HtmlDocumentParts> parts);
    // Goes to an address the engine can load; throws HtmlError for any other.
    void navigate(const QString& address);
    // Starts loading `url`; `own` when it is a document of the program's own.
    void startLoad(const QUrl& url, bool own);
    // The renderer has ended and the page has been replaced: loads the last document
    // again, or gives up after three ends in a row without a load that succeeded.
    void recover();

    // HtmlView::readyState: 0 no document, 1 loading, 3 interactive, 4 complete.
    int readyState() const;
    // What the view shows or is loading.
    const QUrl& lastUrl() const { return lastUrl_; }
    bool loadPending() const { return loadPending_; }
    // A load of a web address is pending: its server may redirect it.
    bool webLoadPending() const { return loadPending_ && !pendingOwn_; }

    // The engine's load states of the page.
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    // The page's console message; true when it was the page runtime's word on its load
    // state, which is taken here.
    bool onConsole(const QString& message);

signals:
    // A load became pending: whatever waited for the document before it is dropped.
    void loadStarted();
    // The pending load ended.
    void loadEnded(bool succeeded);
    // A document of the program's own has finished loading (after loadEnded).
    void documentLoaded();

private:
    // The page's word (HtmlViewRuntime.js): "<3|4> <document address>" at DOMContentLoaded
    // and at load.
    void onPageState(const QString& text);
    void finishLoad(bool succeeded);

    ViewPage& page_;
    quint64 documentCount_ = 0;
    bool everLoaded_ = false; // the program has given the view a document or an address
    bool loadPending_ = false;
    quint64 loadSerial_ = 0;          // counts the loads that became pending
    bool pendingInteractive_ = false; // the pending document has been parsed
    bool pendingOwn_ = false;         // the pending load is a document of the program's own
    QUrl pendingUrl_;
    QUrl lastUrl_;       // what the view shows (or is loading): for recovery
    int recoveries_ = 0; // recoveries since the last load that succeeded
};

} // namespace htmlview
