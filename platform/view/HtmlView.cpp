#include "platform/view/HtmlViewImpl.h"

#include "platform/view/CanonicalAddress.h"
#include "platform/text/ErrorTexts.h"
#include "platform/view/JsLiteral.h"
#include "platform/view/PageChars.h"

#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

using namespace htmlview;

namespace {

// A script run in every document of the view's main frame as it is created.
QWebEngineScript documentScript(const char* name, quint32 world, const QString& source) {
    QWebEngineScript script;
    script.setName(QString::fromLatin1(name));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(source);
    return script;
}

} // namespace

void HtmlView::registerSchemes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    QWebEngineUrlScheme scheme(kScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QString HtmlView::documentScheme() {
    return QString::fromLatin1(kScheme);
}

HtmlView::HtmlView(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    setContextMenuPolicy(Qt::NoContextMenu);

    // A profile of the view's own: the user agent is a profile's setting, and the views of
    // the program may send different ones.
    d->profile = new QWebEngineProfile(this);
    d->handler = new DocumentHandler(d->profile);
    d->profile->installUrlSchemeHandler(kScheme, d->handler);

    // The documents' commands come through a web channel in the program's own script world.
    d->commandHost = new CommandHost(this);
    d->commandHost->onReport = [this](const QVariantList& command) { d->onCommand(command); };
    d->channel = new QWebChannel(this);
    d->channel->registerObject(QStringLiteral("parvexHost"), d->commandHost);

    // The program's calls are not among them: each posted call brings them to a document
    // that lacks them (htmlview::callScript).
    d->scripts = {documentScript("parvex-runtime", QWebEngineScript::MainWorld,
                                 pageRuntimeSource()),
                  documentScript("parvex-commands", kCallsWorld, commandsSource())};

    d->view = new QWebEngineView(this);
    d->createPage();
    d->view->setContextMenuPolicy(Qt::NoContextMenu);
    d->view->setAcceptDrops(false); // a dropped link would navigate
    setFocusProxy(d->view);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->view);
}

void HtmlView::Impl::createPage() {
    page = new EnginePage(profile, nullptr);
    page->onNavigation = [this](const QUrl& url, QWebEnginePage::NavigationType type,
                                bool isMainFrame) { return onNavigation(url, type, isMainFrame); };
    page->onConsole = [this](const QString& message) { return onConsole(message); };
    QWebEngineSettings* settings = page->settings();
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    page->scripts().insert(scripts);
    page->setWebChannel(channel, kCallsWorld);
    view->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, q,
                     [this](const QWebEngineLoadingInfo& info) { onLoadingChanged(info); });
    QObject::connect(page, &QWebEnginePage::renderProcessTerminated, q,
                     [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                         onRenderProcessTerminated();
                     });
}

void HtmlView::Impl::releasePage() {
    QObject::disconnect(page, nullptr, q, nullptr);
    page->onNavigation = nullptr;
    page->onConsole = nullptr;
}

void HtmlView::Impl::replacePage() {
    releasePage();
    page->deleteLater();
    createPage();
}

HtmlView::~HtmlView() {
    d->destroying = true;
    d->releasePage();
    d->commandHost->onReport = nullptr;
    // The page must go before its profile.
    delete d->view;
    d->view = nullptr;
    delete d->page;
    d->page = nullptr;
    delete d->profile;
    d->profile = nullptr;
}

void HtmlView::loadHtml(const QString& html) {
    loadHtml(html, nullptr);
}

void HtmlView::loadHtml(const QString& html, std::shared_ptr<HtmlDocumentParts> parts) {
    const QString text = withCrLfLineEnds(pagechars::toPage(html));
    if (!d->everLoaded) {
        // A view without a document first goes to about:blank, so that it has a document
        // (and a ready state) while the first page loads.
        d->page->load(QUrl(QStringLiteral("about:blank")));
    }
    const QString path = QStringLiteral("/%1").arg(++d->documentCount);
    d->handler->put(path, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8());
    d->handler->putParts(path, std::move(parts));
    QUrl url;
    url.setScheme(QString::fromLatin1(kScheme));
    url.setHost(QString::fromLatin1(kDocumentHost));
    url.setPath(path);
    d->startLoad(url, true);
}

void HtmlView::navigate(const QString& address) {
    const QUrl url(address);
    if (!isLoadable(url)) {
        throw HtmlError(errortext::cannotNavigate(address).toStdString());
    }
    d->startLoad(url, url.scheme() == QLatin1String(kScheme));
}

int HtmlView::readyState() {
    if (!d->everLoaded)
        return 0;
    if (!d->loadPending)
        return 4;
    return d->pendingInteractive ? 3 : 1;
}

void HtmlView::post(const QString& body, const QVariantList& args) {
    d->post(QStringLiteral("evaluate"), {body, QVariant(args)});
}

void HtmlView::post(const QString& body, const QVariantList& args, PostAnswer done,
                    const QString& what) {
    d->postAnswered(QStringLiteral("evaluate"), {body, QVariant(args)}, std::move(done), what);
}

void HtmlView::setUserAgent(const QString& userAgent) {
    d->profile->setHttpUserAgent(userAgent);
}

QString HtmlView::userAgent() const {
    return d->profile->httpUserAgent();
}

void HtmlView::setPrintTimeout(int milliseconds) {
    d->printTimeout = milliseconds;
}

void HtmlView::setNavigationHandler(NavigationHandler handler) {
    d->navigationHandler = std::move(handler);
}

void HtmlView::setNavigationHandler(AddressHandler handler) {
    if (!handler) {
        d->navigationHandler = nullptr;
        return;
    }
    d->navigationHandler = [handler = std::move(handler)](const QString& address,
                                                          const QVariant&, bool& cancel) {
        handler(address, cancel);
    };
}

void HtmlView::setCommandState(const QString& body) {
    const QString source =
        QStringLiteral("Object.defineProperty(window,'__pvxState',{value:function(){") + body +
        QStringLiteral("\n},configurable:true,writable:true,enumerable:false});");
    const QWebEngineScript script = documentScript("parvex-state", kCallsWorld, source);
    d->scripts.removeIf([](const QWebEngineScript& old) { return old.name() == "parvex-state"; });
    d->scripts.append(script);
    QWebEngineScriptCollection& scripts = d->page->scripts();
    for (const QWebEngineScript& old : scripts.find(script.name()))
        scripts.remove(old);
    scripts.insert(script);
    // The document shown now gets it too.
    d->page->runJavaScript(source, kCallsWorld);
}

int HtmlView::pendingNavigations() const {
    return int(d->reports.size());
}

QString HtmlView::canonicalAddress(const QString& address) {
    return navigation::canonicalAddress(address);
}

QWebEngineView* HtmlView::engineView() const {
    return d->view;
}
