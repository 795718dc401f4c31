// The program's short date: the system's own short form under a Chinese locale, the
// Chinese short form under any other.
#include "platform/text/ShortDate.h"

#include <gtest/gtest.h>

TEST(ShortDate, ChineseFormWhateverTheLocale) {
    const QDate date(2026, 3, 5);
    const struct {
        const char* locale;
        const char* expected;
    } cases[] = {
        {"C", "2026/3/5"},     // LANG=C.UTF-8 would give "5 Mar 2026"
        {"en_US", "2026/3/5"}, // would give "3/5/26"
        {"de_DE", "2026/3/5"}, // would give "05.03.26"
        {"zh_CN", "2026/3/5"}, // the system's own
        {"zh_HK", "5/3/2026"}, // a Chinese system's own form is kept
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortDate(date, QLocale(QString::fromLatin1(c.locale))),
                  QString::fromLatin1(c.expected))
            << c.locale;
    }
}
