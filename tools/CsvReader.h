#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// Reads the records of a CSV text (RFC 4180): fields separated by ",", a field in double
// quotes may hold commas, line breaks and doubled quotes; records end at CR LF, LF or CR.
// The text's bytes below 0x80 must stand for ASCII characters only, never for part of a
// longer character: UTF-8 and GBK qualify, whose trail bytes are all 0x40 or above.
//
// An empty line is no record. A quote inside a field that does not start with one is
// kept as a character (as in 15" 显示器). A quoted field that is followed by anything
// other than a separator or a line end, or a quote left open, throws ImportError naming
// the file and the line.
class CsvReader {
public:
    CsvReader(QByteArrayView text, const QString& fileName);

    // Reads the next record; false at the end of the text.
    bool next();
    // The current record's fields (quotes removed), valid until the next call of next().
    const std::vector<QByteArrayView>& fields() const { return fields_; }
    // The line the current record starts on, from 1.
    int line() const { return recordLine_; }

private:
    // Where a field's bytes are: in the text, or in unquoted_ (a field whose doubled
    // quotes were made single).
    struct Span {
        bool unquotedCopy;
        qsizetype start;
        qsizetype length;
    };
    Span readQuoted();
    Span readPlain();
    void countLines(qsizetype from, qsizetype to);
    void skipLineEnd();
    [[noreturn]] void fail(const QString& message) const;

    QByteArrayView text_;
    QString fileName_;
    std::vector<Span> spans_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int recordLine_ = 0;
    QByteArray unquoted_;
    std::vector<QByteArrayView> fields_;
};
