#pragma once

// The inside of HtmlView, shared by its source files: the engine objects, the document
// loads, the posted scripts, and the navigation reports.

#include "platform/view/HtmlView.h"
#include "platform/view/HtmlViewEngine.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>

class QWebChannel;
class QWebEngineProfile;

namespace htmlview {
// The script that calls `function` of the program's calls in the page with `args`.
QString callScript(const QString& function, const QVariantList& args);
} // namespace htmlview

struct HtmlView::Impl {
    using DocumentHandler = htmlview::DocumentHandler;
    using EnginePage = htmlview::EnginePage;

    HtmlView* q = nullptr;
    QWebEngineProfile* profile = nullptr;
    DocumentHandler* handler = nullptr;
    EnginePage* page = nullptr;
    QWebEngineView* view = nullptr;
    QWebChannel* channel = nullptr;
    // The scripts every document of the page gets as it is created.
    QList<QWebEngineScript> scripts;
    NavigationHandler navigationHandler;
    htmlview::CommandHost* commandHost = nullptr;
    PrintDialog printDialog;
    int printTimeout = 600000;

    // Documents. A load is pending from the program's request to the end of that load.
    quint64 documentCount = 0;
    bool everLoaded = false; // the program has given the view a document or an address
    bool loadPending = false;
    quint64 loadSerial = 0; // counts the loads that became pending
    bool pendingInteractive = false; // the pending document has been parsed
    bool pendingOwn = false;         // the pending load is a document of the program's own
    QUrl pendingUrl;
    QUrl lastUrl; // what the view shows (or is loading): for recovery
    int crashCount = 0;
    int recoveries = 0; // recoveries since the last load that succeeded
    bool destroying = false;

    // Navigation reports waiting for the handler.
    struct Report {
        QString address;
        QUrl url;              // the engine's (lossy) address, for reports it made
        bool fromPage = false; // reported by the page with the raw text
        int formKey = 0;
        bool post = false;
        QUrl document; // address of the document that made the navigation
        QVariant state; // the page's state for the command (see setCommandState)
        QString token;  // the command runtime's document token and the command's number,
        int number = 0; // for the page's word that the program is done with it
    };
    QList<Report> reports;
    bool dispatchQueued = false;
    bool dispatching = false;
    int approvals = 0; // page navigations the program let through (form posts)

    // Calls `function` of the page runtime with `args`, neither waited for nor answered.
    void post(const QString& function, const QVariantList& args);
    // The same call, answered through `done` from the engine's callback (HtmlViewPosting.cpp).
    // While a load of the program is pending, posts are held and sent in order once it has
    // ended: they are meant for the document being loaded. A load that replaces it, or that
    // fails, drops them, and each answer says so.
    struct HeldPost {
        QString function;
        QVariantList args;
        PostAnswer done;
        QString what; // the work in the user's words, for errors
    };
    QList<HeldPost> heldPosts;
    // Answers of posts sent and not yet answered, by their number: a renderer that ends
    // answers them all (its callbacks may never come).
    QHash<quint64, PostAnswer> awaitedAnswers;
    quint64 postCount = 0;
    void answerAwaitedOnRendererEnd();
    void postAnswered(const QString& function, const QVariantList& args, PostAnswer done,
                      const QString& what = QString());
    void sendPost(const HeldPost& post);
    void releasePosts(bool documentReady);
    // Writes the document to a PDF file, then calls `done` from the event loop with an empty
    // text, or the error's (the engine failed, the renderer ended, the print timed out).
    void printToPdf(const QString& filePath, const QPageLayout& layout,
                    std::function<void(const QString& error)> done);

    // The engine page shows the view's documents. A renderer that ends takes the page's
    // scripts with it: the engine does not always give them to the renderer that replaces
    // it (a new document would then have neither the page runtime nor the program's calls
    // and commands), so the view shows its documents in a new page from then on.
    void createPage();
    void releasePage(); // cuts the page off from the view's handlers
    void replacePage();

    void startLoad(const QUrl& url, bool own);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);

    // The page's word (HtmlViewRuntime.js): "<3|4> <document address>" at DOMContentLoaded
    // and at load.
    void onPageState(const QString& text);
    void finishLoad(bool succeeded);
    void onRenderProcessTerminated();

    // Navigation requests.
    bool onNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
    bool onConsole(const QString& message);
    // A command sent by a document's command runtime through the web channel.
    void onCommand(const QVariantList& command);
    // Tells the document's command runtime that the program is done with `report`: posted
    // behind whatever the handler posted, so that the next command reads the page after it.
    void commandDone(const Report& report);
    void enqueue(Report report);
    void queueDispatch();

    // Calls the handler for each report, from the event loop, never inside itself.
    void dispatch();

    // The handler let a navigation go on: carry it out where the engine can; any other
    // address (a command address nobody took) goes nowhere, never to the desktop.
    void carryOut(const Report& report);
};
