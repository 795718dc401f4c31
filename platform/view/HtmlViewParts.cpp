// The parts of a view's documents: kept with their document, served to its script.
#include "platform/view/HtmlViewEngine.h"
#include "platform/view/PageChars.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

#include <algorithm>

namespace htmlview {

std::optional<PartAddress> parsePartPath(const QString& path) {
    const QStringList pieces = path.split(QLatin1Char('/'));
    // "", "<n>", "part", "<k>"
    if (pieces.size() != 4 || !pieces[0].isEmpty() || pieces[1].isEmpty() ||
        pieces[2] != QLatin1String("part")) {
        return std::nullopt;
    }
    const auto isNumber = [](const QString& text) {
        return !text.isEmpty() && text.size() <= 9 &&
               std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!isNumber(pieces[1]) || !isNumber(pieces[3]))
        return std::nullopt;
    return PartAddress{QLatin1Char('/') + pieces[1], pieces[3].toInt()};
}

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
    try {
        text = parts->part(address->index);
    } catch (const std::exception& e) {
        qWarning("HtmlView: part %d of a document failed: %s", address->index, e.what());
    }
    if (!text)
        return false;
    auto* buffer = new QBuffer(job);
    // The same text form as a whole document: line ends as CR LF, UTF-8 with its mark.
    buffer->setData(QByteArrayLiteral("\xEF\xBB\xBF") + withCrLfLineEnds(pagechars::toPage(*text)).toUtf8());
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    return true;
}

} // namespace htmlview
