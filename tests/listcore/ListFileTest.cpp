// The list file: what is written, read back byte for byte, and the files that are refused.
#include "listcore/ListFile.h"

#include <gtest/gtest.h>

namespace {

// The texts carry quotes, an ampersand, angle brackets, Chinese and a line break. One item has
// product 17 and the other has no product id and an empty price, so the writer's escaping, null
// and empty paths are all exercised.
ListContents sample() {
    ListContents list;
    list.date = QStringLiteral("2026/12/13");
    list.customer = QStringLiteral("王先生 \"A&B\" 公司");
    list.note = QStringLiteral("含安装\n三年保修");
    ListItem board;
    board.kind = QStringLiteral("主板");
    board.model = QStringLiteral("星岚 XC-880 <b>");
    board.productId = 17;
    board.quantity = 1;
    board.price = QStringLiteral("699");
    ListItem memory;
    memory.kind = QStringLiteral("内存");
    memory.model = QStringLiteral("DR-100");
    memory.productId = std::nullopt;
    memory.quantity = 2;
    memory.price = QStringLiteral("");
    list.items = {board, memory};
    return list;
}

// These are the exact bytes expected for sample(): keys sorted alphabetically at every level, a
// four-space indent, Chinese kept as UTF-8 text, a missing productId written as null, and a final
// newline. The refusal cases below edit this text, so their search strings must match it character
// for character.
const char kSampleFile[] = R"({
    "customer": "王先生 \"A&B\" 公司",
    "date": "2026/12/13",
    "format": "parvex-list",
    "items": [
        {
            "kind": "主板",
            "model": "星岚 XC-880 <b>",
            "price": "699",
            "productId": 17,
            "quantity": 1
        },
        {
            "kind": "内存",
            "model": "DR-100",
            "price": "",
            "productId": null,
            "quantity": 2
        }
    ],
    "note": "含安装\n三年保修",
    "version": 1
}
)";

TEST(ListFile, WritesTheListAsVersionedJson) {
    // Whole byte arrays are compared, so any change in key order, spacing or escaping fails here.
    EXPECT_EQ(writeListFile(sample()), QByteArray(kSampleFile));
}

TEST(ListFile, ReadsBackWhatItWroteByteForByte) {
    const QByteArray bytes(kSampleFile);
    // This is a round trip in both directions: reading must give a value equal to sample(), and
    // writing that value must give back the same bytes.
    const ListContents read = readListFile(bytes);
    EXPECT_EQ(read, sample());
    EXPECT_EQ(writeListFile(read), bytes);
}

TEST(ListFile, TheQuotesOtherLinesComeBackAfterTheItems) {
    ListContents list = sample();
    // The first other line has a null kind, and its text carries quotes.
    list.others = {OtherLine{QString(), QStringLiteral("安装费 \"上门\""), 1, QStringLiteral("50")},
                   OtherLine{QStringLiteral("硬盘"), QStringLiteral("HD-2T"), 2, QStringLiteral("-10")}};
    const QByteArray bytes = writeListFile(list);
    EXPECT_TRUE(bytes.contains("\"others\": [")) << bytes.toStdString();
    EXPECT_EQ(readListFile(bytes), list);
    EXPECT_EQ(writeListFile(readListFile(bytes)), bytes);
    // The search string matches only the second other line, because in this file only other lines
    // have a "text" key after "quantity". The memory item's "quantity": 2 is followed by a closing
    // brace, so it is left untouched.
    QByteArray bad = bytes;
    bad.replace("\"quantity\": 2,\n            \"text\": \"HD-2T\"", "\"quantity\": 0,\n            \"text\": \"HD-2T\"");
    // This guards against a replace that matched nothing, which would let the test pass without
    // testing anything.
    ASSERT_NE(bad, bytes);
    try {
        readListFile(bad);
        ADD_FAILURE() << "a quantity of 0 was taken";
    } catch (const ListFileError& e) {
        // Other lines are counted from 1 on their own: "第 2 个其他项" here, where an item would be "第
        // 2 项".
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("配置单文件已损坏：第 2 个其他项的数量不在 1 到 999 之间"));
    }
}

TEST(ListFile, TheDataSideOfAnItemIsNotWritten) {
    ListContents list = sample();
    // The missing flag and the product's values are not part of the file, so setting them still
    // gives exactly kSampleFile.
    list.items[0].missing = true;
    list.items[0].values.insert(QStringLiteral("CPU插槽"), QStringLiteral("LGA 1166"));
    EXPECT_EQ(writeListFile(list), QByteArray(kSampleFile));
}

// Each case holds the bytes to read and a fragment that the error message must contain.
struct RefusedCase {
    const char* name;
    QByteArray bytes;
    const char* message;
};

// Every occurrence of from is replaced. The EXPECT reports a from that no longer appears in
// kSampleFile.
QByteArray sampleWith(const char* from, const char* to) {
    QByteArray bytes(kSampleFile);
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

TEST(ListFile, RefusesWhatIsNoWholeListOfThisVersion) {
    const QByteArray whole(kSampleFile);
    // Halving the file and cutting its last two bytes are both reported as incomplete. A productId
    // given as the string "17" counts as missing, not invalid. "items" given as an object counts
    // as missing. Version 2 is reported as a newer file, not a damaged one. Only the memory item
    // has quantity 2, hence "第 2 项".
    const RefusedCase cases[] = {
        {"empty", QByteArray(), "配置单文件已损坏：文件是空的"},
        {"blanks", QByteArray(" \r\n"), "配置单文件已损坏：文件是空的"},
        {"truncated", whole.left(whole.size() / 2), "文件不完整"},
        {"truncated to its last brace", whole.left(whole.size() - 2),
         "配置单文件已损坏：文件不完整"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), "格式错误"},
        {"foreign JSON", QByteArray(R"({"name": "parvex", "items": []})"), "这不是配置单文件。"},
        {"a JSON array", QByteArray("[1, 2]"), "这不是配置单文件。"},
        {"newer version", sampleWith("\"version\": 1", "\"version\": 2"),
         "这个配置单文件由较新版本的程序保存（文件版本 2，本程序只能读取版本 "
         "1），请使用新版本打开。"},
        {"no version", sampleWith("\"version\": 1", "\"vers\": 1"), "配置单文件已损坏：版本号无效"},
        {"quantity 0", sampleWith("\"quantity\": 2", "\"quantity\": 0"),
         "配置单文件已损坏：第 2 项的数量不在 1 到 999 之间"},
        {"quantity 1.5", sampleWith("\"quantity\": 2", "\"quantity\": 1.5"), "的数量不在"},
        {"quantity as text", sampleWith("\"quantity\": 2", "\"quantity\": \"2\""), "的数量不在"},
        {"no model", sampleWith("\"model\": \"DR-100\",", ""),
         "配置单文件已损坏：第 2 项缺少“model”"},
        {"id as text", sampleWith("\"productId\": 17", "\"productId\": \"17\""),
         "配置单文件已损坏：第 1 项缺少产品编号"},
        {"negative id", sampleWith("\"productId\": 17", "\"productId\": -3"), "产品编号无效"},
        // Numbers beyond every integer type are refused, never converted.
        {"huge id", sampleWith("\"productId\": 17", "\"productId\": 3.3e52"), "产品编号无效"},
        {"huge quantity", sampleWith("\"quantity\": 2", "\"quantity\": 1e300"), "的数量不在"},
        {"huge version", sampleWith("\"version\": 1", "\"version\": 1e300"),
         "配置单文件已损坏：版本号无效"},
        {"a kind twice", sampleWith("\"kind\": \"内存\"", "\"kind\": \"主板\""),
         "配置单文件已损坏：种类“主板”出现了两次"},
        {"items not a list",
         QByteArray(R"({"format": "parvex-list", "version": 1, "date": "", "customer": "",
                        "note": "", "items": {}})"),
         "配置单文件已损坏：缺少“items”"},
    };
    for (const RefusedCase& c : cases) {
        try {
            readListFile(c.bytes);
            // A return counts as a failure and names the case. An exception of any other type
            // escapes and fails the test.
            ADD_FAILURE() << c.name << ": read";
        } catch (const ListFileError& e) {
            // The check uses contains rather than equality, so short fragments such as "的数量不在"
            // cover messages whose prefix or item number is not pinned.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message)))
                << c.name << ": " << e.what();
        }
    }
}

} // namespace
