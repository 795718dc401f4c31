#include "platform/view/CanonicalAddress.h"

#include <QRegularExpression>
#include <QStringList>

namespace navigation {

QString canonicalAddress(const QString& address) {
    static const QRegularExpression form(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(//)(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QStringList web = {QStringLiteral("http"), QStringLiteral("https"),
                                    QStringLiteral("ftp"),  QStringLiteral("file"),
                                    QStringLiteral("ws"),   QStringLiteral("wss")};
    const QRegularExpressionMatch match = form.match(address);
    if (!match.hasMatch())
        return address;
    const QString rest = match.captured(3);
    const bool isWeb = web.contains(match.captured(1).toLower());
    qsizetype end = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest[i];
        if (c == QLatin1Char('/') || (isWeb && (c == QLatin1Char('?') || c == QLatin1Char('#')))) {
            end = i;
            break;
        }
    }
    // A host already followed by "/" needs nothing added.
    if (end < rest.size() && rest[end] == QLatin1Char('/'))
        return address;
    const qsizetype hostEnd = match.capturedStart(3) + end;
    return address.left(hostEnd) + QLatin1Char('/') + address.mid(hostEnd);
}

} // namespace navigation
