#pragma once

#include "platform/view/HtmlView.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

namespace htmlview {

class DocumentLoads;
class ViewPage;

// The navigations a view's pages start, reported to the navigation handler one at a time
// from the event loop (see HtmlView.h). Most come as commands from the documents' command
// runtime (HtmlViewCommands.js) through the web channel, with the page's state; the few the
// engine's navigation hook catches join the same queue in the page. Once the handler has
// let a navigation go on, it is carried out where the engine can load it.
class CommandQueue : public QObject {
    Q_OBJECT
public:
    using NavigationHandler = HtmlView::NavigationHandler;

    CommandQueue(ViewPage& page, DocumentLoads& loads);

    void setNavigationHandler(NavigationHandler handler);
    // The body of the function that gives the page's state for a command
    // (HtmlView::setCommandState).
    void setCommandState(const QString& body);
    // Reports waiting for the handler.
    int pending() const { return int(reports_.size()); }

    // The engine asks whether the page may go to `url`. Decides only that: no event loop
    // may run inside this call.
    bool onNavigation(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame);
    // A command sent by a document's command runtime through the web channel.
    void onCommand(const QVariantList& command);

private:
    // A navigation waiting for the handler.
    struct Report {
        QString address;
        QUrl url;              // the engine's (lossy) address, for reports it made
        bool fromPage = false; // reported by the page with the raw text
        int formKey = 0;
        bool post = false;
        QUrl document;  // address of the document that made the navigation
        QVariant state; // the page's state for the command (see setCommandState)
        QString token;  // the command runtime's document token and the command's number,
        int number = 0; // for the page's word that the program is done with it
    };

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

    ViewPage& page_;
    DocumentLoads& loads_;
    NavigationHandler navigationHandler_;
    QList<Report> reports_;
    bool dispatchQueued_ = false;
    bool dispatching_ = false;
    int approvals_ = 0; // page navigations the program let through (form posts)
};

} // namespace htmlview
