/*
 * Answers the engine's requests for the program's scheme. A path stored by put is answered with
 * its stored bytes. Any other path is tried as a part address and served from the parts source of
 * the document it names. A request that matches neither fails as not found. keepOnly prunes both
 * stores together, so the parts of a replaced document stop being served along with the document.
 */
#include "platform/view/DocumentHandler.h"

#include "platform/view/HtmlViewEngine.h"
#include "platform/view/PageChars.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace htmlview {

void DocumentHandler::keepOnly(const QString& path) {
    for (auto it = documents_.begin(); it != documents_.end();) {
        // erase returns the next iterator, so the loop moves on in both branches. For keys "/1",
        // "/2", "/3", keepOnly("/3") leaves only "/3".
        it = it.key() == path ? std::next(it) : documents_.erase(it);
    }
    for (auto it = parts_.begin(); it != parts_.end();) {
        it = it.key() == path ? std::next(it) : parts_.erase(it);
    }
}

void DocumentHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const QString path = job->requestUrl().path();
    const auto it = documents_.constFind(path);
    if (it == documents_.constEnd()) {
        if (!servePart(path, job))
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The buffer's parent is the job, so the buffer is freed with the job.
    auto* buffer = new QBuffer(job);
    buffer->setData(*it);
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}

// A null pointer removes whatever parts are stored under the path.
void DocumentHandler::putParts(const QString& path, std::shared_ptr<HtmlDocumentParts> parts) {
    if (parts)
        parts_.insert(path, std::move(parts));
    else
        parts_.remove(path);
}

bool DocumentHandler::servePart(const QString& path, QWebEngineUrlRequestJob* job) {
    const std::optional<PartAddress> address = parsePartPath(path);
    if (!address)
        return false;
    const auto it = parts_.constFind(address->document);
    if (it == parts_.constEnd())
        return false;
    // The source may be dropped while it works (it runs no event loop, but stays safe).
    const std::shared_ptr<HtmlDocumentParts> parts = it.value();
    std::optional<QString> text;
    // An exception from the source is logged and handled as no part, so the request fails as
    // UrlNotFound.
    try {
        text = parts->part(address->index);
    } catch (const std::exception& e) {
        qWarning("HtmlView: part %d of a document failed: %s", address->index, e.what());
    }
    if (!text)
        return false;
    auto* buffer = new QBuffer(job);
    // The same text form as a whole document: line ends as CR LF, UTF-8 with its mark.
    buffer->setData(QByteArrayLiteral("\xEF\xBB\xBF") +
                    withCrLfLineEnds(pagechars::toPage(*text)).toUtf8());
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    return true;
}

} // namespace htmlview
