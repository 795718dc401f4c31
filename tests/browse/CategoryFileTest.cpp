// Reading the category file: its lines with their levels and texts.
#include "browse/CategoryFile.h"

#include "platform/text/GbkCodec.h"
#include "tests/support/CategoryPrinting.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// GBK bytes of UTF-8 source text.
QByteArray gbkOf(const char* utf8) {
    // The cases write their expectations as UTF-8 literals, but the splitter is fed GBK bytes, so
    // the source text is re-encoded first.
    return gbk::encode(QString::fromUtf8(utf8));
}

// Expected lines are also built from UTF-8. The level is the count of leading blanks, and a TAB
// and a space each count one, so " \t \tX" gives level 4.
CategoryLine line(int level, const char* utf8) {
    return {level, QString::fromUtf8(utf8)};
}

// --- Splitting the text into lines ---

struct SplitCase {
    // Becomes the test's name suffix through the lambda that ends the instantiation, so each name
    // must be unique and made only of letters, digits or underscores.
    const char* name;
    QByteArray bytes;
    QList<CategoryLine> lines;
};

class SplitCategoryText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCategoryText, GivesLevelsAndTexts) {
    EXPECT_EQ(splitCategoryText(GetParam().bytes), GetParam().lines);
}

// Only CR LF counts as one line end, so LF CR and CR CR LF each leave an empty line between. A
// last line end opens no further line. A NUL ends the whole text, so byte arrays holding one are
// built with an explicit length, because the plain const char* constructor stops at the first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitCategoryText,
    ::testing::Values(
        SplitCase{"CrLf", "A\r\n\tB\r\n", {line(0, "A"), line(1, "B")}},
        SplitCase{"Lf", "A\n\tB\n", {line(0, "A"), line(1, "B")}},
        SplitCase{"Cr", "A\r\tB\r", {line(0, "A"), line(1, "B")}},
        SplitCase{
            "MixedEnds", "A\r\nB\nC\rD", {line(0, "A"), line(0, "B"), line(0, "C"), line(0, "D")}},
        SplitCase{"CrBeforeCrLf", "A\r\r\nB", {line(0, "A"), line(0, ""), line(0, "B")}},
        SplitCase{"LfBeforeCr", "A\n\rB", {line(0, "A"), line(0, ""), line(0, "B")}},
        SplitCase{"NoFinalLineEnd", "A\n\tB", {line(0, "A"), line(1, "B")}},
        SplitCase{"EmptyText", "", {}}, SplitCase{"OnlyLineEnd", "\r\n", {line(0, "")}},
        SplitCase{"EmptyLastLine", "A\n\n", {line(0, "A"), line(0, "")}},
        SplitCase{"EmptyMiddleLine", "A\r\n\r\nB", {line(0, "A"), line(0, ""), line(0, "B")}},
        SplitCase{"NulEndsText", QByteArray("A\nB\0\nC\n", 7), {line(0, "A"), line(0, "B")}},
        SplitCase{"NulFirst", QByteArray("\0A\n", 3), {}},
        SplitCase{"NulBetweenCrAndLf", QByteArray("A\r\0\nB", 6), {line(0, "A")}},
        SplitCase{"TrailingSpacesKept", "A  \n\tB \t\n", {line(0, "A  "), line(1, "B \t")}},
        SplitCase{"InnerBlanksKept", "\tA\tB C", {line(1, "A\tB C")}},
        SplitCase{"TabsAndSpacesMixed", " \t \tX", {line(4, "X")}},
        SplitCase{"BlanksOnly", "  \t\n", {line(3, "")}},
        SplitCase{
            "Gbk", gbkOf("显卡\r\n\t独立 显卡\r\n"), {line(0, "显卡"), line(1, "独立 显卡")}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

// The three mark bytes are not stripped and sit before the TAB, so the first line has level 0 and
// keeps the TAB in its text.
TEST(SplitCategoryText, KeepsByteOrderMarkInFirstText) {
    const QByteArray bytes = "\xEF\xBB\xBF\tA\nB";
    const QList<CategoryLine> lines = splitCategoryText(bytes);
    ASSERT_EQ(lines.size(), 2);
    // The mark's bytes are not indentation, so the TAB after them is part of the text.
    EXPECT_EQ(lines[0].level, 0);
    // Compared with the decoding of the same bytes, so the check holds whatever characters the
    // mark decodes to.
    EXPECT_EQ(lines[0].text, gbk::decode(QByteArray("\xEF\xBB\xBF\tA")));
    EXPECT_TRUE(lines[0].text.endsWith(QStringLiteral("\tA")));
    EXPECT_EQ(lines[1], line(0, "B"));
}

TEST(SplitCategoryText, LineEndEndsAnIncompleteCharacter) {
    // 0xB5 starts a two-byte character, but a line end is never its second byte.
    const QList<CategoryLine> lines = splitCategoryText("\xB5\n\tB");
    ASSERT_EQ(lines.size(), 2);
    // The lone lead byte is decoded on its own, and the LF after it still splits, so the next line
    // keeps level 1.
    EXPECT_EQ(lines[0].text, gbk::decode(QByteArray("\xB5")));
    EXPECT_EQ(lines[1], line(1, "B"));
}

// --- Reading the file ---

TEST(ReadCategoryFile, ReadsGbkLines) {
    TempDir dir;
    const QString path = dir.write("class.lst", gbkOf("显卡\r\n\t独立显卡\r\n"));
    // The GBK bytes with CR LF ends go through a real file and give the same lines the splitter
    // gives.
    EXPECT_EQ(readCategoryFile(path), (QList<CategoryLine>{line(0, "显卡"), line(1, "独立显卡")}));
}

} // namespace
