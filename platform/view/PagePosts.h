#pragma once

#include "platform/view/HtmlView.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace htmlview {

class DocumentLoads;
class ViewPage;

// The scripts the program posts to a view's document: calls of the program's calls in the
// page (HtmlViewCalls.js), run in the program's own script world in the order given. An
// answered post gets its answer through `done` from the engine's callback.
//
// While a load of the program is pending, posts are held and sent in order once it has
// ended: they are meant for the document being loaded. A load that replaces it, or that
// fails, drops them, and each answer says so (releasePosts).
class PagePosts : public QObject {
    Q_OBJECT
public:
    using PostAnswer = HtmlView::PostAnswer;

    PagePosts(ViewPage& page, const DocumentLoads& loads);

    // Calls `function` of the page's calls with `args`, neither waited for nor answered.
    void post(const QString& function, const QVariantList& args);
    // The same call, answered; `what` names the work in errors.
    void postAnswered(const QString& function, const QVariantList& args, PostAnswer done,
                      const QString& what = QString());
    // The pending load has ended (`documentReady`: with the document shown) or has been
    // replaced by another (false): the held posts are sent, or dropped with an answer
    // from the event loop.
    void releasePosts(bool documentReady);
    // The renderer ended: its callbacks may never come, so every post sent and not yet
    // answered is answered with an error, from the event loop.
    void answerAwaitedOnRendererEnd();

private:
    struct HeldPost {
        QString function;
        QVariantList args;
        PostAnswer done;
        QString what; // the work in the user's words, for errors
    };
    void sendPost(const HeldPost& post);

    ViewPage& page_;
    const DocumentLoads& loads_;
    QList<HeldPost> heldPosts_;
    // Answers of posts sent and not yet answered, by their number.
    QHash<quint64, PostAnswer> awaitedAnswers_;
    quint64 postCount_ = 0;
};

} // namespace htmlview
