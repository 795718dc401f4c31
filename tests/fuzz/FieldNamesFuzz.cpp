// The mapping between column names and display names, on any text (read as UTF-8).
// - Display form: mapping a display form again changes nothing, and a display form read
//   back off a page maps to a column form that shows as the same display form.
// - Column form: a column name holding none of the characters that only display forms
//   use comes back unchanged from its display form.
#include "tests/fuzz/support/FuzzCheck.h"

#include "fieldnames/FieldNameImpl.h"

#include <cstddef>
#include <cstdint>

namespace {

bool holdsDisplayCharacters(const QString& text) {
    for (const QChar c : text) {
        if (c == u'(' || c == u')' || c == u'/' || c == u'-' || c == u'℃') {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const IFieldNamePtr map = TFieldNameImpl::create();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString display = map->ToDisplayName(text);
    FUZZ_CHECK(map->ToDisplayName(display) == display, shown(text));
    const QString column = map->ToColumnName(display);
    FUZZ_CHECK(map->ToDisplayName(column) == display,
               shown(text) + QStringLiteral(" shows as ") + shown(display) +
                   QStringLiteral(", read back as ") + shown(column));
    if (!holdsDisplayCharacters(text)) {
        FUZZ_CHECK(column == text, shown(text) + QStringLiteral(" came back as ") + shown(column));
    }
    FUZZ_CHECK(map->ToColumnName(map->ToColumnName(text)) == map->ToColumnName(text), shown(text));
    return 0;
}
