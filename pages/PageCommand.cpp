/*
 * Turns an address of the main view into a PageCommand by trying three groups in turn: commands
 * that carry text after their word, exact commands without an argument, then the add commands that
 * name a product by its position. The address is first upper-cased in ASCII only, so every
 * comparison is made against upper-case words. An address that fits no group gives the default
 * PageCommand, Kind::None.
 */
#include "pages/PageCommand.h"

#include <utility>

namespace {

const QString kSelectChanged = QStringLiteral("SELECTCHANGED://");
const QString kFitOnly = QStringLiteral("FITONLY://");
const QString kShowCounts = QStringLiteral("SHOWCOUNTS://");

// Command words match in any letter case; only ASCII letters are folded.
QString asciiUpper(const QString& text) {
    QString out = text;
    // Characters outside a to z, full-width letters included, pass through unchanged.
    for (QChar& c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            c = QChar(c.unicode() - ('a' - 'A'));
        }
    }
    return out;
}

// The position of "ADDTOLIST://<n>/" or "ADDTOCOMPARE://<n>/" (upper case): n of up to
// nine digits, the last slash the view's canonical form.
std::optional<int> productPosition(const QString& upper, const QString& word) {
    if (!upper.startsWith(word)) {
        return std::nullopt;
    }
    QString digits = upper.mid(word.size());
    if (digits.endsWith(QLatin1Char('/'))) {
        digits.chop(1);
    }
    // Nine digits cap the value at 999999999, below the largest int, so toInt cannot overflow;
    // leading zeros are allowed, "007" giving 7.
    if (digits.isEmpty() || digits.size() > 9) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    return digits.toInt();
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
            return {kind, rest, std::nullopt};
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
            return {kind, QString(), std::nullopt};
        }
    }
    static const std::pair<QString, PageCommand::Kind> kOfProduct[] = {
        {QStringLiteral("ADDTOLIST://"), PageCommand::Kind::AddToList},
        {QStringLiteral("ADDTOCOMPARE://"), PageCommand::Kind::AddToCompare},
    };
    for (const auto& [word, kind] : kOfProduct) {
        if (const std::optional<int> product = productPosition(upper, word)) {
            return {kind, QString(), product};
        }
    }
    // Kind::None, with an empty rowText and no product.
    return {};
}
