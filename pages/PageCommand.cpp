#include "pages/PageCommand.h"

#include <utility>

namespace {

const QString kSelectChanged = QStringLiteral("SELECTCHANGED://");

// Command words match in any letter case; only ASCII letters are folded.
QString asciiUpper(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - ('a' - 'A'));
        }
    }
    return out;
}

} // namespace

PageCommand parsePageCommand(const QString& address) {
    const QString upper = asciiUpper(address);
    if (upper.startsWith(kSelectChanged)) {
        QString rest = upper;
        rest.remove(kSelectChanged).remove(QLatin1Char('/'));
        return {PageCommand::Kind::SelectChanged, rest};
    }
    static const std::pair<const char*, PageCommand::Kind> kExact[] = {
        {"GOBACK:///", PageCommand::Kind::GoBack},
        {"ADDTOLIST:///", PageCommand::Kind::AddToList},
        {"ADDTOCOMPARE:///", PageCommand::Kind::AddToCompare},
        {"SEARCH:///", PageCommand::Kind::Search},
    };
    for (const auto& [word, kind] : kExact) {
        if (upper == QLatin1String(word)) {
            return {kind, QString()};
        }
    }
    return {};
}
