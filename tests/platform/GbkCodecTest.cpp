/*
 * Checks the GBK codec against fixed texts and exhaustively: decoding then encoding must give back
 * the input bytes, whether they are GBK characters, stray bytes or any one- or two-byte sequence.
 * A byte that is no GBK character decodes to one escape unit, and that unit even survives a trip
 * through UTF-8. Encoding must turn program text into GBK and must throw GbkError naming the code
 * point of any character GBK cannot hold. charLength is checked against the rule for when a lead
 * byte starts a two-byte character.
 */
#include "platform/text/GbkCodec.h"

#include <gtest/gtest.h>

namespace {

// `bytes` must decode to exactly `text` and then encode back to `bytes`; `name` also names the
// generated test, so it holds only letters and digits.
struct RoundTripCase {
    const char* name;
    QByteArray bytes;
    QString text; // what decoding gives
};

// Makes gtest show a failing case by its name instead of dumping the struct's raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class GbkRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(GbkRoundTrip, DecodesAndEncodesBackToTheSameBytes) {
    const RoundTripCase& c = GetParam();
    const QString decoded = gbk::decode(c.bytes);
    EXPECT_EQ(decoded, c.text);
    // Encodes what decode gave, not `c.text`, so this still checks that encode inverts decode even
    // when the first expectation already failed.
    EXPECT_EQ(gbk::encode(decoded), c.bytes);
}

// The escape that decode is expected to give for a byte that is no GBK character: one UTF-16 unit
// at 0xF700 plus the byte, so 0x81 gives U+F781 and 0xFF gives U+F7FF.
QString escaped(char16_t byte) {
    return QString(QChar(char16_t(0xF700 + byte)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", QByteArray(), QString()},
        RoundTripCase{"Ascii", QByteArray("id, 123 \"x\"\r\n"),
                      QStringLiteral("id, 123 \"x\"\r\n")},
        RoundTripCase{"Chinese", QByteArray("\xD6\xD0\xB9\xFA"), QStringLiteral(u"中国")},
        RoundTripCase{"SecondByteIsAsciiLetter", QByteArray("\x81\x41"), QStringLiteral(u"丄")},
        RoundTripCase{"BracketsDegree", QByteArray("\xA1\xBE\xB6\xC8\xA1\xBF\xA1\xE6"),
                      QStringLiteral(u"【度】℃")},
        RoundTripCase{"MixedColumnName",
                      QByteArray("\xCF\xD4\xB4\xE6\xB4\xF8\xBF\xED\xA1\xBEGBs\xA1\xBF"),
                      QStringLiteral(u"显存带宽【GBs】")},
        RoundTripCase{"LoneLeadByteAtEnd", QByteArray("A\x81"),
                      QStringLiteral("A") + escaped(0x81)},
        RoundTripCase{"ByteFF",
                      QByteArray("\xFF"
                                 "a"),
                      escaped(0xFF) + QStringLiteral("a")},
        RoundTripCase{"Byte80IsEuro", QByteArray("\x80"), QStringLiteral(u"€")},
        RoundTripCase{"LeadByteBeforeBadTrail", QByteArray("\x81\x7F\xD6\xD0"),
                      escaped(0x81) + QStringLiteral(u"\x7F中")},
        RoundTripCase{"EscapesBetweenCharacters", QByteArray("\xD6\xD0\xFF\xFF\xB9\xFA"),
                      QStringLiteral(u"中") + escaped(0xFF) + escaped(0xFF) +
                          QStringLiteral(u"国")}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(GbkCodec, EscapesSurviveTheWayThroughUtf8) {
    // Pages and scripts carry text as UTF-8: a value with bytes that are not GBK must come
    // back from them as the same bytes.
    for (const QByteArray& bytes : {QByteArray("A\x81"), QByteArray("\xB9\xEF\xB9"),
                                    QByteArray("\xFF\x80\x81\x7F")}) {
        // The escapes are ordinary BMP code points, so UTF-8 conversion keeps them, and encode can
        // still restore each original byte.
        const QString throughUtf8 = QString::fromUtf8(gbk::decode(bytes).toUtf8());
        EXPECT_EQ(gbk::encode(throughUtf8), bytes) << bytes.toHex().toStdString();
    }
}

TEST(GbkCodec, EveryByteAndEveryTwoByteSequenceSurvivesARoundTrip) {
    // Lossless means lossless for all input, not just for the characters we thought of.
    for (int lead = 0; lead <= 0xFF; ++lead) {
        const QByteArray single(1, char(lead));
        ASSERT_EQ(gbk::encode(gbk::decode(single)), single) << "byte " << lead;
        // That is 256 single bytes and 256 × 192 = 49,152 pairs; ASSERT stops at the first failure
        // instead of logging thousands.
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            QByteArray pair;
            pair.append(char(lead)).append(char(trail));
            ASSERT_EQ(gbk::encode(gbk::decode(pair)), pair) << "bytes " << lead << " " << trail;
        }
    }
}

TEST(GbkCodec, EncodesProgramTextToGbk) {
    EXPECT_EQ(gbk::encode(QStringLiteral(u"显卡")), QByteArray("\xCF\xD4\xBF\xA8"));
    EXPECT_EQ(gbk::encode(QStringLiteral(u"工作温度【度】")),
              QByteArray("\xB9\xA4\xD7\xF7\xCE\xC2\xB6\xC8\xA1\xBE\xB6\xC8\xA1\xBF"));
}

struct RefusedCase {
    const char* name;
    QString text;
    const char* codePoint; // as the message must name it
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class GbkRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GbkRefused, EncodeThrowsNamingTheCharacter) {
    const RefusedCase& c = GetParam();
    try {
        gbk::encode(c.text);
        FAIL() << "no GbkError";
    } catch (const gbk::GbkError& e) {
        // The message only has to contain the code point in U+ form; FAIL is reached only if
        // encode returned normally.
        EXPECT_NE(std::string(e.what()).find(c.codePoint), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, GbkRefused,
    ::testing::Values(RefusedCase{"Emoji", QStringLiteral(u"显卡😀型号"), "U+1F600"},
                      RefusedCase{"EmojiAfterEscape", escaped(0xFF) + QStringLiteral(u"😀"),
                                  "U+1F600"},
                      RefusedCase{"KoreanSyllable", QStringLiteral(u"a한"), "U+D55C"},
                      RefusedCase{"LoneHighSurrogateAtEnd",
                                  QStringLiteral("a") + QChar(char16_t(0xD83D)), "U+D83D"},
                      // Tag characters, which the system's converter drops without a word.
                      RefusedCase{"TagCharacter", QStringLiteral(u"型号\U000E007F"), "U+E007F"},
                      RefusedCase{"FirstTagCharacter", QStringLiteral(u"\U000E0000a"),
                                  "U+E0000"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct LengthCase {
    QByteArray bytes;
    int length;
};

TEST(GbkCodec, CharLength) {
    // The result is 2 only for a lead 0x81–0xFE followed by a trail 0x40–0xFE other than 0x7F;
    // otherwise it is 1, including for "A\xD6", whose first byte is ASCII.
    const LengthCase cases[] = {
        {QByteArray("A"), 1},        {QByteArray("A\xD6"), 1},    {QByteArray("\xD6\xD0"), 2},
        {QByteArray("\x81\x40"), 2}, {QByteArray("\xFE\xFE"), 2}, {QByteArray("\x81\x41"), 2},
        {QByteArray("\x81"), 1},     {QByteArray("\x81\x3F"), 1}, {QByteArray("\x81\x7F"), 1},
        {QByteArray("\x81\xFF"), 1}, {QByteArray("\x80\x40"), 1}, {QByteArray("\xFF\x40"), 1},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(gbk::charLength(reinterpret_cast<const unsigned char*>(c.bytes.constData()),
                                  c.bytes.size()),
                  c.length)
            << c.bytes.toHex().constData();
    }
}

TEST(GbkCodec, CharLengthSeesOnlyTheAvailableBytes) {
    const auto* data = reinterpret_cast<const unsigned char*>("\xD6\xD0");
    // With size 1 the valid trail after the lead byte must not be read, so the answer is 1.
    EXPECT_EQ(gbk::charLength(data, 1), 1);
}

} // namespace
