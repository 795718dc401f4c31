#pragma once

#include "platform/view/HtmlViewEngine.h"

#include <QList>
#include <QObject>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

#include <functional>

class QWebChannel;
class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace htmlview {

class DocumentHandler;

// The engine side of one HtmlView: its profile and the store its documents are served
// from, the engine's view, the web channel, the scripts every document gets as it is
// created, and the engine page the documents are shown in.
//
// A renderer that ends takes the page's scripts with it: the engine does not always give
// them to the renderer that replaces it (a new document would then have neither the page
// runtime nor the program's calls and commands), so the view shows its documents in a new
// page from then on (replace()). The page's navigation requests, console messages, load
// states, written PDF files and the end of its renderer are handed on from whichever page
// is shown; a page that is replaced or closed hands on nothing more.
class ViewPage : public QObject {
    Q_OBJECT
public:
    // Makes the engine's view as a child of `widget`; `commandHost` is the object the
    // documents' command runtime calls through the web channel.
    ViewPage(QWidget* widget, QObject* commandHost);

    EnginePage* page() const { return page_; }
    QWebEngineView* view() const { return view_; }
    QWebEngineProfile* profile() const { return profile_; }
    DocumentHandler* documents() const { return documents_; }

    // Adds the script `name` that every document of the page gets as it is created, in
    // place of one of that name, and runs it in the document shown now.
    void setDocumentScript(const char* name, quint32 world, const QString& source);

    // Shows the documents in a new page from now on.
    void replace();
    // Cuts the page off and deletes the engine's objects, the page before its profile.
    // Answers that the engine still gives as the page goes must be ignored: closing().
    void close();
    bool closing() const { return closing_; }

    // Renderers that have ended under this view.
    int rendererEnds() const { return rendererEnds_; }

    // Asked whether the page may go to `url` (EnginePage::onNavigation); no event loop
    // may run inside it.
    std::function<bool(const QUrl&, QWebEnginePage::NavigationType, bool isMainFrame)> onNavigation;
    // Offered each console message; true when it was the view's own.
    std::function<bool(const QString& message)> onConsole;

signals:
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void pdfPrintingFinished(const QString& filePath, bool success);
    // The renderer of the shown page ended (it crashed or was killed); not while closing.
    void rendererEnded();

private:
    void createPage();
    void releasePage(); // cuts the page off from the view's handlers

    QWebEngineProfile* profile_ = nullptr;
    DocumentHandler* documents_ = nullptr;
    QWebChannel* channel_ = nullptr;
    QWebEngineView* view_ = nullptr;
    EnginePage* page_ = nullptr;
    QList<QWebEngineScript> scripts_;
    int rendererEnds_ = 0;
    bool closing_ = false;
};

} // namespace htmlview
