#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a text file a shop made (a product kind's CSV file, the group file), as
// GBK bytes: UTF-8 with a byte-order mark, UTF-8 without one, or GBK, told apart by
// decoding (a text that is valid UTF-8 is taken as UTF-8). Throws ImportError naming the
// file and line of a text that is neither, or of a character that GBK cannot hold.
QByteArray sourceTextAsGbk(const QByteArray& raw, const QString& fileName);
// The same text as UTF-8, whatever GBK can hold (a price list's "¥" stays).
QByteArray sourceTextAsUtf8(const QByteArray& raw, const QString& fileName);

// The offset of the first byte that does not belong to a valid UTF-8 sequence, or -1.
qsizetype firstInvalidUtf8(const QByteArray& bytes, qsizetype from = 0);
