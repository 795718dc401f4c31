/*
 * Helpers for the engine side of the view: a scheme filter for what the engine may load, an
 * address comparison, a line-end rewriter, and the three script sources. Each source is read from
 * its resource once, on first call, into a function-local static; later calls return the same
 * text.
 */
#include "platform/view/HtmlViewEngine.h"

#include "platform/view/PageScripts.h"

#include <QStringList>

namespace htmlview {

bool isLoadable(const QUrl& url) {
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("file"), QStringLiteral("about"),
                                        QStringLiteral("data"), QStringLiteral("blob"),
                                        QStringLiteral("qrc"),  QString::fromLatin1(kScheme)};
    // An invalid address is refused whatever its scheme, and so is any scheme not in the list, an
    // empty one included.
    return url.isValid() && schemes.contains(url.scheme());
}

bool sameUrl(const QUrl& a, const QUrl& b) {
    const auto options = QUrl::StripTrailingSlash | QUrl::NormalizePathSegments;
    return a.adjusted(options) == b.adjusted(options);
}

// Example: "a\rb\r\nc\n" becomes "a\r\nb\r\nc\r\n", and a final line with no line end gets none
// added.
QString withCrLfLineEnds(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    while (c != end) {
        const QChar* run = c;
        while (c != end && *c != QLatin1Char('\r') && *c != QLatin1Char('\n')) {
            ++c;
        }
        out.append(run, c - run);
        if (c == end) {
            break;
        }
        // A CR directly followed by LF is a single line end, so both are stepped over to give one
        // CR LF, not two.
        if (*c == QLatin1Char('\r') && c + 1 != end && c[1] == QLatin1Char('\n')) {
            ++c;
        }
        ++c;
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

QString pageRuntimeSource() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/parvex/HtmlViewRuntime.js"));
    return source;
}

QString commandsSource() {
    static const QString source =
        pagescript::resource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n') +
        pagescript::resource(QStringLiteral(":/parvex/HtmlViewCommands.js"));
    return source;
}

QString callsSource() {
    static const QString source = pagescript::resource(QStringLiteral(":/parvex/HtmlViewCalls.js"));
    return source;
}

} // namespace htmlview
