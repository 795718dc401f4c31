/*
 * Tells whether a name may stand unquoted in SQL: its GBK bytes must be non-empty, not start with
 * a digit, and be only ASCII letters, digits, underscores or bytes of 0x80 and up.
 */
#include "tools/SqlNames.h"

#include "platform/text/GbkCodec.h"

namespace {

bool isIdentifierByte(unsigned char b) {
    return b >= 0x80 || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') ||
           (b >= '0' && b <= '9') || b == '_';
}

} // namespace

bool canStandBare(const QString& name) {
    QByteArray bytes;
    try {
        bytes = gbk::encode(name);
    } catch (const gbk::GbkError&) {
        // Text that GBK cannot encode is never allowed bare.
        return false;
    }
    if (bytes.isEmpty() || (bytes[0] >= '0' && bytes[0] <= '9')) {
        return false;
    }
    for (char c : bytes) {
        if (!isIdentifierByte(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}
