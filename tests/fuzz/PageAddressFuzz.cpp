// The canonical form of navigation addresses and the reading of the main view's command
// addresses, on any text: the input read as UTF-8, or (when its first byte is odd) as
// UTF-16 units, which may hold lone surrogates as script strings can.
// - The canonical form is the address, or the address with one "/" put in after its host
//   part; it is its own canonical form.
// - A command is recognised alike in any letter case of the address; a row text holds
//   no "/"; the commands without a row are their exact words, but for a product's own
//   add commands: the word, then the product's position of one to nine digits and at
//   most one "/".
#include "tests/fuzz/support/FuzzCheck.h"

#include "platform/view/CanonicalAddress.h"
#include "pages/PageCommand.h"

#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QString asciiCase(const QString& text, bool upper) {
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() < 0x80) {
            c = upper ? c.toUpper() : c.toLower();
        }
    }
    return out;
}

// True when `longer` is `shorter` with one "/" put in somewhere.
bool isWithOneSlash(const QString& longer, const QString& shorter) {
    if (longer.size() != shorter.size() + 1) {
        return false;
    }
    qsizetype i = 0;
    while (i < shorter.size() && longer[i] == shorter[i]) {
        ++i;
    }
    return longer[i] == u'/' && QStringView(longer).mid(i + 1) == QStringView(shorter).mid(i);
}

QString addressOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return QString();
    }
    if ((data[0] & 1) == 0) {
        return QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    }
    QString units(qsizetype((size - 1) / 2), Qt::Uninitialized);
    std::memcpy(units.data(), data + 1, units.size() * sizeof(QChar));
    return units;
}

void checkCanonicalForm(const QString& address) {
    const QString canonical = navigation::canonicalAddress(address);
    FUZZ_CHECK(canonical == address || isWithOneSlash(canonical, address),
               shown(address) + QStringLiteral(" became ") + shown(canonical));
    FUZZ_CHECK(navigation::canonicalAddress(canonical) == canonical, shown(address));
}

void checkCommand(const QString& address) {
    const PageCommand command = parsePageCommand(address);
    for (const bool upper : {false, true}) {
        const PageCommand other = parsePageCommand(asciiCase(address, upper));
        FUZZ_CHECK(other.kind == command.kind && other.rowText == command.rowText &&
                       other.product == command.product,
                   shown(address));
    }
    switch (command.kind) {
    case PageCommand::Kind::SelectChanged:
    case PageCommand::Kind::FitOnly:
    case PageCommand::Kind::ShowCounts: {
        const QString word = command.kind == PageCommand::Kind::SelectChanged
                                 ? QStringLiteral("selectchanged://")
                             : command.kind == PageCommand::Kind::FitOnly
                                 ? QStringLiteral("fitonly://")
                                 : QStringLiteral("showcounts://");
        FUZZ_CHECK(!command.rowText.contains(u'/'), shown(address));
        FUZZ_CHECK(address.startsWith(word, Qt::CaseInsensitive), shown(address));
        break;
    }
    case PageCommand::Kind::AddToList:
    case PageCommand::Kind::AddToCompare:
        if (command.product) {
            const QString word = command.kind == PageCommand::Kind::AddToList
                                     ? QStringLiteral("addtolist://")
                                     : QStringLiteral("addtocompare://");
            const QString lower = asciiCase(address, false);
            FUZZ_CHECK(*command.product >= 0 && lower.startsWith(word), shown(address));
            // The digits may have leading zeros.
            QString digits = lower.mid(word.size());
            if (digits.endsWith(u'/')) {
                digits.chop(1);
            }
            bool whole = false;
            FUZZ_CHECK(digits.size() <= 9 && digits.toInt(&whole) == *command.product && whole &&
                           !digits.startsWith(u'+') && !digits.startsWith(u'-') &&
                           !digits.contains(u' '),
                       shown(address));
            FUZZ_CHECK(command.rowText.isEmpty(), shown(address));
            break;
        }
        [[fallthrough]];
    case PageCommand::Kind::GoBack:
    case PageCommand::Kind::Search: {
        static const QStringList words = {QStringLiteral("goback:///"),
                                          QStringLiteral("addtolist:///"),
                                          QStringLiteral("addtocompare:///"),
                                          QStringLiteral("search:///")};
        FUZZ_CHECK(words.contains(asciiCase(address, false)) && command.rowText.isEmpty(),
                   shown(address));
        break;
    }
    case PageCommand::Kind::None:
        FUZZ_CHECK(command.rowText.isEmpty(), shown(address));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString address = addressOf(data, size);
    checkCanonicalForm(address);
    checkCommand(address);
    checkCommand(navigation::canonicalAddress(address));
    return 0;
}
