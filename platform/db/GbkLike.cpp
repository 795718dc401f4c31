#include "platform/db/GbkLike.h"

#include "platform/text/GbkCodec.h"

#include <sqlite3.h>

#include <cstring>

namespace gbk {
namespace {

enum class TokenKind { Literal, AnyOne, AnyRun, Broken };

// One element of a pattern: a character to match, `_`, `%`, or an escape character
// with nothing after it.
struct Token {
    TokenKind kind;
    std::size_t start; // of the literal character's bytes
    std::size_t size;
    std::size_t next; // where the following token starts
};

class Pattern {
public:
    Pattern(const unsigned char* data, std::size_t size, LikeEscape escape)
        : data_(data), size_(size), escape_(escape) {}

    std::size_t size() const { return size_; }
    const unsigned char* bytes(const Token& t) const { return data_ + t.start; }

    Token at(std::size_t pos) const {
        const std::size_t len = charLength(data_ + pos, qsizetype(size_ - pos));
        if (isEscape(pos, len)) {
            const std::size_t literal = pos + len;
            if (literal >= size_) {
                return {TokenKind::Broken, pos, len, size_};
            }
            const std::size_t literalLen = charLength(data_ + literal, qsizetype(size_ - literal));
            return {TokenKind::Literal, literal, literalLen, literal + literalLen};
        }
        if (len == 1 && data_[pos] == '%') {
            return {TokenKind::AnyRun, pos, len, pos + len};
        }
        if (len == 1 && data_[pos] == '_') {
            return {TokenKind::AnyOne, pos, len, pos + len};
        }
        return {TokenKind::Literal, pos, len, pos + len};
    }

private:
    bool isEscape(std::size_t pos, std::size_t len) const {
        return escape_.size != 0 && len == escape_.size &&
               std::memcmp(data_ + pos, escape_.data, len) == 0;
    }

    const unsigned char* data_;
    std::size_t size_;
    LikeEscape escape_;
};

unsigned char foldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool sameCharacter(const unsigned char* a, std::size_t aSize, const unsigned char* b,
                   std::size_t bSize) {
    if (aSize != bSize) {
        return false;
    }
    if (aSize == 1) {
        return foldAscii(a[0]) == foldAscii(b[0]);
    }
    return std::memcmp(a, b, aSize) == 0;
}

// `%` + literal + `%` with no `%`, `_` or escape character inside: the shape of a keyword
// search. Such a pattern is a search for the literal's characters as a run of the text's
// characters, which needs no backtracking.
bool isContainsPattern(const unsigned char* pattern, std::size_t size, LikeEscape escape) {
    if (escape.size != 0 || size < 2 || pattern[0] != '%' || pattern[size - 1] != '%') {
        return false;
    }
    // `%` (25) is never the second byte of a character, so every 25 byte is a `%` of its
    // own, the last one too.
    const unsigned char* inner = pattern + 1;
    const std::size_t innerSize = size - 2;
    bool underscore = false;
    for (std::size_t i = 0; i < innerSize; ++i) {
        if (inner[i] == '%') {
            return false;
        }
        underscore = underscore || inner[i] == '_';
    }
    if (!underscore) {
        return true;
    }
    // `_` (5F) can be the second byte of a character: walk the characters to tell.
    for (std::size_t i = 0; i < innerSize;) {
        const std::size_t len = charLength(inner + i, qsizetype(innerSize - i));
        if (len == 1 && inner[i] == '_') {
            return false;
        }
        i += len;
    }
    return true;
}

// The shape of the pattern last seen. A statement calls `like` with the same pattern for
// every value it tests, so telling its shape once per statement instead of once per value
// saves a walk over the pattern on every call; a pattern too long for the copy is looked
// at every time.
struct PatternShape {
    static constexpr std::size_t kMaxSize = 64;
    unsigned char bytes[kMaxSize];
    std::size_t size = kMaxSize + 1; // nothing seen yet
    bool contains = false;
};

bool isContainsPatternSeenLast(const unsigned char* pattern, std::size_t size, LikeEscape escape) {
    if (escape.size != 0) {
        return false;
    }
    thread_local PatternShape last;
    if (size == last.size && std::memcmp(pattern, last.bytes, size) == 0) {
        return last.contains;
    }
    const bool contains = isContainsPattern(pattern, size, escape);
    if (size <= PatternShape::kMaxSize) {
        std::memcpy(last.bytes, pattern, size);
        last.size = size;
        last.contains = contains;
    }
    return contains;
}

bool isAsciiLetter(unsigned char c) {
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// True when the characters of `needle` stand in `text` from `at` on, `at` being the start
// of a character. A one-byte character of the needle matches only a one-byte character
// of the text (a lone lead byte at the needle's end does not match the first half of a
// double-byte character); ASCII letters match without regard to case.
bool charactersAt(const unsigned char* text, std::size_t textSize, std::size_t at,
                  const unsigned char* needle, std::size_t needleSize) {
    if (textSize - at < needleSize) {
        return false;
    }
    const unsigned char* t = text + at;
    for (std::size_t i = 0; i < needleSize;) {
        const std::size_t len = charLength(needle + i, qsizetype(needleSize - i));
        if (len == 2) {
            if (t[i] != needle[i] || t[i + 1] != needle[i + 1]) {
                return false;
            }
        } else if (foldAscii(t[i]) != foldAscii(needle[i]) ||
                   (needle[i] >= 0x81 && charLength(t + i, qsizetype(textSize - at - i)) != 1)) {
            return false;
        }
        i += len;
    }
    return true;
}

// Where the next byte that may start the needle stands, from `from` on; textSize when none.
std::size_t nextCandidate(const unsigned char* text, std::size_t textSize, std::size_t from,
                          unsigned char first) {
    if (!isAsciiLetter(first)) {
        const void* found = std::memchr(text + from, first, textSize - from);
        return found == nullptr ? textSize
                                : std::size_t(static_cast<const unsigned char*>(found) - text);
    }
    const unsigned char lower = first | 0x20;
    for (std::size_t i = from; i < textSize; ++i) {
        if ((text[i] | 0x20) == lower) {
            return i;
        }
    }
    return textSize;
}

// The keyword search: whether the characters of `needle` stand anywhere in `text`,
// starting at a character boundary. Candidates are found by their first byte; the walk
// over the text's characters only moves forward, to tell whether a candidate starts a
// character, so the search is linear in the text apart from comparing candidates.
bool containsCharacters(const unsigned char* text, std::size_t textSize,
                        const unsigned char* needle, std::size_t needleSize) {
    if (needleSize == 0) {
        return true;
    }
    std::size_t boundary = 0;
    for (std::size_t from = 0; from + needleSize <= textSize;) {
        const std::size_t at = nextCandidate(text, textSize, from, needle[0]);
        if (at + needleSize > textSize) {
            return false;
        }
        while (boundary < at) {
            boundary += charLength(text + boundary, qsizetype(textSize - boundary));
        }
        if (boundary == at && charactersAt(text, textSize, at, needle, needleSize)) {
            return true;
        }
        from = at + 1;
    }
    return false;
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // The text of a NULL operand is null, as it is when memory runs out.
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    const unsigned char* escapeText = argc == 3 ? sqlite3_value_text(argv[2]) : nullptr;
    if (pattern == nullptr || text == nullptr || (argc == 3 && escapeText == nullptr)) {
        for (int i = 0; i < argc; ++i) {
            if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
                sqlite3_result_null(context);
                return;
            }
        }
        sqlite3_result_error_nomem(context);
        return;
    }
    const int patternSize = sqlite3_value_bytes(argv[0]);
    const int textSize = sqlite3_value_bytes(argv[1]);
    // The same guard as the built-in LIKE, so that the limit of the connection holds.
    sqlite3* db = sqlite3_context_db_handle(context);
    if (patternSize > sqlite3_limit(db, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    LikeEscape escape;
    if (argc == 3) {
        const int eSize = sqlite3_value_bytes(argv[2]);
        if (eSize == 0 || charLength(escapeText, eSize) != eSize) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = {escapeText, std::size_t(eSize)};
    }
    sqlite3_result_int(
        context,
        likeMatch(pattern, std::size_t(patternSize), text, std::size_t(textSize), escape) ? 1 : 0);
}

} // namespace

bool likeMatch(const unsigned char* patternData, std::size_t patternSize, const unsigned char* text,
               std::size_t textSize, LikeEscape escape) {
    if (isContainsPatternSeenLast(patternData, patternSize, escape)) {
        return containsCharacters(text, textSize, patternData + 1, patternSize - 2);
    }
    const Pattern pattern(patternData, patternSize, escape);
    std::size_t p = 0;
    std::size_t t = 0;
    // The last `%` met: where the pattern goes on after it, and where in the text the
    // run it matches ends for now. A mismatch later lets that run grow by one character
    // and retries from there; no earlier `%` ever needs to be revisited.
    bool haveRun = false;
    std::size_t runPattern = 0;
    std::size_t runText = 0;
    while (t < textSize) {
        if (p < pattern.size()) {
            const Token token = pattern.at(p);
            if (token.kind == TokenKind::AnyRun) {
                haveRun = true;
                runPattern = token.next;
                runText = t;
                p = token.next;
                continue;
            }
            if (token.kind == TokenKind::Broken) {
                return false;
            }
            const std::size_t len = charLength(text + t, qsizetype(textSize - t));
            if (token.kind == TokenKind::AnyOne ||
                sameCharacter(pattern.bytes(token), token.size, text + t, len)) {
                p = token.next;
                t += len;
                continue;
            }
        }
        if (!haveRun) {
            return false;
        }
        runText += charLength(text + runText, qsizetype(textSize - runText));
        t = runText;
        p = runPattern;
    }
    // The text is used up: only `%` may be left of the pattern.
    while (p < pattern.size()) {
        const Token token = pattern.at(p);
        if (token.kind != TokenKind::AnyRun) {
            return false;
        }
        p = token.next;
    }
    return true;
}

int registerLike(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int argc : {2, 3}) {
        const int rc = sqlite3_create_function(db, "like", argc, flags, nullptr, likeFunction,
                                               nullptr, nullptr);
        if (rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

} // namespace gbk
