/*
 * Keeps the printout header and footer codes in the user's settings and expands a code string into
 * the three aligned parts of one printed line. read falls back to the standard value separately
 * for each missing value. write turns a failed save into an exception naming the settings file.
 * expand is applied once per page, with that page's fields.
 */
#include "platform/print/PageSetup.h"

#include "platform/dialogs/UserSettings.h"
#include "platform/text/ErrorTexts.h"
#include "platform/text/ShortDate.h"

#include <stdexcept>

namespace pagesetup {

namespace {

const QString kGroup = QStringLiteral("PageSetup");
const QString kHeader = QStringLiteral("header");
const QString kFooter = QStringLiteral("footer");

} // namespace

HeaderFooter standardValues() {
    return {QStringLiteral("&w&b页码，&p/&P"), QStringLiteral("&u&b&d")};
}

void write(const HeaderFooter& values) {
    // A non-empty result means the values did not reach the settings file; the text is used as the
    // file's name in the message.
    const QString notWritten =
        usersettings::write(kGroup, {{kFooter, values.footer}, {kHeader, values.header}});
    if (!notWritten.isEmpty()) {
        throw std::runtime_error(errortext::pageSetupNotWritten(notWritten).toStdString());
    }
}

HeaderFooter read() {
    const HeaderFooter standard = standardValues();
    return {usersettings::read(kGroup, kHeader, standard.header).toString(),
            usersettings::read(kGroup, kFooter, standard.footer).toString()};
}

// Builds the parts in one pass, starting a new part at each &b. For example, "A&bB&bC&bD" gives
// the parts A, B, C and D, which become left A, centre BC and right D.
Line expand(const QString& codes, const PageFields& fields) {
    QStringList parts(1);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QChar c = codes[i];
        // A lone "&" at the very end has no code after it, so it is kept as it stands.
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
        // An unknown code keeps both of its characters, so "&x" stays "&x".
        default:
            parts.last() += c;
            parts.last() += code;
            break;
        }
    }
    Line line;
    line.left = parts.first();
    // With exactly one &b there is only a left and a right part, and the centre stays empty.
    if (parts.size() == 2) {
        line.right = parts[1];
    } else if (parts.size() > 2) {
        line.right = parts.last();
        line.centre = parts.mid(1, parts.size() - 2).join(QString());
    }
    return line;
}

} // namespace pagesetup
