/*
 * Parses the records in one forward pass over a byte view, with pos_ as the cursor and line_ as
 * the physical line. Fields are views into the text itself, except a field with doubled quotes,
 * which is copied into unquoted_ with its quotes made single. spans_ keeps offsets, and views are
 * formed only when the record is complete, because appending to unquoted_ can move its buffer.
 */
#include "tools/CsvReader.h"

#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"

#include <cstring>

CsvReader::CsvReader(QByteArrayView text, const QString& fileName)
    : text_(text), fileName_(fileName) {}

void CsvReader::fail(const QString& message) const {
    // recordLine_ makes a fault inside a multi-line quoted field name the line where its record
    // began.
    throw ImportError({importtext::linePlace(fileName_, recordLine_), message});
}

void CsvReader::countLines(qsizetype from, qsizetype to) {
    for (qsizetype i = from; i < to; ++i) {
        const char c = text_[i];
        // A CR LF counts once, at its LF, and a lone CR counts as a break: "a\r\nb" and "a\rb"
        // each add one line.
        if (c == '\n' || (c == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'))) {
            ++line_;
        }
    }
}

// Steps over the line end at pos_ (CR LF, LF or CR).
void CsvReader::skipLineEnd() {
    // pos_ must point at a CR or LF.
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
        ++pos_;
    }
    ++pos_;
    ++line_;
}

CsvReader::Span CsvReader::readPlain() {
    const qsizetype start = pos_;
    const char* data = text_.data();
    const qsizetype size = text_.size();
    while (pos_ < size) {
        const char c = data[pos_];
        // A quote is not special here, so it stays inside the field.
        if (c == ',' || c == '\n' || c == '\r') {
            break;
        }
        ++pos_;
    }
    return {false, start, pos_ - start};
}

CsvReader::Span CsvReader::readQuoted() {
    ++pos_; // the opening quote
    const qsizetype start = pos_;
    const char* data = text_.data();
    const qsizetype size = text_.size();
    bool copied = false;
    qsizetype copyStart = 0;
    while (true) {
        // memchr jumps from quote to quote; this relies on the rule that bytes below 0x80 are only
        // ever ASCII characters.
        const void* found = std::memchr(data + pos_, '"', size_t(size - pos_));
        if (found == nullptr) {
            fail(importtext::quoteNotClosed());
        }
        const qsizetype quote = static_cast<const char*>(found) - data;
        // Line breaks inside the quotes still advance line_.
        countLines(pos_, quote);
        const bool doubled = quote + 1 < size && data[quote + 1] == '"';
        // At the first doubled quote, the text read so far is copied and copying continues from
        // there; a field without one stays a view into the text.
        if (doubled && !copied) {
            copied = true;
            copyStart = unquoted_.size();
            unquoted_.append(data + start, quote - start);
        } else if (copied) {
            unquoted_.append(data + pos_, quote - pos_);
        }
        if (!doubled) {
            pos_ = quote + 1;
            // The closing quote must be followed by a separator, a line end or the end of the
            // text.
            if (pos_ < size && data[pos_] != ',' && data[pos_] != '\r' && data[pos_] != '\n') {
                fail(importtext::textAfterQuote());
            }
            // For example, "a""b" copies a, appends one quote, then adds b: the field is a"b in
            // unquoted_.
            return copied ? Span{true, copyStart, unquoted_.size() - copyStart}
                          : Span{false, start, quote - start};
        }
        unquoted_.append('"');
        pos_ = quote + 2;
    }
}

bool CsvReader::next() {
    fields_.clear();
    spans_.clear();
    unquoted_.clear();
    // Blank lines are skipped, so they are never records.
    while (pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n')) {
        skipLineEnd();
    }
    if (pos_ >= text_.size()) {
        return false;
    }
    recordLine_ = line_;
    while (true) {
        // A trailing comma gives a further empty field: "a," reads as two fields.
        spans_.push_back(pos_ < text_.size() && text_[pos_] == '"' ? readQuoted() : readPlain());
        if (pos_ < text_.size() && text_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (pos_ < text_.size()) {
            skipLineEnd();
        }
        break;
    }
    // unquoted_ no longer grows at this point, so the views built over it stay valid.
    fields_.reserve(spans_.size());
    for (const Span& s : spans_) {
        fields_.push_back(s.unquotedCopy ? QByteArrayView(unquoted_).sliced(s.start, s.length)
                                         : text_.sliced(s.start, s.length));
    }
    return true;
}
