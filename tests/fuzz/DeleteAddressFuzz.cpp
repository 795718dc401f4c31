// The delete address of the configuration list window, on any text (read as UTF-8):
// - an address without "DEL://" (in any letter case) names no kind;
// - for an address that starts with it, the scheme's letter case changes nothing;
// - the delete link written for any kind ("DEL://" + its percent-encoded UTF-8 + "/")
//   names exactly that kind.
#include "tests/fuzz/support/FuzzCheck.h"

#include "pages/DeleteAddress.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

QString withScheme(const QString& address, QLatin1String scheme) {
    return scheme + address.mid(scheme.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const std::optional<QString> kind = deleteAddressKind(text);
    if (!text.contains(QStringLiteral("del://"), Qt::CaseInsensitive)) {
        FUZZ_CHECK(!kind.has_value(), shown(text));
    } else if (text.startsWith(QStringLiteral("del://"), Qt::CaseInsensitive)) {
        for (const char* scheme : {"del", "DEL", "Del"}) {
            FUZZ_CHECK(deleteAddressKind(withScheme(text, QLatin1String(scheme))) == kind,
                       shown(text));
        }
    }

    const QString link =
        QStringLiteral("DEL://") + QString::fromLatin1(QUrl::toPercentEncoding(text)) + u'/';
    const std::optional<QString> named = deleteAddressKind(link);
    FUZZ_CHECK(named.has_value() && *named == text,
               shown(link) + QStringLiteral(" names ") +
                   (named ? shown(*named) : QStringLiteral("nothing")));
    return 0;
}
