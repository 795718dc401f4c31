#pragma once

#include <QString>

#include <optional>

// Further parts of a document that the document's own script asks for while the view
// shows it, so that a long page need not be loaded whole. Part k of the document at
// parvex://doc/<n> is served at parvex://doc/<n>/part/<k> (for XMLHttpRequest; the
// engine refuses fetch() for the program's scheme). The view keeps a document's parts
// as long as it keeps the document: once another document has replaced it, its parts
// are no longer served.
class HtmlDocumentParts {
public:
    virtual ~HtmlDocumentParts() = default;
    // The text of part `index`, or nothing when there is no such part. Called from the
    // event loop, one request at a time.
    virtual std::optional<QString> part(int index) = 0;
};
