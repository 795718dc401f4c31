// The filter statement's helpers.
#include "browse/FilterQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(TrimTrailing, RemovesTheSuffixOnceAndExactly) {
    const struct {
        const char* text;
        const char* suffix;
        const char* expected;
    } cases[] = {
        {"a AND ", " AND ", "a"}, {"a AND  AND ", " AND ", "a AND "}, {"a and ", " AND ", "a and "},
        {"AND", " AND ", "AND"},  {"x WHERE ", " WHERE ", "x"},       {"", " OR ", ""},
    };
    // Only one exact, case-sensitive copy at the very end is removed: "a AND  AND " keeps its
    // first AND, and "AND" stays because it lacks the leading blank.
    for (const auto& c : cases) {
        EXPECT_EQ(TrimTrailing(QString::fromUtf8(c.text), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

} // namespace
