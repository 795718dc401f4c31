/*
 * Builds the list's CSV bytes: each field goes through csvField, each row through csvLine, and the
 * header row comes before the items.
 */
#include "configlist/ListCsv.h"

namespace {

// A field with no comma, quote, CR or LF stays bare. Any other field has its quotes doubled and is
// wrapped in quotes, so a"b becomes "a""b".
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvLine(const QString& first, const QString& second) {
    return csvField(first) + QLatin1Char(',') + csvField(second) + QStringLiteral("\r\n");
}

} // namespace

QByteArray listCsv(const QList<QPair<QString, QString>>& items) {
    QString text = csvLine(QStringLiteral("种类"), QStringLiteral("型号"));
    for (const auto& [kind, model] : items) {
        text += csvLine(kind, model);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
