#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>

class HtmlDocumentParts;
class QPageLayout;
class QPrinter;
class QWebEngineView;
class HtmlView;

// A document operation that failed: no HTML document, a navigation the view cannot make,
// a print that could not be laid out.
class HtmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A widget around a QWebEngineView: the program's documents, the commands their pages send,
// and the updates the program posts to them. The program never waits on a page: it posts.
//
// Every navigation that a page starts (links, assignments to window.location, form
// buttons) is reported to the navigation handler before it happens, with the address as
// the page wrote it, in canonical form: an address with nothing after its host part gets
// a "/" appended ("goback://" gives "goback:///"), and with the page's state for it (what
// the script given to setCommandState returns, read in the page when the command is sent).
// Commands reach the program through a web channel in the program's own script world, one
// at a time and in the page's order: the page sends the next one only when the handler of
// the one before has returned and the updates it posted have reached the page. The handler
// runs from the event loop, never inside the engine's callback; it must not wait for the
// page: it answers with posts. A cancelled navigation leaves the document as it was; an
// accepted one is then carried out where the engine can load it (web addresses,
// about:blank); any other address (a command address nobody took) goes nowhere: never to
// the desktop, never to an error page. The view's own loads (loadHtml, navigate) are not
// reported. A navigation of a document that the view no longer shows, or is replacing, is
// dropped: the handler never sees it.
//
// How (HtmlViewRuntime.js, injected into every document at its creation): the page
// announces the raw text of links, form actions and location assignments in inline event
// handlers, and stops them; the program's world (HtmlViewCommands.js) queues them and sends
// them with the page's state. What escapes that (a <script>'s own assignment, <body onload>,
// meta refresh, form.submit(), history) the engine's navigation hook cancels and hands to
// the same queue with the engine's address, which is lossy (QUrl lower-cases scheme and
// host, rewrites a numeric host as IPv4, loses a host with spaces); about: addresses,
// which the hook never sees, the page's Navigation API catches.
class HtmlView : public QWidget {
    Q_OBJECT
public:
    using NavigationHandler =
        std::function<void(const QString& address, const QVariant& pageState, bool& cancel)>;
    using AddressHandler = std::function<void(const QString& address, bool& cancel)>;
    // The answer of a posted script: its value, or the error's text (empty when it ran).
    using PostAnswer = std::function<void(const QVariant& result, const QString& error)>;
    using PrintDialog = std::function<bool(QPrinter& printer)>;

    // Registers the URL scheme the views load documents from. Must run before the
    // QApplication is made.
    static void registerSchemes();

    explicit HtmlView(QWidget* parent = nullptr);
    ~HtmlView() override;

    // Replaces the document by `html` (its lines rejoined with CR LF). Any size.
    // Returns before loading ends; a later document operation acts on the new document.
    void loadHtml(const QString& html);
    // The same, with further parts that the document's script may ask for while the view
    // shows it (HtmlDocumentParts.h); they go when another document replaces this one.
    void loadHtml(const QString& html, std::shared_ptr<HtmlDocumentParts> parts);
    // Goes to an address (the program uses "about:blank").
    void navigate(const QString& address);

    // The document's ready state, 0 to 4: 0 no document, 1 loading, 3 interactive (the
    // pending document is parsed), 4 complete. Does not wait.
    int readyState();
    // Runs `body` as the body of a function in the page, with `args` as its arguments
    // (arguments[0] ...), but neither waits for it nor reports its result: for work that
    // must reach the page even when it does not answer now. The script runs in a world of
    // the program's own: it sees the page's document, not the page's scripts. Scripts run
    // in the order they are given. Posted while a load of the program is pending, they wait
    // for its document and run once it is loaded; a load that replaces that document drops
    // them.
    void post(const QString& body, const QVariantList& args = {});
    // The same, answered: `done` receives the script's result, or an error text when the
    // script failed, the document was replaced before it ran, or the renderer ended. It runs
    // from the engine's callback (never inside this call) and not after the view is gone.
    // `what` names the work in errors (the user's words: "级联筛选").
    void post(const QString& body, const QVariantList& args, PostAnswer done,
              const QString& what = QString());

    // The print command: shows the print dialog (replaceable for tests), then prints the
    // document with the page header and footer of the user's page setup on every page, and
    // returns. `done` follows once the printout is written (a PDF file) or the printer's
    // scheduler has taken the job (printed true), when the dialog was cancelled or the
    // renderer ended on the way (false, no error: the view tells of its renderer itself with
    // rendererEnded) or when printing failed (false and the error's text). Cancelled, it
    // runs inside this call; otherwise from the event loop, exactly once, and not after the
    // view is gone.
    using PrintDone = std::function<void(bool printed, const QString& error)>;
    void print(PrintDone done);
    void setPrintDialog(PrintDialog dialog);
    // Writes the document to a PDF file whose text stays text, laid out by `layout`; `done`
    // follows from the event loop with an empty text once it is written, or with the
    // error's (the engine failed, the renderer ended, the print timed out).
    void printToPdf(const QString& filePath, const QPageLayout& layout,
                    std::function<void(const QString& error)> done);

    void setUserAgent(const QString& userAgent);
    QString userAgent() const;

    // Bound of the wait for printing (default 10 min, the user may print many pages).
    void setPrintTimeout(int milliseconds);

    void setNavigationHandler(NavigationHandler handler);
    // A handler that needs no page state.
    void setNavigationHandler(AddressHandler handler);
    // The body of a function run in the page (in the program's own script world) when a
    // command is sent, with the command's address as arguments[0]: its value comes to the
    // navigation handler as the page state. Applies to the document shown and every later
    // one.
    void setCommandState(const QString& body);
    // Navigations reported by the page that wait for the handler (the handler runs from the
    // event loop).
    int pendingNavigations() const;

    // The address in canonical form, as the navigation handler receives it
    // (navigation::canonicalAddress).
    static QString canonicalAddress(const QString& address);
    // The URL scheme of the program's own documents ("parvex").
    static QString documentScheme();

    QWebEngineView* engineView() const;

signals:
    // A document of the program's own has finished loading.
    void documentLoaded();
    // The page's renderer process ended (it crashed or was killed). The view reloads its
    // document as it was first loaded, so whatever the program changed in it since is
    // gone; posts waiting for an answer are answered with an error. Queued: it
    // never arrives inside the view's own calls.
    void rendererEnded();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
