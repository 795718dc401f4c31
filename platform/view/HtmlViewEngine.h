#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <functional>
#include <optional>

// The engine side of HtmlView: the scheme its documents are served from, the engine page
// that hands navigation requests and console messages to the view, and the page runtime.
namespace htmlview {

// parvex://doc/<n>: the view's documents.
inline constexpr char kScheme[] = "parvex";
inline constexpr char kDocumentHost[] = "doc";

// "/<n>/part/<k>" split into the document's path "/<n>" and k; nothing for any other path.
struct PartAddress {
    QString document;
    int index = -1;
};
std::optional<PartAddress> parsePartPath(const QString& path);

// The engine's page: hands navigation requests and console messages to the view.
class EnginePage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

    std::function<bool(const QUrl&, NavigationType, bool)> onNavigation;
    std::function<bool(const QString&)> onConsole;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return onNavigation ? onNavigation(url, type, isMainFrame) : false;
    }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override {
        if (onConsole && onConsole(message))
            return;
        QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }
};

// The object the documents' command runtime (HtmlViewCommands.js) calls through the web
// channel, in the program's own script world: one call per command, in the page's order.
class CommandHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void(const QVariantList&)> onReport;

    // [address, form key, posts, query, document address, engine address, document token,
    //  number, page state]
    Q_INVOKABLE void report(const QVariantList& command) {
        if (onReport)
            onReport(command);
    }
};

// Schemes the engine can load itself. Any other address (the program's command addresses)
// is never let through to the engine: it would hand it to the desktop.
bool isLoadable(const QUrl& url);
// The same address, but for a trailing slash and dot segments.
bool sameUrl(const QUrl& a, const QUrl& b);
// The text with every line end (CR LF, LF alone, CR alone) written as CR LF.
QString withCrLfLineEnds(const QString& text);
// The page side of the view (HtmlViewRuntime.js): navigation capture and load states, in
// the page's own script world.
QString pageRuntimeSource();
// The program's calls into a document (HtmlViewCalls.js), in the world of kCallsWorld.
QString callsSource();
// The command runtime (qwebchannel.js and HtmlViewCommands.js), in the world of kCallsWorld.
QString commandsSource();
// The script world of the program's calls: apart from the page's scripts.
inline constexpr quint32 kCallsWorld = QWebEngineScript::ApplicationWorld;

} // namespace htmlview
