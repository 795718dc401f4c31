#include "platform/view/ViewPage.h"

#include "platform/view/DocumentHandler.h"

#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

namespace htmlview {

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

ViewPage::ViewPage(QWidget* widget, QObject* commandHost) {
    // A profile of the view's own: the user agent is a profile's setting, and the views of
    // the program may send different ones.
    profile_ = new QWebEngineProfile(widget);
    documents_ = new DocumentHandler(profile_);
    profile_->installUrlSchemeHandler(kScheme, documents_);

    // The documents' commands come through a web channel in the program's own script world.
    channel_ = new QWebChannel(widget);
    channel_->registerObject(QStringLiteral("parvexHost"), commandHost);

    // The program's calls are not among them: each posted call brings them to a document
    // that lacks them (PagePosts).
    scripts_ = {documentScript("parvex-runtime", QWebEngineScript::MainWorld, pageRuntimeSource()),
                documentScript("parvex-commands", kCallsWorld, commandsSource())};

    view_ = new QWebEngineView(widget);
    createPage();
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    view_->setAcceptDrops(false); // a dropped link would navigate
}

void ViewPage::createPage() {
    page_ = new EnginePage(profile_, nullptr);
    page_->onNavigation = [this](const QUrl& url, QWebEnginePage::NavigationType type,
                                 bool isMainFrame) {
        return onNavigation ? onNavigation(url, type, isMainFrame) : false;
    };
    page_->onConsole = [this](const QString& message) {
        return onConsole ? onConsole(message) : false;
    };
    QWebEngineSettings* settings = page_->settings();
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    page_->scripts().insert(scripts_);
    page_->setWebChannel(channel_, kCallsWorld);
    view_->setPage(page_);
    connect(page_, &QWebEnginePage::loadingChanged, this, &ViewPage::loadingChanged);
    connect(page_, &QWebEnginePage::pdfPrintingFinished, this, &ViewPage::pdfPrintingFinished);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus, int) {
                if (closing_)
                    return;
                ++rendererEnds_;
                emit rendererEnded();
            });
}

void ViewPage::releasePage() {
    disconnect(page_, nullptr, this, nullptr);
    page_->onNavigation = nullptr;
    page_->onConsole = nullptr;
}

void ViewPage::replace() {
    releasePage();
    page_->deleteLater();
    createPage();
}

void ViewPage::close() {
    closing_ = true;
    releasePage();
    // The page must go before its profile.
    delete view_;
    view_ = nullptr;
    delete page_;
    page_ = nullptr;
    delete profile_;
    profile_ = nullptr;
}

void ViewPage::setDocumentScript(const char* name, quint32 world, const QString& source) {
    const QWebEngineScript script = documentScript(name, world, source);
    scripts_.removeIf(
        [&script](const QWebEngineScript& old) { return old.name() == script.name(); });
    scripts_.append(script);
    QWebEngineScriptCollection& scripts = page_->scripts();
    for (const QWebEngineScript& old : scripts.find(script.name()))
        scripts.remove(old);
    scripts.insert(script);
    // The document shown now gets it too.
    page_->runJavaScript(source, world);
}

} // namespace htmlview
