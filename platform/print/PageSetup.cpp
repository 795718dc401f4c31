#include "platform/print/PageSetup.h"

#include "platform/text/ErrorTexts.h"
#include "platform/text/ShortDate.h"

#include <QSettings>

#include <stdexcept>

namespace pagesetup {

namespace {

const QString kGroup = QStringLiteral("PageSetup");
const QString kHeader = QStringLiteral("header");
const QString kFooter = QStringLiteral("footer");

// The program's own settings file of the user (~/.config/parvex/2010Parvex.conf), whatever
// names the application was given.
const QString kOrganization = QStringLiteral("parvex");
const QString kApplication = QStringLiteral("2010Parvex");

} // namespace

HeaderFooter standardValues() {
    return {QStringLiteral("&w&b页码，&p/&P"), QStringLiteral("&u&b&d")};
}

void write(const HeaderFooter& values) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
    settings.beginGroup(kGroup);
    settings.setValue(kFooter, values.footer);
    settings.setValue(kHeader, values.header);
    settings.endGroup();
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        throw std::runtime_error(
            errortext::pageSetupNotWritten(settings.fileName()).toStdString());
    }
}

HeaderFooter read() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication);
    settings.beginGroup(kGroup);
    const HeaderFooter standard = standardValues();
    return {settings.value(kHeader, standard.header).toString(),
            settings.value(kFooter, standard.footer).toString()};
}

Line expand(const QString& codes, const PageFields& fields) {
    QStringList parts(1);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar c = codes[i];
        if (c != QLatin1Char('&') || i + 1 == codes.size()) {
            parts.last() += c;
            continue;
        }
        const QChar code = codes[++i];
        switch (code.unicode()) {
        case 'w':
            parts.last() += fields.title;
            break;
        case 'u':
            parts.last() += fields.address;
            break;
        case 'd':
            parts.last() += shortDate(fields.date);
            break;
        case 'p':
            parts.last() += QString::number(fields.page);
            break;
        case 'P':
            parts.last() += QString::number(fields.pages);
            break;
        case 'b':
            parts.append(QString());
            break;
        case '&':
            parts.last() += QLatin1Char('&');
            break;
        default:
            parts.last() += c;
            parts.last() += code;
            break;
        }
    }
    Line line;
    line.left = parts.first();
    if (parts.size() == 2) {
        line.right = parts[1];
    } else if (parts.size() > 2) {
        line.right = parts.last();
        line.centre = parts.mid(1, parts.size() - 2).join(QString());
    }
    return line;
}

} // namespace pagesetup
