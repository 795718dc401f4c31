#include "platform/view/HtmlView.h"

#include "platform/view/CanonicalAddress.h"
#include "platform/view/CommandQueue.h"
#include "platform/view/DocumentLoads.h"
#include "platform/view/HtmlViewEngine.h"
#include "platform/view/PagePosts.h"
#include "platform/view/PagePrinter.h"
#include "platform/view/ViewPage.h"

#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>
#include <QWebEngineView>

using namespace htmlview;

// The view's parts, each with one job, and how they hear of one another.
struct HtmlView::Impl {
    explicit Impl(HtmlView* view);
    // The page's renderer ended. In this order: the posts awaiting an answer are answered
    // with an error (the renderer's callbacks may never come), the documents go to a new
    // page, the program hears of it from the event loop behind those answers, and the last
    // document is loaded again.
    void onRendererEnded();

    HtmlView* q;
    CommandHost* commandHost; // what the documents' command runtime calls
    ViewPage page;            // the engine's objects and the page the documents are shown in
    DocumentLoads loads;      // the documents loaded into the page
    PagePosts posts;          // the scripts posted to the document
    CommandQueue commands;    // the page's navigations, for the navigation handler
    PagePrinter printer;      // the print command and PDF output
};

HtmlView::Impl::Impl(HtmlView* view)
    : q(view), commandHost(new CommandHost(view)), page(view, commandHost), loads(page),
      posts(page, loads), commands(page, loads), printer(*view, page) {
    page.onConsole = [this](const QString& message) { return loads.onConsole(message); };
    page.onNavigation = [this](const QUrl& url, QWebEnginePage::NavigationType type,
                               bool isMainFrame) {
        return commands.onNavigation(url, type, isMainFrame);
    };
    commandHost->onReport = [this](const QVariantList& command) { commands.onCommand(command); };
    QObject::connect(&page, &ViewPage::loadingChanged, &loads, &DocumentLoads::onLoadingChanged);
    QObject::connect(&page, &ViewPage::rendererEnded, q, [this] { onRendererEnded(); });
    // Posts held for a pending document go with it, or are sent once it is loaded.
    QObject::connect(&loads, &DocumentLoads::loadStarted, &posts,
                     [this] { posts.releasePosts(false); });
    QObject::connect(&loads, &DocumentLoads::loadEnded, &posts, &PagePosts::releasePosts);
    QObject::connect(&loads, &DocumentLoads::documentLoaded, q, &HtmlView::documentLoaded);
}

void HtmlView::Impl::onRendererEnded() {
    posts.answerAwaitedOnRendererEnd();
    page.replace();
    QMetaObject::invokeMethod(q, &HtmlView::rendererEnded, Qt::QueuedConnection);
    loads.recover();
}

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

HtmlView::HtmlView(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusProxy(d->page.view());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->page.view());
}

HtmlView::~HtmlView() {
    d->commandHost->onReport = nullptr;
    d->page.close();
}

void HtmlView::loadHtml(const QString& html) {
    loadHtml(html, nullptr);
}

void HtmlView::loadHtml(const QString& html, std::shared_ptr<HtmlDocumentParts> parts) {
    d->loads.loadHtml(html, std::move(parts));
}

void HtmlView::navigate(const QString& address) {
    d->loads.navigate(address);
}

int HtmlView::readyState() {
    return d->loads.readyState();
}

void HtmlView::post(const QString& body, const QVariantList& args) {
    d->posts.post(QStringLiteral("evaluate"), {body, QVariant(args)});
}

void HtmlView::post(const QString& body, const QVariantList& args, PostAnswer done,
                    const QString& what) {
    d->posts.postAnswered(QStringLiteral("evaluate"), {body, QVariant(args)}, std::move(done),
                          what);
}

void HtmlView::print(PrintDone done) {
    d->printer.print(std::move(done));
}

void HtmlView::setPrintDialog(PrintDialog dialog) {
    d->printer.setPrintDialog(std::move(dialog));
}

void HtmlView::printToPdf(const QString& filePath, const QPageLayout& layout,
                          std::function<void(const QString& error)> done) {
    d->printer.printToPdf(filePath, layout, std::move(done));
}

void HtmlView::setUserAgent(const QString& userAgent) {
    d->page.profile()->setHttpUserAgent(userAgent);
}

QString HtmlView::userAgent() const {
    return d->page.profile()->httpUserAgent();
}

void HtmlView::setPrintTimeout(int milliseconds) {
    d->printer.setPrintTimeout(milliseconds);
}

void HtmlView::setNavigationHandler(NavigationHandler handler) {
    d->commands.setNavigationHandler(std::move(handler));
}

void HtmlView::setNavigationHandler(AddressHandler handler) {
    if (!handler) {
        d->commands.setNavigationHandler(nullptr);
        return;
    }
    d->commands.setNavigationHandler(
        [handler = std::move(handler)](const QString& address, const QVariant&, bool& cancel) {
            handler(address, cancel);
        });
}

void HtmlView::setCommandState(const QString& body) {
    d->commands.setCommandState(body);
}

int HtmlView::pendingNavigations() const {
    return d->commands.pending();
}

QString HtmlView::canonicalAddress(const QString& address) {
    return navigation::canonicalAddress(address);
}

QWebEngineView* HtmlView::engineView() const {
    return d->page.view();
}
