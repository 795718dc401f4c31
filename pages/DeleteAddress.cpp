#include "pages/DeleteAddress.h"

#include <QRegularExpression>
#include <QUrl>

QString deleteAddress(const QString& kind) {
    return QStringLiteral("DEL://") + QString::fromLatin1(QUrl::toPercentEncoding(kind)) +
           QLatin1Char('/');
}

std::optional<QString> deleteAddressKind(const QString& address) {
    // The first run of word characters followed by "://", then the shortest text up to a
    // "/". It may be empty: "DEL:///" is the link of the kind "".
    static const QRegularExpression pattern(QStringLiteral("(\\w+)://(.*?)/"));
    const QRegularExpressionMatch match = pattern.match(address);
    if (!match.hasMatch() || match.captured(1).toUpper() != QLatin1String("DEL")) {
        return std::nullopt;
    }
    return QUrl::fromPercentEncoding(match.captured(2).toUtf8());
}
