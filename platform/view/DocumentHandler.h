#pragma once

#include "platform/view/HtmlDocumentParts.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QWebEngineUrlSchemeHandler>

#include <memory>

namespace htmlview {

// Serves the view's documents: parvex://doc/<n> gives the n-th text given to loadHtml,
// as UTF-8 with a byte order mark (the mark decides the encoding whatever the headers),
// and parvex://doc/<n>/part/<k> part k of that document's parts.
class DocumentHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void put(const QString& path, QByteArray bytes) { documents_.insert(path, std::move(bytes)); }
    void putParts(const QString& path, std::shared_ptr<HtmlDocumentParts> parts);
    // Forgets every document but `path` (the one the view shows, kept for recovery), and
    // the parts of every other document.
    void keepOnly(const QString& path);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

private:
    // Answers a request for a document's part; false when `path` names no part.
    bool servePart(const QString& path, QWebEngineUrlRequestJob* job);

    QHash<QString, QByteArray> documents_;
    QHash<QString, std::shared_ptr<HtmlDocumentParts>> parts_;
};

} // namespace htmlview
