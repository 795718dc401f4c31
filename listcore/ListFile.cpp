/*
 * Writes a ListContents as indented JSON tagged with the format "parvex-list" and a version, and
 * reads it back. Each read check throws ListFileError at the first problem, so a caller never gets
 * a partial list. Only kind, model, productId, quantity and price of each item, and kind, text,
 * quantity and price of each other line, go through the file. The remaining ListItem fields come
 * back at their defaults.
 */
#include "listcore/ListFile.h"

#include "listcore/Money.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>
#include <limits>

namespace {

const QString kFormat = QStringLiteral("parvex-list");

// JSON numbers are doubles: ids beyond 2^53 would not come back exactly.
constexpr qint64 kMaxExactId = qint64(1) << 53;

// Every refusal ends here, so reading stops at the first problem found.
[[noreturn]] void refuse(const QString& why) {
    throw ListFileError(why.toStdString());
}

// Prefixes the detail with the "file damaged" wording shared by all structural problems.
QString damaged(const QString& detail) {
    return QStringLiteral("配置单文件已损坏：%1").arg(detail);
}

// The key must hold a JSON string: a missing key, a null or a number refuses, with `where` naming
// the item (empty at top level).
QString textOf(const QJsonObject& object, const QString& key, const QString& where) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) {
        refuse(damaged(QStringLiteral("%1缺少“%2”").arg(where, key)));
    }
    return value.toString();
}

// Whether `number` is a whole number from `low` to `high` (checked before any conversion:
// a number beyond the integer types has no integer to convert to).
bool isWholeIn(double number, double low, double high) {
    return number >= low && number <= high && number == std::trunc(number);
}

int quantityOf(const QJsonObject& object, const QString& where) {
    const QJsonValue quantity = object.value(QStringLiteral("quantity"));
    const double count = quantity.toDouble(-1);
    if (!quantity.isDouble() || !isWholeIn(count, kMinQuantity, kMaxQuantity)) {
        refuse(damaged(where + QStringLiteral("的数量不在 1 到 999 之间")));
    }
    return int(count);
}

ListItem itemOf(const QJsonValue& value, int number) {
    const QString where = QStringLiteral("第 %1 项").arg(number);
    if (!value.isObject()) {
        refuse(damaged(where + QStringLiteral("不是一个产品")));
    }
    const QJsonObject object = value.toObject();
    ListItem item;
    item.kind = textOf(object, QStringLiteral("kind"), where);
    item.model = textOf(object, QStringLiteral("model"), where);
    item.price = textOf(object, QStringLiteral("price"), where);
    const QJsonValue id = object.value(QStringLiteral("productId"));
    // The key must be present. Null means no id, and a whole number from 0 to 2^53 is the id. An
    // absent key reads as undefined rather than null, so it is refused.
    if (id.isDouble()) {
        const double number = id.toDouble();
        if (!isWholeIn(number, 0, double(kMaxExactId))) {
            refuse(damaged(where + QStringLiteral("的产品编号无效")));
        }
        item.productId = qint64(number);
    } else if (!id.isNull()) {
        refuse(damaged(where + QStringLiteral("缺少产品编号")));
    }
    item.quantity = quantityOf(object, where);
    return item;
}

OtherLine otherLineOf(const QJsonValue& value, int number) {
    const QString where = QStringLiteral("第 %1 个其他项").arg(number);
    if (!value.isObject()) {
        refuse(damaged(where + QStringLiteral("无效")));
    }
    const QJsonObject object = value.toObject();
    OtherLine line;
    // `kind` is required even for the shop's own lines, which store it as an empty string.
    line.kind = textOf(object, QStringLiteral("kind"), where);
    line.text = textOf(object, QStringLiteral("text"), where);
    line.price = textOf(object, QStringLiteral("price"), where);
    line.quantity = quantityOf(object, where);
    return line;
}

} // namespace

QByteArray writeListFile(const ListContents& list) {
    QJsonArray items;
    for (const ListItem& item : list.items) {
        QJsonObject object;
        object.insert(QStringLiteral("kind"), item.kind);
        object.insert(QStringLiteral("model"), item.model);
        // The id is written as a double, which is exact up to 2^53, and as null when there is
        // none; itemOf reads that null back as no id.
        object.insert(QStringLiteral("productId"),
                      item.productId ? QJsonValue(double(*item.productId)) : QJsonValue());
        object.insert(QStringLiteral("quantity"), item.quantity);
        object.insert(QStringLiteral("price"), item.price);
        items.append(object);
    }
    QJsonObject whole;
    whole.insert(QStringLiteral("format"), kFormat);
    whole.insert(QStringLiteral("version"), kListFileVersion);
    whole.insert(QStringLiteral("date"), list.date);
    whole.insert(QStringLiteral("customer"), list.customer);
    whole.insert(QStringLiteral("note"), list.note);
    whole.insert(QStringLiteral("items"), items);
    // "others" is left out when it is empty; readListFile treats the missing key as no lines.
    if (!list.others.isEmpty()) {
        QJsonArray others;
        for (const OtherLine& line : list.others) {
            QJsonObject object;
            object.insert(QStringLiteral("kind"), line.kind);
            object.insert(QStringLiteral("text"), line.text);
            object.insert(QStringLiteral("quantity"), line.quantity);
            object.insert(QStringLiteral("price"), line.price);
            others.append(object);
        }
        whole.insert(QStringLiteral("others"), others);
    }
    return QJsonDocument(whole).toJson(QJsonDocument::Indented);
}

ListContents readListFile(const QByteArray& bytes) {
    // Bytes that are only whitespace count as empty.
    if (bytes.trimmed().isEmpty()) {
        refuse(damaged(QStringLiteral("文件是空的")));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // An error where the bytes end: the file was cut off.
        const bool cutOff = error.offset >= bytes.trimmed().size() - 1 ||
                            error.error == QJsonParseError::UnterminatedObject ||
                            error.error == QJsonParseError::UnterminatedArray ||
                            error.error == QJsonParseError::UnterminatedString;
        // Example: with 100 trimmed bytes, an error at offset 99 or beyond reads as cut off. A
        // syntax error at offset 40 that is not an unterminated one is told as a format error at
        // byte 41.
        refuse(damaged(cutOff ? QStringLiteral("文件不完整")
                              : QStringLiteral("第 %1 个字节处格式错误").arg(error.offset + 1)));
    }
    const QJsonObject whole = document.object();
    // object() of an array document is empty, so a JSON array fails the format test just like a
    // wrong tag.
    if (!document.isObject() || whole.value(QStringLiteral("format")).toString() != kFormat) {
        refuse(QStringLiteral("这不是配置单文件。"));
    }
    const QJsonValue version = whole.value(QStringLiteral("version"));
    // The version must be a whole number from 1 to INT_MAX. Older versions are read; newer ones
    // are refused with both numbers told.
    if (!version.isDouble() ||
        !isWholeIn(version.toDouble(), 1, double(std::numeric_limits<int>::max()))) {
        refuse(damaged(QStringLiteral("版本号无效")));
    }
    if (version.toDouble() > kListFileVersion) {
        refuse(QStringLiteral("这个配置单文件由较新版本的程序保存（文件版本 %1，本程序只能读取版本 %2），"
                              "请使用新版本打开。")
                   .arg(int(version.toDouble()))
                   .arg(kListFileVersion));
    }
    ListContents list;
    list.date = textOf(whole, QStringLiteral("date"), QString());
    list.customer = textOf(whole, QStringLiteral("customer"), QString());
    list.note = textOf(whole, QStringLiteral("note"), QString());
    const QJsonValue items = whole.value(QStringLiteral("items"));
    if (!items.isArray()) {
        refuse(damaged(QStringLiteral("缺少“items”")));
    }
    QSet<QString> kinds;
    int number = 0;
    for (const QJsonValue& value : items.toArray()) {
        ListItem item = itemOf(value, ++number);
        // The kind is the item's key, so a second item of one kind refuses the whole file.
        if (kinds.contains(item.kind)) {
            refuse(damaged(QStringLiteral("种类“%1”出现了两次").arg(item.kind)));
        }
        kinds.insert(item.kind);
        list.items.append(std::move(item));
    }
    const QJsonValue others = whole.value(QStringLiteral("others"));
    // An absent "others" is undefined and gives an empty array; a present null or non-array value
    // is refused.
    if (!others.isUndefined() && !others.isArray()) {
        refuse(damaged(QStringLiteral("“others”无效")));
    }
    // Other lines are numbered from 1 again in their messages.
    number = 0;
    for (const QJsonValue& value : others.toArray()) {
        list.others.append(otherLineOf(value, ++number));
    }
    return list;
}
