/*
 * Gives the marking call: the marking script, read once, with the keyword and the mark colour as
 * its arguments.
 */
#include "pages/KeywordMarks.h"

#include "platform/view/PageScripts.h"

namespace pages {

QString keywordMarkColour() {
    return QStringLiteral("#FFFF66");
}

PageCall keywordMarksCall(const QString& keyword) {
    static const QString script = pagescript::resource(QStringLiteral(":/parvex/KeywordMarks.js"));
    return {script, {keyword, keywordMarkColour()}};
}

} // namespace pages
