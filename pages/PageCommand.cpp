#include "pages/PageCommand.h"

#include <utility>

namespace {

const QString kSelectChanged = QStringLiteral("SELECTCHANGED://");
const QString kFitOnly = QStringLiteral("FITONLY://");
const QString kShowCounts = QStringLiteral("SHOWCOUNTS://");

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
    static const std::pair<const QString*, PageCommand::Kind> kWithArgument[] = {
        {&kSelectChanged, PageCommand::Kind::SelectChanged},
        {&kFitOnly, PageCommand::Kind::FitOnly},
        {&kShowCounts, PageCommand::Kind::ShowCounts},
    };
    for (const auto& [word, kind] : kWithArgument) {
        if (upper.startsWith(*word)) {
            QString rest = upper;
            rest.remove(*word).remove(QLatin1Char('/'));
            return {kind, rest};
        }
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
