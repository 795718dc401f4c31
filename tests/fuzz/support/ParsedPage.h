#pragma once

#include <QList>
#include <QString>

#include <gumbo.h>

// A page's HTML text parsed as a browser parses it (the HTML5 parsing rules, by gumbo),
// with the few look-ups the page checks need. Elements are gumbo's nodes, owned by the
// page.
class ParsedPage {
public:
    explicit ParsedPage(const QString& html);
    ~ParsedPage();
    ParsedPage(const ParsedPage&) = delete;
    ParsedPage& operator=(const ParsedPage&) = delete;

    const GumboNode* body() const;
    // The first element in document order whose id is `id`, or null.
    const GumboNode* byId(const QString& id) const;

    // The child elements of `node` (text between them left out).
    static QList<const GumboNode*> childElements(const GumboNode* node);
    // The rows of a table, through its row groups, not those of tables inside its cells.
    static QList<const GumboNode*> tableRows(const GumboNode* table);
    // The text of `node` as the document holds it: all its descendant text, in order.
    static QString text(const GumboNode* node);
    // The value of attribute `name` of an element, or a null QString when it has none.
    static QString attribute(const GumboNode* element, const char* name);
    static bool is(const GumboNode* node, GumboTag tag);

    // `text` as this parser reads it from a page that holds it: gumbo (0.10) reads the
    // control characters other than whitespace and the noncharacters as U+FFFD, where a
    // browser keeps them.
    static QString asRead(const QString& text);

private:
    QByteArray utf8_;
    GumboOutput* output_;
};
