#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

// JavaScript literals for the scripts the views run: data reaches a script only as a
// literal built here, never spliced into its source as raw text.
namespace jslit {

// A string literal in double quotes that reads back as exactly `text`.
QString string(const QString& text);
// A literal of a value that crosses to a page: strings, numbers, booleans, null, and
// lists and maps of them.
QString value(const QVariant& value);
// An array literal of `values`.
QString array(const QVariantList& values);

} // namespace jslit
