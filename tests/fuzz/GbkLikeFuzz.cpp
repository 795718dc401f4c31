// The GBK `like` against a plain reference matcher: the same answer on every input.
// Fields: pattern, text, and optionally an escape character (used when it is one GBK
// character). Each pattern is tried on the text twice, so that the matcher's memory of the
// last pattern's shape is used as well.
#include "tests/fuzz/support/FuzzCheck.h"
#include "tests/fuzz/support/FuzzInput.h"

#include "platform/text/GbkCodec.h"
#include "platform/db/GbkLike.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Kind { Literal, AnyOne, AnyRun, Broken };

struct Element {
    Kind kind;
    std::string bytes; // of a literal character
};

// The GBK characters of `bytes`, each as its bytes.
std::vector<std::string> characters(const std::string& bytes) {
    std::vector<std::string> out;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto len = std::size_t(gbk::charLength(data + i, qsizetype(bytes.size() - i)));
        out.push_back(bytes.substr(i, len));
        i += len;
    }
    return out;
}

// The pattern as a list of elements: the character after the escape character is a
// literal, an escape character with nothing after it is broken.
std::vector<Element> elements(const std::string& pattern, const std::string& escape) {
    const std::vector<std::string> chars = characters(pattern);
    std::vector<Element> out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (!escape.empty() && chars[i] == escape) {
            if (i + 1 == chars.size()) {
                out.push_back({Kind::Broken, {}});
            } else {
                out.push_back({Kind::Literal, chars[++i]});
            }
        } else if (chars[i] == "%") {
            out.push_back({Kind::AnyRun, {}});
        } else if (chars[i] == "_") {
            out.push_back({Kind::AnyOne, {}});
        } else {
            out.push_back({Kind::Literal, chars[i]});
        }
    }
    return out;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool sameCharacter(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    return a.size() == 1 ? lower(a[0]) == lower(b[0]) : a == b;
}

// Matching by the table of every (pattern element, text character) pair: matches[i][j]
// tells whether elements i.. match characters j.. of the text.
bool referenceMatch(const std::string& pattern, const std::string& text,
                    const std::string& escape) {
    const std::vector<Element> p = elements(pattern, escape);
    const std::vector<std::string> t = characters(text);
    std::vector<std::vector<char>> matches(p.size() + 1, std::vector<char>(t.size() + 1, 0));
    matches[p.size()][t.size()] = 1;
    for (std::size_t i = p.size(); i-- > 0;) {
        for (std::size_t j = t.size() + 1; j-- > 0;) {
            const bool more = j < t.size();
            switch (p[i].kind) {
            case Kind::Broken:
                matches[i][j] = 0;
                break;
            case Kind::AnyRun:
                matches[i][j] = matches[i + 1][j] || (more && matches[i][j + 1]);
                break;
            case Kind::AnyOne:
                matches[i][j] = more && matches[i + 1][j + 1];
                break;
            case Kind::Literal:
                matches[i][j] = more && sameCharacter(p[i].bytes, t[j]) && matches[i + 1][j + 1];
                break;
            }
        }
    }
    return matches[0][0] != 0;
}

QString hex(const std::string& bytes) {
    return QString::fromLatin1(QByteArray::fromStdString(bytes).toHex(' '));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> fields = fuzzFields(data, size);
    if (fields.size() < 2) {
        return 0;
    }
    const std::string pattern = fields[0].toStdString();
    const std::string text = fields[1].toStdString();
    std::string escape = fields.size() > 2 ? fields[2].toStdString() : std::string();
    if (!escape.empty() && characters(escape).size() != 1) {
        escape.clear();
    }
    const bool expected = referenceMatch(pattern, text, escape);
    const gbk::LikeEscape likeEscape{reinterpret_cast<const unsigned char*>(escape.data()),
                                     escape.size()};
    for (int round = 0; round < 2; ++round) {
        const bool got =
            gbk::likeMatch(reinterpret_cast<const unsigned char*>(pattern.data()), pattern.size(),
                           reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                           likeEscape);
        FUZZ_CHECK(got == expected, QStringLiteral("pattern %1, text %2, escape %3: %4")
                                        .arg(hex(pattern), hex(text), hex(escape),
                                             expected ? QStringLiteral("no match")
                                                      : QStringLiteral("a match")));
    }
    return 0;
}
