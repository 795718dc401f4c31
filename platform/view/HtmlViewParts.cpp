// The addresses of the parts of a view's documents (HtmlDocumentParts.h).
#include "platform/view/HtmlViewEngine.h"

#include <algorithm>

namespace htmlview {

// Example: "/12/part/3" splits into "", "12", "part", "3" and gives document "/12" with index 3. A
// trailing slash or any extra segment changes the count from four, and nothing is returned.
std::optional<PartAddress> parsePartPath(const QString& path) {
    const QStringList pieces = path.split(QLatin1Char('/'));
    // "", "<n>", "part", "<k>"
    if (pieces.size() != 4 || !pieces[0].isEmpty() || pieces[1].isEmpty() ||
        pieces[2] != QLatin1String("part")) {
        return std::nullopt;
    }
    // Only ASCII digits, at most nine of them, so toInt never overflows an int.
    const auto isNumber = [](const QString& text) {
        return !text.isEmpty() && text.size() <= 9 &&
               std::all_of(text.begin(), text.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (!isNumber(pieces[1]) || !isNumber(pieces[3]))
        return std::nullopt;
    return PartAddress{QLatin1Char('/') + pieces[1], pieces[3].toInt()};
}

} // namespace htmlview
