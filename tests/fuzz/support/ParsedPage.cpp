/*
 * Parses a page's HTML with gumbo and answers look-ups on the resulting tree. The constructor
 * encodes the text as UTF-8 and keeps those bytes next to the parse output for the page's
 * lifetime; the destructor frees that output. The helpers walk gumbo nodes: byId searches
 * depth-first, childElements filters out text and comments, tableRows descends through row groups,
 * and text joins the descendant text nodes in order.
 */
#include "tests/fuzz/support/ParsedPage.h"

namespace {

// Preorder depth-first search, so the first match in document order wins. Text, comment and
// template nodes end that branch with null.
const GumboNode* findById(const GumboNode* node, const QString& id) {
    if (node->type != GUMBO_NODE_ELEMENT) {
        return nullptr;
    }
    if (ParsedPage::attribute(node, "id") == id) {
        return node;
    }
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        if (const GumboNode* found = findById(static_cast<const GumboNode*>(children.data[i]), id)) {
            return found;
        }
    }
    return nullptr;
}

// Whitespace nodes count as text, so the spaces between tags stay in the result. Comments and any
// other node types add nothing.
void appendText(const GumboNode* node, QString& out) {
    switch (node->type) {
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_WHITESPACE:
    case GUMBO_NODE_CDATA:
        out += QString::fromUtf8(node->v.text.text);
        break;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE: {
        const GumboVector& children = node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            appendText(static_cast<const GumboNode*>(children.data[i]), out);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

// utf8_ is declared before output_, so the bytes are filled before the parse reads them, and they
// stay alive as long as the output.
ParsedPage::ParsedPage(const QString& html)
    : utf8_(html.toUtf8()),
      output_(gumbo_parse_with_options(&kGumboDefaultOptions, utf8_.constData(),
                                       std::size_t(utf8_.size()))) {}

ParsedPage::~ParsedPage() {
    gumbo_destroy_output(&kGumboDefaultOptions, output_);
}

const GumboNode* ParsedPage::body() const {
    // The body is looked for only among the root element's child elements; null when none is
    // there.
    for (const GumboNode* child : childElements(output_->root)) {
        if (is(child, GUMBO_TAG_BODY)) {
            return child;
        }
    }
    return nullptr;
}

const GumboNode* ParsedPage::byId(const QString& id) const {
    return findById(output_->root, id);
}

QList<const GumboNode*> ParsedPage::childElements(const GumboNode* node) {
    QList<const GumboNode*> out;
    if (node == nullptr || node->type != GUMBO_NODE_ELEMENT) {
        return out;
    }
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT) {
            out.append(child);
        }
    }
    return out;
}

// Recurses only into tbody, thead and tfoot, never into cells. A table whose tbody holds two rows,
// one of them holding a nested table, gives exactly those two rows.
QList<const GumboNode*> ParsedPage::tableRows(const GumboNode* table) {
    QList<const GumboNode*> rows;
    for (const GumboNode* child : childElements(table)) {
        if (is(child, GUMBO_TAG_TR)) {
            rows.append(child);
        } else if (is(child, GUMBO_TAG_TBODY) || is(child, GUMBO_TAG_THEAD) ||
                   is(child, GUMBO_TAG_TFOOT)) {
            rows += tableRows(child);
        }
    }
    return rows;
}

QString ParsedPage::text(const GumboNode* node) {
    QString out;
    if (node != nullptr) {
        appendText(node, out);
    }
    return out;
}

QString ParsedPage::attribute(const GumboNode* element, const char* name) {
    if (element == nullptr || element->type != GUMBO_NODE_ELEMENT) {
        return QString();
    }
    const GumboAttribute* found = gumbo_get_attribute(&element->v.element.attributes, name);
    return found == nullptr ? QString() : QString::fromUtf8(found->value);
}

// toUcs4 joins surrogate pairs first, so noncharacters beyond the basic plane are caught too:
// U+1FFFF masked with 0xFFFE gives 0xFFFE, so it becomes U+FFFD. Tab, LF, FF and CR are kept, and
// so is NUL.
QString ParsedPage::asRead(const QString& text) {
    QString out;
    for (const char32_t c : text.toUcs4()) {
        const bool replaced = (c >= 0x1 && c <= 0x8) || c == 0xB || (c >= 0xE && c <= 0x1F) ||
                              (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) ||
                              (c & 0xFFFE) == 0xFFFE;
        out += QStringView(QChar::fromUcs4(replaced ? 0xFFFD : c));
    }
    return out;
}

bool ParsedPage::is(const GumboNode* node, GumboTag tag) {
    return node != nullptr && node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag;
}
