// Scripts posted to a view's document: held while the program's load is pending, sent in
// the order given, answered from the engine's callback when the caller asks for an answer.
#include "platform/view/HtmlViewImpl.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/PageChars.h"

#include <QPointer>
#include <QWebEnginePage>

using namespace htmlview;

namespace {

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

void HtmlView::Impl::postAnswered(const QString& function, const QVariantList& args,
                                  PostAnswer done, const QString& what) {
    HeldPost post{function, args, std::move(done), what};
    if (loadPending) {
        heldPosts.append(std::move(post));
        return;
    }
    sendPost(post);
}

void HtmlView::Impl::sendPost(const HeldPost& post) {
    const quint64 number = ++postCount;
    if (post.done) {
        awaitedAnswers.insert(number, post.done);
    }
    QPointer<HtmlView> alive(q);
    page->runJavaScript(
        callScript(post.function, post.args), kCallsWorld,
        [this, alive, post, number](const QVariant& answer) {
            if (!alive || destroying)
                return;
            const QVariantList reply = answer.toList();
            const int code = reply.isEmpty() ? -1 : reply.first().toInt();
            if (post.done && !awaitedAnswers.contains(number))
                return; // answered already: the renderer ended
            awaitedAnswers.remove(number);
            if (post.done)
                post.done(code == 0 ? pagechars::fromPage(reply.value(1)) : QVariant(),
                          code == 0 ? QString() : failureText(code, reply, post.what));
        });
}

void HtmlView::Impl::answerAwaitedOnRendererEnd() {
    const QList<PostAnswer> awaited = std::exchange(awaitedAnswers, {}).values();
    for (const PostAnswer& done : awaited) {
        QMetaObject::invokeMethod(
            q, [done] { done(QVariant(), errortext::rendererEnded(errortext::runningScript())); },
            Qt::QueuedConnection);
    }
}

void HtmlView::Impl::releasePosts(bool documentReady) {
    const QList<HeldPost> held = std::exchange(heldPosts, {});
    for (const HeldPost& post : held) {
        if (documentReady) {
            sendPost(post);
        } else if (post.done) {
            // From the event loop: the load that drops it is still in progress here.
            QMetaObject::invokeMethod(
                q,
                [done = post.done] {
                    done(QVariant(), errortext::documentReplaced(errortext::runningScript()));
                },
                Qt::QueuedConnection);
        }
    }
}
