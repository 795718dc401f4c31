#pragma once

#include <QString>

#include <cstdio>
#include <cstdlib>

// A property of a fuzz target that must hold for every input. A broken one prints what
// was expected and ends the program, which libFuzzer reports as a crash with the input.
#define FUZZ_CHECK(condition, what)                                                              \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", __FILE__, __LINE__,       \
                         #condition, qPrintable(QString(what)));                                 \
            std::abort();                                                                        \
        }                                                                                        \
    } while (false)

// The text in a form that shows every character, for the messages of broken properties.
inline QString shown(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != QLatin1Char('\\')) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return out + QLatin1Char('"');
}
