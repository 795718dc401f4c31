#include "platform/view/PagePosts.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/DocumentLoads.h"
#include "platform/view/HtmlViewEngine.h"
#include "platform/view/JsLiteral.h"
#include "platform/view/PageChars.h"
#include "platform/view/ViewPage.h"

#include <QPointer>

namespace htmlview {

namespace {

// The script that calls `function` of the program's calls in the page with `args`.
// Names and values reach the page as literal arguments, never as script text; with the
// characters a page cannot hold carried as their stand-ins (PageChars.h). A document that
// lacks the program's calls (a new one, or one that replaced them) gets them first, in the
// same script: every call runs in the order posted, none is sent again behind others.
QString callScript(const QString& function, const QVariantList& args) {
    return QStringLiteral("(function(){if(!(window.__pvx&&window.__pvx.doc===document)){") +
           callsSource() + QStringLiteral("}return window.__pvx.call(") + jslit::string(function) +
           QLatin1Char(',') + jslit::array(pagechars::toPage(QVariant(args)).toList()) +
           QStringLiteral(");})()");
}

// The text of a failed call's answer [code, value] (HtmlViewCalls.js).
QString failureText(int code, const QVariantList& reply, const QString& work) {
    const QString what = work.isEmpty() ? errortext::runningScript() : work;
    switch (code) {
    case 2:
        return errortext::pageScriptFailed(what, reply.value(1).toString());
    case 3:
        return QStringLiteral("It's not html document");
    case -1:
        // No answer at all: the renderer ended under the script.
        return errortext::rendererEnded(what);
    default:
        return errortext::pageNoUsableAnswer(what);
    }
}

} // namespace

PagePosts::PagePosts(ViewPage& page, const DocumentLoads& loads) : page_(page), loads_(loads) {}

void PagePosts::post(const QString& function, const QVariantList& args) {
    postAnswered(function, args, nullptr);
}

void PagePosts::postAnswered(const QString& function, const QVariantList& args, PostAnswer done,
                             const QString& what) {
    HeldPost post{function, args, std::move(done), what};
    if (loads_.loadPending()) {
        heldPosts_.append(std::move(post));
        return;
    }
    sendPost(post);
}

void PagePosts::sendPost(const HeldPost& post) {
    const quint64 number = ++postCount_;
    if (post.done) {
        awaitedAnswers_.insert(number, post.done);
    }
    QPointer<PagePosts> alive(this);
    page_.page()->runJavaScript(
        callScript(post.function, post.args), kCallsWorld,
        [this, alive, post, number](const QVariant& answer) {
            if (!alive || page_.closing())
                return;
            const QVariantList reply = answer.toList();
            const int code = reply.isEmpty() ? -1 : reply.first().toInt();
            if (post.done && !awaitedAnswers_.contains(number))
                return; // answered already: the renderer ended
            awaitedAnswers_.remove(number);
            if (post.done)
                post.done(code == 0 ? pagechars::fromPage(reply.value(1)) : QVariant(),
                          code == 0 ? QString() : failureText(code, reply, post.what));
        });
}

void PagePosts::answerAwaitedOnRendererEnd() {
    const QList<PostAnswer> awaited = std::exchange(awaitedAnswers_, {}).values();
    for (const PostAnswer& done : awaited) {
        QMetaObject::invokeMethod(
            this,
            [done] { done(QVariant(), errortext::rendererEnded(errortext::runningScript())); },
            Qt::QueuedConnection);
    }
}

void PagePosts::releasePosts(bool documentReady) {
    const QList<HeldPost> held = std::exchange(heldPosts_, {});
    for (const HeldPost& post : held) {
        if (documentReady) {
            sendPost(post);
        } else if (post.done) {
            // From the event loop: the load that drops it is still in progress here.
            QMetaObject::invokeMethod(
                this,
                [done = post.done] {
                    done(QVariant(), errortext::documentReplaced(errortext::runningScript()));
                },
                Qt::QueuedConnection);
        }
    }
}

} // namespace htmlview
