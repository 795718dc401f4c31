/*
 * Checks SampleCatalogue and generateProducts. The size options must yield the asked numbers of
 * kinds, products and distinct columns, and out-of-range options must throw std::invalid_argument.
 * Category lines must put each kind under its own group, and variants of a model may differ only
 * in listed columns. Related parameters of every default product must agree. productsOf gathers a
 * kind's generated rows while checking their ids, and kindNamed finds a kind by table name.
 * number, countOf, gigabytes and generations turn value text into numbers or sets; unparsable text
 * becomes NaN, so any check built on it fails.
 */
#include "tools/SampleCatalogue.h"
#include "tools/ProductGenerator.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace {

// Collects every row generateProducts emits for a kind, in emission order. The callback checks
// each id against the count of rows collected so far plus one, so ids must start at 1 and rise by
// one: the third row must carry id 3. A failure names the kind's table.
QList<QStringList> productsOf(const KindPlan& kind) {
    QList<QStringList> rows;
    generateProducts(kind, [&](qint64 id, const QStringList& values) {
        EXPECT_EQ(id, rows.size() + 1) << kind.table.toStdString();
        rows.append(values);
    });
    return rows;
}

// Linear search by table name over the catalogue's kinds. When nothing matches it throws
// std::out_of_range instead of returning a reference to nothing. gtest then reports the exception
// as a failure of the calling test.
const KindPlan& kindNamed(const SampleCatalogue& catalogue, const QString& table) {
    for (const KindPlan& kind : catalogue.kinds()) {
        if (kind.table == table) {
            return kind;
        }
    }
    throw std::out_of_range("no kind " + table.toStdString());
}

// Each case's kind count equals the first option field, so the options read as kinds, products per
// kind and parameters per kind. Besides the counts, table names must be distinct across kinds and
// column names distinct within a kind.
TEST(SampleCatalogueTest, SizeOptionsShapeEveryKind) {
    const struct {
        CatalogueOptions options;
        int kinds;
    } cases[] = {
        {{3, 5, 4}, 3},      // fewer kinds, products and parameters than written
        {{16, 7, 45}, 16},   // beyond the written kinds, padded with more parameters
        {{20, 1, 2}, 20},    // only maker and model
        {{300, 1, 60}, 300}, // far beyond the list of kind names
    };
    for (const auto& c : cases) {
        const SampleCatalogue catalogue(c.options);
        ASSERT_EQ(catalogue.kinds().size(), c.kinds);
        QSet<QString> tables;
        for (const KindPlan& kind : catalogue.kinds()) {
            tables.insert(kind.table);
            EXPECT_EQ(kind.products, c.options.products) << kind.table.toStdString();
            const QStringList columns = kind.columns();
            EXPECT_EQ(columns.size(), c.options.params) << kind.table.toStdString();
            // A set built from the columns shrinks on any repeated name, so equal sizes mean no
            // column appears twice.
            EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), columns.size())
                << kind.table.toStdString();
            // Generating the products is checked too, not only the count the plan records.
            EXPECT_EQ(productsOf(kind).size(), c.options.products);
        }
        EXPECT_EQ(tables.size(), c.kinds);
    }
}

TEST(SampleCatalogueTest, RefusesSizesOutOfRange) {
    // Each case puts one field out of range and leaves the others at zero. The fields are a
    // negative kind count, a negative product count, a single parameter (the size test's smallest
    // case uses two), and 10001 kinds.
    const CatalogueOptions cases[] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {10001, 0, 0}};
    for (const CatalogueOptions& options : cases) {
        EXPECT_THROW(SampleCatalogue{options}, std::invalid_argument)
            << options.kinds << " " << options.products << " " << options.params;
    }
}

// Reads categoryLines as two levels. A line without a leading tab is a group heading, and a
// tab-prefixed line is a kind belonging to the nearest heading above it. The test rebuilds each
// kind's group from that order and compares it with KindPlan::group, so a kind listed under the
// wrong heading fails.
TEST(SampleCatalogueTest, CategoryLinesKeepTheKindsOfAGroupTogether) {
    const SampleCatalogue catalogue({60, 1, 2});
    const QStringList lines = catalogue.categoryLines();
    QHash<QString, QString> groupOf;
    QString group;
    QSet<QString> groups;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1Char('\t'))) {
            ASSERT_FALSE(group.isEmpty()) << "a kind before the first group";
            groupOf.insert(line.mid(1), group);
        } else {
            EXPECT_FALSE(groups.contains(line)) << "group listed twice: " << line.toStdString();
            groups.insert(line);
            group = line;
        }
    }
    // Each line is either a heading or one kind. With 60 kinds in 6 groups there must be exactly
    // 66 lines, so a repeated or missing kind line changes the count.
    EXPECT_EQ(lines.size(), catalogue.kinds().size() + groups.size());
    for (const KindPlan& kind : catalogue.kinds()) {
        EXPECT_EQ(groupOf.value(kind.table), kind.group) << kind.table.toStdString();
    }
    // The 60 kinds must spread over at least five groups.
    EXPECT_GE(groups.size(), 5);
}

// The columns in which the variants of one model may differ: the first parameter and the
// ones that go with it.
TEST(SampleCatalogueTest, VariantsOfAModelDifferInTheirFirstParameterAndWhatGoesWithIt) {
    // For each kind of the default catalogue, lists the columns whose values may differ between
    // variants of one model; every other column must be equal across a model's variants.
    const QHash<QString, QStringList> varying = {
        {"处理器", {"包装形式", "散热器"}},
        {"主板", {"版本", "参考价格【元】"}},
        {"内存", {"容量", "容量描述", "参考价格【元】"}},
        {"硬盘", {"容量", "单碟容量【GB】", "碟片数", "磁头数", "参考价格【元】"}},
        {"固态硬盘", {"容量", "参考价格【元】"}},
        {"显卡", {"显存容量"}},
        {"机箱", {"颜色"}},
        {"电源", {"额定功率【W】", "最大功率【W】", "显卡接口", "参考价格【元】"}},
        {"显示器", {"颜色"}},
        {"键盘", {"轴体"}},
        {"鼠标", {"颜色"}},
        {"路由器", {"硬件版本"}},
        {"交换机",
         {"端口数量", "交换容量【Gbps】", "包转发率【Mpps】", "MAC地址表", "背板带宽【Gbps】",
          "光纤接口", "安装方式", "电源", "功耗【W】", "参考价格【元】"}},
        {"笔记本", {"内存容量"}},
    };
    // A default-constructed catalogue; its kinds must be exactly the keys above, one each.
    const SampleCatalogue catalogue;
    ASSERT_EQ(catalogue.kinds().size(), varying.size());
    for (const KindPlan& kind : catalogue.kinds()) {
        const std::string name = kind.table.toStdString();
        ASSERT_TRUE(varying.contains(kind.table)) << name;
        // Holds the positions of the columns that must match across variants. A varying name the
        // kind lacks is never subtracted from the column list, so the sum in the assert below
        // exceeds the column count and fails.
        QList<qsizetype> shared;
        for (qsizetype c = 0; c < kind.columns().size(); ++c) {
            if (!varying[kind.table].contains(kind.columns()[c])) {
                shared.append(c);
            }
        }
        ASSERT_EQ(shared.size() + varying[kind.table].size(), kind.columns().size()) << name;

        // Groups products by their first two values joined with a newline. The newline keeps a
        // pair like ("A", "BC") apart from ("AB", "C").
        QHash<QString, QList<QStringList>> byModel;
        for (const QStringList& row : productsOf(kind)) {
            byModel[row[0] + QLatin1Char('\n') + row[1]].append(row);
        }
        int families = 0;
        for (const QList<QStringList>& variants : byModel) {
            // A model that comes in a single form is not a family and is skipped.
            if (variants.size() < 2) {
                continue;
            }
            ++families;
            QSet<QString> variantValues;
            for (const QStringList& row : variants) {
                variantValues.insert(row[2]);
                for (qsizetype c : shared) {
                    EXPECT_EQ(row[c], variants[0][c]) << name << " " << c;
                }
            }
            // Each variant must bring its own value in the third column, so no two variants of a
            // family repeat it. A family has at most three variants.
            EXPECT_EQ(variantValues.size(), variants.size()) << name;
            EXPECT_LE(variants.size(), 3);
        }
        EXPECT_GT(families, 0) << name << " has no model with variants";
        // Families must be fewer than a third of all models. With 30 models, 9 families pass (27 <
        // 30) and 10 fail (30 is not below 30).
        EXPECT_LT(families * 3, byModel.size()) << name;
    }
}

// A number written in a value, NaN when there is none: then every comparison fails.
double number(const QString& text) {
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok ? n : std::nan("");
}

// The count before "×" ("2×PCI-E 2.0 x16" gives 2).
double countOf(const QString& text) {
    // section takes the text before the first ×. Without a × it returns the whole text, so a plain
    // number reads as itself.
    return number(text.section(QStringLiteral("×"), 0, 0));
}

// A capacity in GB ("1TB" gives 1000).
double gigabytes(const QString& text) {
    // TB is scaled by 1000, not 1024, so "1.5TB" gives 1500. Any unit other than TB or GB gives
    // NaN, so comparisons with it fail.
    if (text.endsWith(QLatin1String("TB"))) {
        return number(text.chopped(2)) * 1000;
    }
    return text.endsWith(QLatin1String("GB")) ? number(text.chopped(2)) : std::nan("");
}

// The memory generations named in a value ("DDR2/DDR3" gives DDR2 and DDR3).
QSet<QString> generations(const QString& text) {
    // The pattern is static, so it is compiled once for all calls. It matches only DDR2 and DDR3,
    // so text naming neither gives an empty set.
    static const QRegularExpression ddr(QStringLiteral("DDR[23]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : ddr.globalMatch(text)) {
        found.insert(m.captured());
    }
    return found;
}

// The maker whose processors fit a socket.
const QHash<QString, QString> kSocketMaker = {
    {"LGA 1166", "星核"},   {"LGA 1288", "星核"},   {"PGA 988", "星核"},   {"Socket K9", "锐驰"},
    {"Socket K10", "锐驰"}, {"Socket S1G", "锐驰"}, {"Socket J1", "晶铠"}, {"Socket J1M", "晶铠"},
};
// Sockets counted as notebook sockets. A processor's notebook type must match membership here, and
// motherboards may use none of them.
const QSet<QString> kNotebookSockets = {"PGA 988", "Socket S1G", "Socket J1M"};

// Every product of the default catalogue: values that describe the same thing from two
// sides agree, as a buyer checks them.
TEST(SampleCatalogueTest, ParametersThatBelongTogetherAgree) {
    using Values = QStringList;
    // Each case names a kind, the columns it reads and a predicate over those columns' values. The
    // values are passed in the listed order, so v[0] is the first listed column.
    const struct {
        const char* kind;
        QStringList columns;
        std::function<bool(const Values&)> agree;
    } cases[] = {
        // Processors.
        {"处理器",
         {"主频【GHz】", "最大加速频率【GHz】"},
         [](const Values& v) { return v[1] == "无" || number(v[1]) > number(v[0]); }},
        {"处理器",
         {"适用类型", "接口类型"},
         [](const Values& v) { return (v[0] == "笔记本") == kNotebookSockets.contains(v[1]); }},
        {"处理器",
         {"系列", "接口类型"},
         [](const Values& v) {
             // The series must begin with the socket's maker followed by a space. A socket missing
             // from the table fails through contains before the lookup is used.
             return kSocketMaker.contains(v[1]) && v[0].startsWith(kSocketMaker[v[1]] + ' ');
         }},
        {"处理器",
         {"核心数量", "线程数"},
         [](const Values& v) {
             // Threads equal the core count or twice it, so 4 cores allow 4 or 8 threads.
             return number(v[1]) == number(v[0]) || number(v[1]) == 2 * number(v[0]);
         }},
        {"处理器",
         {"主频【GHz】", "倍频"},
         [](const Values& v) {
             // The clock must equal the multiplier times 0.2 GHz, within 0.001: "15x" needs a
             // clock of 3.0.
             return v[1].endsWith('x') &&
                    std::abs(number(v[1].chopped(1)) * 0.2 - number(v[0])) < 0.001;
         }},
        {"处理器",
         {"适用类型", "热设计功耗【W】"},
         [](const Values& v) { return v[0] != "笔记本" || number(v[1]) <= 45; }},
        {"处理器",
         {"包装形式", "散热器"},
         [](const Values& v) { return (v[0] == "散装") == (v[1] == "无"); }},
        // Motherboards.
        {"主板",
         {"CPU插槽", "支持CPU类型"},
         [](const Values& v) {
             // A motherboard socket must be known and not a notebook socket. The supported
             // processor text must start with that socket's maker.
             return kSocketMaker.contains(v[0]) && !kNotebookSockets.contains(v[0]) &&
                    v[1].startsWith(kSocketMaker[v[0]] + ' ');
         }},
        {"主板",
         {"内存类型", "内存插槽", "内存频率【MHz】"},
         [](const Values& v) {
             // All three values must name the same non-empty set of generations: a type of
             // "DDR2/DDR3" needs both generations in the slot text and in the frequency text.
             return !generations(v[0]).isEmpty() && generations(v[1]) == generations(v[0]) &&
                    generations(v[2]) == generations(v[0]);
         }},
        {"主板",
         {"主板板型", "尺寸【mm】"},
         [](const Values& v) {
             const QHash<QString, QString> size = {
                 {"ATX", "305×244"}, {"Micro ATX", "244×244"}, {"Mini ITX", "170×170"}};
             return size.contains(v[0]) && size[v[0]] == v[1];
         }},
        {"主板",
         {"主板板型", "显卡插槽", "PCI插槽"},
         [](const Values& v) {
             const QHash<QString, int> expansion = {{"ATX", 7}, {"Micro ATX", 4}, {"Mini ITX", 1}};
             // Graphics slots plus PCI slots must fit the board form. ATX with "2×PCI-E 2.0 x16"
             // and 5 PCI slots makes 7 and passes; 6 PCI slots would make 8 and fail.
             return expansion.contains(v[0]) && countOf(v[1]) + number(v[2]) <= expansion[v[0]];
         }},
        {"主板",
         {"显卡插槽", "多显卡技术"},
         [](const Values& v) { return (countOf(v[0]) == 1) == (v[1] == "不支持"); }},
        {"主板",
         {"集成显卡", "显示接口"},
         [](const Values& v) { return (v[0] == "无") == (v[1] == "无"); }},
        // Memory modules.
        {"内存",
         {"内存类型", "传输标准"},
         [](const Values& v) {
             return (v[0] == "DDR3" && v[1].startsWith("PC3-")) ||
                    (v[0] == "DDR2" && v[1].startsWith("PC2-"));
         }},
        {"内存",
         {"内存主频【MHz】", "传输标准"},
         [](const Values& v) {
             // The number after the first '-' in the standard is the clock times 8, rounded down
             // to hundreds. 1333 MHz gives 10664, floored to 10600, so "PC3-10600" passes.
             return number(v[1].section('-', 1)) == std::floor(number(v[0]) * 8 / 100) * 100;
         }},
        {"内存",
         {"内存类型", "插槽类型", "针脚数"},
         [](const Values& v) {
             const QHash<QString, QString> pins = {{"DDR3 DIMM", "240pin"},
                                                   {"DDR3 SO-DIMM", "204pin"},
                                                   {"DDR2 DIMM", "240pin"},
                                                   {"DDR2 SO-DIMM", "200pin"}};
             // Type and slot are joined into keys such as "DDR3 SO-DIMM" to look up the pin count.
             const QString module = v[0] + ' ' + v[1];
             return pins.contains(module) && pins[module] == v[2];
         }},
        {"内存",
         {"适用类型", "插槽类型"},
         [](const Values& v) { return (v[0] == "笔记本") == (v[1] == "SO-DIMM"); }},
        {"内存",
         {"CL延迟", "延迟描述"},
         [](const Values& v) { return v[1].startsWith(v[0] + '-'); }},
        // Hard disks.
        {"硬盘",
         {"容量", "单碟容量【GB】", "碟片数"},
         [](const Values& v) {
             // Platter size times platter count must match the capacity within 1%. For "1TB" (1000
             // GB) the tolerance is 10, so 2 × 500 passes and 3 × 333 = 999 passes too.
             return std::abs(number(v[1]) * number(v[2]) - gigabytes(v[0])) <=
                    gigabytes(v[0]) / 100;
         }},
        {"硬盘",
         {"碟片数", "磁头数"},
         [](const Values& v) {
             // Heads are twice the platters or one fewer, so 3 platters allow 5 or 6 heads.
             return number(v[1]) <= 2 * number(v[0]) && number(v[1]) >= 2 * number(v[0]) - 1;
         }},
        {"硬盘",
         {"适用类型", "尺寸【英寸】"},
         [](const Values& v) { return v[0] == "服务器" || (v[0] == "笔记本") == (v[1] == "2.5"); }},
        {"硬盘",
         {"接口类型", "外部传输率【MBs】"},
         [](const Values& v) {
             // Each interface fixes its external rate, except SAS, which may show either rate.
             return (v[0] == "SATA 3Gb/s" && v[1] == "300") ||
                    (v[0] == "SATA 6Gb/s" && v[1] == "600") ||
                    (v[0] == "SAS" && (v[1] == "300" || v[1] == "600"));
         }},
        {"硬盘",
         {"读取速度【MBs】", "写入速度【MBs】"},
         [](const Values& v) { return number(v[1]) <= number(v[0]); }},
        // Solid state disks.
        {"固态硬盘",
         {"接口类型", "读取速度【MBs】"},
         [](const Values& v) { return v[0] != "SATA 3Gb/s" || number(v[1]) <= 300; }},
        {"固态硬盘",
         {"读取速度【MBs】", "写入速度【MBs】"},
         [](const Values& v) { return number(v[1]) <= number(v[0]); }},
        // Graphics cards.
        {"显卡",
         {"芯片厂商", "显卡芯片"},
         [](const Values& v) { return v[1].startsWith(v[0] + ' '); }},
        {"显卡",
         {"显存频率【MHz】", "显存位宽【bit】", "显存带宽【GBs】"},
         [](const Values& v) {
             // Bandwidth in GB/s is clock in MHz times bus width in bits over 8000, within 0.05.
             // 4000 MHz on 256 bit gives 128.
             return std::abs(number(v[0]) * number(v[1]) / 8000 - number(v[2])) < 0.05;
         }},
        {"显卡",
         {"显存类型", "显存频率【MHz】"},
         [](const Values& v) { return (v[0] == "GDDR5") == (number(v[1]) >= 3600); }},
        {"显卡",
         {"电源接口", "最大功耗【W】"},
         [](const Values& v) {
             // The power limit is 75 W, plus 75 for each "6pin" and 150 for each "8pin" in the
             // connector text. "6pin+8pin" allows 300 W.
             return number(v[1]) <= 75 + 75 * v[0].count("6pin") + 150 * v[0].count("8pin");
         }},
        // Cases and power supplies.
        {"机箱",
         {"机箱结构", "适用主板"},
         [](const Values& v) { return v[1].split('/').contains(v[0]); }},
        {"电源",
         {"额定功率【W】", "最大功率【W】"},
         [](const Values& v) { return number(v[1]) > number(v[0]); }},
        {"电源",
         {"转换效率", "节能认证"},
         [](const Values& v) {
             const QHash<QString, int> least = {
                 {"无", 0}, {"白牌", 80}, {"铜牌", 85}, {"银牌", 88}, {"金牌", 90}};
             // Efficiency must end in % and reach the certification's floor. "87%" passes for 铜牌
             // (85) but not for 银牌 (88), and an unknown certification fails.
             return v[0].endsWith('%') && least.contains(v[1]) &&
                    number(v[0].chopped(1)) >= least[v[1]];
         }},
        // Monitors.
        {"显示器",
         {"屏幕比例", "最佳分辨率"},
         [](const Values& v) {
             // The ratio written as "16:9" must match width over height within 0.01. 1920×1080
             // gives 1.778, as 16/9 does.
             return std::abs(number(v[0].section(':', 0, 0)) / number(v[0].section(':', 1)) -
                             countOf(v[1]) / number(v[1].section(QStringLiteral("×"), 1))) < 0.01;
         }},
        {"显示器",
         {"尺寸【英寸】", "最佳分辨率", "点距【mm】"},
         [](const Values& v) {
             // Dot pitch is the diagonal in mm (inches × 25.4) over the diagonal in pixels, within
             // 0.001. 24 inches at 1920×1080 gives 609.6 / 2202.9 ≈ 0.277.
             const double pixels =
                 std::hypot(countOf(v[1]), number(v[1].section(QStringLiteral("×"), 1)));
             return std::abs(number(v[0]) * 25.4 / pixels - number(v[2])) < 0.001;
         }},
        // Keyboards and mice.
        {"键盘",
         {"连接方式", "线长【m】"},
         [](const Values& v) { return (v[0] == "有线") == (v[1] != "无"); }},
        {"键盘",
         {"背光", "附加功能"},
         [](const Values& v) { return v[1] != "背光" || v[0] != "无"; }},
        {"鼠标",
         {"连接方式", "线长【m】", "电池"},
         [](const Values& v) {
             // Wired mice have a cable length and no battery; mice that are not wired have no
             // cable length and have a battery.
             return (v[0] == "有线") == (v[1] != "无") && (v[0] == "有线") == (v[2] == "无");
         }},
        // Network devices.
        {"路由器",
         {"产品类型", "网络标准", "频率范围"},
         [](const Values& v) {
             const bool wired = v[0] == "有线路由器";
             // Wired routers use an 802.3 standard and have no frequency range; all others have a
             // non-802.3 standard and some frequency.
             return wired == v[1].startsWith("802.3") && wired == (v[2] == "无");
         }},
        {"交换机",
         {"端口数量", "传输速率", "交换容量【Gbps】"},
         [](const Values& v) {
             // Per-port speed in Gbps comes from the rate text, and any other rate text gives 0.
             // Capacity must be ports × speed × 2, so 24 gigabit ports need 48.
             const double gbps = v[1] == "10/100/1000Mbps" ? 1 : v[1] == "10/100Mbps" ? 0.1 : 0;
             return std::abs(number(v[0]) * gbps * 2 - number(v[2])) < 0.001;
         }},
        {"交换机",
         {"交换容量【Gbps】", "背板带宽【Gbps】"},
         [](const Values& v) { return number(v[1]) >= number(v[0]); }},
        {"交换机",
         {"产品类型", "网管功能"},
         [](const Values& v) { return (v[0] == "非网管交换机") == (v[1] == "无"); }},
        // Notebooks.
        {"笔记本",
         {"内存容量", "最大内存容量【GB】"},
         [](const Values& v) { return gigabytes(v[0]) <= number(v[1]); }},
        {"笔记本",
         {"处理器系列", "处理器型号"},
         [](const Values& v) {
             const QHash<QString, QString> code = {{"星核 R3", "XR3-"},
                                                   {"星核 R5", "XR5-"},
                                                   {"星核 R7", "XR7-"},
                                                   {"锐驰 酷芯", "RC-"},
                                                   {"锐驰 速龙", "RS-"}};
             // Each processor series maps to a model prefix; the model must carry that prefix and
             // end in 'M'.
             return code.contains(v[0]) && v[1].startsWith(code[v[0]]) && v[1].endsWith('M');
         }},
        {"笔记本",
         {"屏幕尺寸【英寸】", "屏幕描述"},
         [](const Values& v) { return v[1].startsWith(v[0] + '"'); }},
        {"笔记本",
         {"显卡类型", "显卡芯片", "显存容量"},
         [](const Values& v) {
             const bool integrated = v[0] == "集成显卡";
             // Integrated graphics go with a chip name starting 集成 and shared memory. A dedicated
             // card must have neither.
             return integrated == v[1].startsWith("集成") && integrated == (v[2] == "共享内存");
         }},
        {"笔记本",
         {"产品定位", "光驱类型"},
         [](const Values& v) { return v[0] != "超轻薄" || v[1] == "无"; }},
    };
    const SampleCatalogue catalogue;
    for (const auto& c : cases) {
        // kindNamed throws if a case names a kind the default catalogue lacks, ending the test.
        const KindPlan& kind = kindNamed(catalogue, QString::fromUtf8(c.kind));
        QList<qsizetype> at;
        for (const QString& column : c.columns) {
            // indexOf gives -1 for a column the kind lacks. The assert catches that before row[i]
            // would read out of range.
            at.append(kind.columns().indexOf(column));
            ASSERT_GE(at.last(), 0) << c.kind << " " << column.toStdString();
        }
        for (const QStringList& row : productsOf(kind)) {
            Values values;
            for (qsizetype i : at) {
                values.append(row[i]);
            }
            EXPECT_TRUE(c.agree(values)) << c.kind << ": " << c.columns.join(", ").toStdString()
                                         << " = " << values.join(", ").toStdString();
        }
    }
}

} // namespace
