// Browsing held to the configuration list: which products of a kind fit the listed ones by
// the compatibility rules, the drop-downs and results among them, and the products each
// value leaves, on a small GBK fixture of parts for building a computer.
#include "browse/CascadeStep.h"
#include "browse/FirstChoices.h"
#include "browse/KeywordSearch.h"
#include "browse/KindColumns.h"
#include "browse/ListedProduct.h"
#include "browse/MatchingProducts.h"
#include "browse/ProductFit.h"
#include "browse/RenewedPage.h"
#include "browse/SearchIndex.h"
#include "browse/SearchIndexBuild.h"
#include "listcore/CompatRules.h"
#include "platform/db/ParamDb.h"
#include "tests/browse/CoreFixture.h"
#include "tests/support/TempDir.h"
#include "tools/VdbWriter.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Values = QList<std::optional<QString>>;

// Each kind name is both a table name in the fixture database and a kind in the rules, so the two
// must stay spelled alike.
const QString kCpu = QStringLiteral("处理器");
const QString kBoard = QStringLiteral("主板");
const QString kMemory = QStringLiteral("内存");
const QString kCase = QStringLiteral("机箱");
const QString kMouse = QStringLiteral("鼠标");

// Each kind's products: brand, model, then the tied columns. Blanks around values, empty
// values, "/" parts with and without blanks.
const QList<QStringList> kCpus = {{"甲", "P1", "LGA 1166"},
                                  {"甲", "P2", " LGA 1166 "},
                                  {"乙", "P3", "LGA 1288"},
                                  {"乙", "P4", ""},
                                  {"丙", "P5", "AM3"}};
// B3 holds two form parts and B4 two memory types, both split at "/". B5 leaves its socket and
// form empty, and B6 has a blank before its socket that only trimming removes.
const QList<QStringList> kBoards = {{"甲", "B1", "LGA 1166", "DDR3", "ATX"},
                                    {"甲", "B2", "LGA 1288", "DDR2", "Micro ATX"},
                                    {"乙", "B3", "AM3", "DDR3", "ATX / Micro ATX"},
                                    {"乙", "B4", "LGA 1166", "DDR2/DDR3", "Micro ATX"},
                                    {"丙", "B5", "", "DDR3", ""},
                                    {"甲", "B6", " LGA 1166", "DDR3", "ATX"}};
const QList<QStringList> kMemories = {{"甲", "M1", "DDR3"}, {"甲", "M2", "DDR2"}, {"乙", "M3", "DDR3"}};
// C4 is empty, and C5's parts are wrapped in blanks around the "/", so C5 matches ATX only once
// each part is trimmed.
const QList<QStringList> kCases = {{"甲", "C1", "ATX/Micro ATX"},
                                   {"甲", "C2", "Micro ATX"},
                                   {"乙", "C3", "ITX"},
                                   {"乙", "C4", ""},
                                   {"丙", "C5", " Micro ATX / ATX "}};

// Every kind's column list starts with 品牌 then 型号, and models() and listed() read the model from
// position 1.
const QStringList kCpuColumns = {"品牌", "型号", "接口类型"};
const QStringList kBoardColumns = {"品牌", "型号", "CPU插槽", "内存类型", "主板板型"};
const QStringList kMemoryColumns = {"品牌", "型号", "内存类型"};
const QStringList kCaseColumns = {"品牌", "型号", "适用主板"};

// A CPU's 接口类型 must equal a board's CPU插槽, memory and board must share 内存类型, and a board's 主板板型
// must be one of a case's 适用主板 parts. 鼠标 appears in no rule, so it is never tied.
QList<CompatRule> rules() {
    using R = CompatRule::Relation;
    return {{kCpu, "接口类型", R::Same, kBoard, "CPU插槽", 1},
            {kMemory, "内存类型", R::Same, kBoard, "内存类型", 2},
            {kBoard, "主板板型", R::OneOf, kCase, "适用主板", 3}};
}

// Kept in a function-local static that is built once on first use, so suite setup and every
// expectation read the very same rows.
const QHash<QString, QList<QStringList>>& productsByKind() {
    static const QHash<QString, QList<QStringList>> all = {
        {kCpu, kCpus}, {kBoard, kBoards}, {kMemory, kMemories}, {kCase, kCases},
        {kMouse, {{"甲", "R1"}}}};
    return all;
}

const QHash<QString, QStringList>& columnsByKind() {
    static const QHash<QString, QStringList> all = {{kCpu, kCpuColumns},
                                                    {kBoard, kBoardColumns},
                                                    {kMemory, kMemoryColumns},
                                                    {kCase, kCaseColumns},
                                                    {kMouse, {"品牌", "型号"}}};
    return all;
}

// Pairs each value with the column at the same position, giving the name-to-value parameters a
// listed product carries; mouse rows give just brand and model.
QHash<QString, QString> valuesOf(const QString& kind, const QStringList& row) {
    QHash<QString, QString> values;
    for (qsizetype i = 0; i < row.size(); ++i) {
        values.insert(columnsByKind().value(kind)[i], row[i]);
    }
    return values;
}

// The listed product of `kind` whose model is `model`.
ListedPart listed(const QString& kind, const QString& model) {
    // Searches by model only and takes the first row whose 型号 matches.
    for (const QStringList& row : productsByKind().value(kind)) {
        if (row[1] == model) {
            return {kind, model, valuesOf(kind, row)};
        }
    }
    // A missing model fails the test yet returns an empty part, so the remaining cases still run.
    ADD_FAILURE() << "no product " << model.toStdString();
    return {};
}

// Writes all five tables once for the suite from the same lists the expectations are traced from;
// each test then points its own ParamDb at that file in SetUp.
class Fit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        VdbWriter writer(path());
        for (auto it = productsByKind().begin(); it != productsByKind().end(); ++it) {
            writer.createTable(it.key(), columnsByKind().value(it.key()));
            for (qsizetype i = 0; i < it.value().size(); ++i) {
                // Ids start at 1 and follow list order, which is the table order models() reports.
                writer.insertRow(it.key(), i + 1, it.value()[i]);
            }
        }
        writer.finish();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static QString path() { return dir_->file(QStringLiteral("velmora.vdb")); }

    void SetUp() override { db.setDatabasePath(path()); }

    // The models of the kind's products that match the page and the fit, in table order.
    QStringList models(const QString& kind, const ProductFit& fit, const Values& choices = {}) {
        // Reads the rows that meet both the page's drop-down choices and the fit's condition, then
        // keeps each decoded row's column 1, the model.
        const ProductRows rows = MatchingProducts(kind, kindColumns(db, kind),
                                                  pageOf(columnsByKind().value(kind), choices),
                                                  DisplayNames(), fit.condition())
                                     .read(db);
        QStringList out;
        for (int i = 0; i < rows.count(); ++i) {
            out << rows.rows->decodedRow(i)[1];
        }
        return out;
    }

    ParamDb db;

private:
    static TempDir* dir_;
};

TempDir* Fit::dir_ = nullptr;

struct FitCase {
    const char* what;
    QString kind;
    // The products already on the configuration list, whose parameters the rules compare with the
    // browsed kind's.
    QList<ListedPart> listed;
    // Whether any rule joins the browsed kind to one of the listed kinds; in every case here, the
    // description is empty when this is false.
    bool tied;
    QStringList fitting;
    QString description;
};

// The altered copies of B1 cover an empty socket, a memory type no memory has under a new model,
// and a socket text full of quotes and SQL wild cards.
QList<FitCase> fitCases() {
    ListedPart noSocket = listed(kBoard, "B1");
    noSocket.values["CPU插槽"] = "";
    ListedPart ddr5 = listed(kBoard, "B1");
    ddr5.model = "B9";
    ddr5.values["内存类型"] = "DDR5";
    ListedPart hostile = listed(kBoard, "B1");
    hostile.model = "B\"9";
    hostile.values["CPU插槽"] = "\"%' OR 1=1 --";
    // Traced from the tables: with B1 listed, P1, P2 (blanks trimmed) and P4 (empty, deciding
    // nothing) fit, while P3 and P5 do not. With C1 listed, B3 fails because its own value "ATX /
    // Micro ATX" is two parts, not one of C1's. With P1 and M1 listed, B4 fails because = compares
    // "DDR2/DDR3" whole against DDR3. Descriptions show the listed value trimmed, as P2's " LGA
    // 1166 " shows.
    return {
        {"= with the browsed kind on the left: the same text, blanks around not counting, an "
         "empty value deciding nothing",
         kCpu, {listed(kBoard, "B1")}, true, {"P1", "P2", "P4"},
         "与配置单中的 主板 B1 兼容：CPU插槽 LGA 1166"},
        {"= with the browsed kind on the right", kBoard, {listed(kCpu, "P3")}, true,
         {"B2", "B5"}, "与配置单中的 处理器 P3 兼容：接口类型 LGA 1288"},
        {"= with blanks around the listed value", kBoard, {listed(kCpu, "P2")}, true,
         {"B1", "B4", "B5", "B6"}, "与配置单中的 处理器 P2 兼容：接口类型 LGA 1166"},
        {"in with the browsed kind on the left: its value one of the listed value's parts",
         kBoard, {listed(kCase, "C1")}, true, {"B1", "B2", "B4", "B5", "B6"},
         "与配置单中的 机箱 C1 兼容：适用主板 ATX/Micro ATX"},
        {"in on the left, one part listed: a value of two parts is not one of them", kBoard,
         {listed(kCase, "C2")}, true, {"B2", "B4", "B5"},
         "与配置单中的 机箱 C2 兼容：适用主板 Micro ATX"},
        {"in with the browsed kind on the right: the listed value one of its parts", kCase,
         {listed(kBoard, "B1")}, true, {"C1", "C4", "C5"},
         "与配置单中的 主板 B1 兼容：主板板型 ATX"},
        {"a kind tied by two rules to two listed products; = does not split at /", kBoard,
         {listed(kCpu, "P1"), listed(kMemory, "M1")}, true, {"B1", "B5", "B6"},
         "与配置单中的 处理器 P1 兼容：接口类型 LGA 1166；与配置单中的 内存 M1 兼容：内存类型 DDR3"},
        {"a listed product whose value is empty holds to nothing", kCpu, {noSocket}, true,
         {"P1", "P2", "P3", "P4", "P5"}, "与配置单中的 主板 B1 兼容：CPU插槽 为空，不作限制"},
        {"a kind tied to nothing", kMouse, {listed(kBoard, "B1")}, false, {"R1"}, ""},
        {"a kind whose rule's other kind is not listed", kCpu, {listed(kMemory, "M1")}, false,
         {"P1", "P2", "P3", "P4", "P5"}, ""},
        {"nothing fits", kMemory, {ddr5}, true, {}, "与配置单中的 主板 B9 兼容：内存类型 DDR5"},
        {"a listed value of quotes and wild cards is a text", kCpu, {hostile}, true, {"P4"},
         "与配置单中的 主板 B\"9 兼容：CPU插槽 \"%' OR 1=1 --"},
    };
}

TEST_F(Fit, ProductsOfAKindThatFitTheListedOnes) {
    // Each case is checked three ways: whether the fit ties the kind, which models the statement
    // keeps in table order, and the text describing the limits.
    for (const FitCase& c : fitCases()) {
        const ProductFit fit(c.kind, rules(), c.listed);
        EXPECT_EQ(fit.tied(), c.tied) << c.what;
        EXPECT_EQ(models(c.kind, fit), c.fitting) << c.what;
        EXPECT_EQ(fit.description(), c.description) << c.what;
    }
}

// A listed product of `kind` and `model` with the parameters `values`.
ListItem listItem(const QString& kind, const QString& model, const QHash<QString, QString>& values) {
    ListItem item;
    item.kind = kind;
    item.model = model;
    item.values = values;
    return item;
}

// A product fits exactly when listing it beside the listed ones brings no warning line: the
// statement, the check in memory and the list's warnings judge alike.
TEST_F(Fit, AFittingProductIsOneTheListWouldNotWarnAbout) {
    // Every product of the kind, listed beside the case's parts, goes through compatWarnings. Both
    // the statement's result and fits() in memory must agree with whether any warning came back.
    for (const FitCase& c : fitCases()) {
        const ProductFit fit(c.kind, rules(), c.listed);
        const QStringList fitting = models(c.kind, fit);
        for (const QStringList& row : productsByKind().value(c.kind)) {
            QList<ListItem> items;
            for (const ListedPart& part : c.listed) {
                items << listItem(part.kind, part.model, part.values);
            }
            items << listItem(c.kind, row[1], valuesOf(c.kind, row));
            const bool warned = !compatWarnings(rules(), items).isEmpty();
            EXPECT_EQ(fitting.contains(row[1]), !warned) << c.what << ": " << row[1].toStdString();
            EXPECT_EQ(fit.fits(valuesOf(c.kind, row)), !warned)
                << c.what << ": " << row[1].toStdString();
        }
    }
}

TEST_F(Fit, DropDownsAndTheProductThePageEndsOnHoldToTheFit) {
    // P1's LGA 1166 leaves boards B1, B4, B5 (empty socket) and B6 (blank trimmed), which span all
    // three brands, so the first drop-down keeps 丙, 甲 and 乙.
    const ProductFit socket1166(kBoard, rules(), {listed(kCpu, "P1")});
    // Index 10 is the "nothing fits" case, whose listed board asks for DDR5, a type no memory has.
    const ProductFit nothing(kMemory, rules(), {fitCases()[10].listed});
    // The first drop-down.
    EXPECT_EQ(firstChoices(db, kBoard, "品牌", socket1166.condition(), false).values,
              QStringList({"丙", "甲", "乙"}));
    // B2's LGA 1288 leaves only P3 and P4, whose socket is empty, and both belong to 乙.
    EXPECT_EQ(firstChoices(db, kCpu, "品牌", ProductFit(kCpu, rules(), {listed(kBoard, "B2")})
                                                 .condition(), false).values,
              QStringList({"乙"}));
    EXPECT_EQ(firstChoices(db, kMemory, "品牌", nothing.condition(), false).values, QStringList());
    // A step: the values of the next row among the fitting products; the product the page
    // ends on is a fitting one.
    const QStringList columns = kindColumns(db, kBoard);
    // Rows count from 1. Row 3 (CPU插槽) changed on a page of 所有, so the values are the 内存类型 of the
    // four fitting boards: DDR3 three times and DDR2/DDR3 once, each offered once.
    const CascadeResult next = cascadeStep(
        db, {kBoard, columns, pageOf(kBoardColumns, {"所有", "所有", "所有"}), 3, DisplayNames(),
             socket1166.condition()});
    EXPECT_EQ(next.kind, CascadeResult::Kind::NextChoices);
    EXPECT_EQ(next.values, QStringList({"DDR2/DDR3", "DDR3"}));
    // Of 乙's boards only B4 fits, since B3 has AM3, so the step ends on B4 and gives its values
    // from the model on.
    const CascadeResult end = cascadeStep(
        db, {kBoard, columns, pageOf(kBoardColumns, {"乙"}), 1, DisplayNames(),
             socket1166.condition()});
    EXPECT_EQ(end.kind, CascadeResult::Kind::Product);
    EXPECT_EQ(end.values, QStringList({"B4", "LGA 1166", "DDR2/DDR3", "Micro ATX"}));
    const std::optional<ListedProduct> first = firstListedProduct(
        db, kBoard, columns, pageOf(kBoardColumns, {"乙"}), DisplayNames(), socket1166.condition());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->model, "B4");
    // The result page: every fitting product of the choices.
    EXPECT_EQ(models(kBoard, socket1166, {"甲"}), QStringList({"B1", "B6"}));
}

// Example with no fit: 内存类型 splits the six boards into DDR2 1, DDR2/DDR3 1 and DDR3 4. Values are
// not trimmed, so B6's " LGA 1166" forms a group of its own, sorted ahead of "LGA 1166". B5's
// empty socket also forms a group, first of all.
TEST_F(Fit, CountsOfTheProductsEachValueLeaves) {
    const BoundQuery socket1166 = ProductFit(kBoard, rules(), {listed(kCpu, "P1")}).condition();
    const QStringList columns = kindColumns(db, kBoard);
    // Counted by hand from kBoards; the groups come in the order of their GBK bytes.
    const struct {
        const char* what;
        Values choices;
        int changedRow;
        BoundQuery fit;
        QStringList values;
        QList<qint64> counts;
    } steps[] = {
        {"all boards", {"所有", "所有", "所有"}, 3, {}, {"DDR2", "DDR2/DDR3", "DDR3"}, {1, 1, 4}},
        {"boards of 甲", {"甲", "所有", "所有"}, 3, {}, {"DDR2", "DDR3"}, {1, 2}},
        {"boards of 甲, socket chosen", {"甲", "所有"}, 2, {},
         {" LGA 1166", "LGA 1166", "LGA 1288"}, {1, 1, 1}},
        {"boards that fit", {"所有", "所有", "所有"}, 3, socket1166, {"DDR2/DDR3", "DDR3"}, {1, 3}},
        {"boards that fit, socket row", {"所有", "所有"}, 2, socket1166,
         {"", " LGA 1166", "LGA 1166"}, {1, 1, 2}},
    };
    for (const auto& s : steps) {
        CascadeInput in{kBoard, columns, pageOf(kBoardColumns, s.choices), s.changedRow,
                        DisplayNames(), s.fit, true};
        const CascadeResult counted = cascadeStep(db, in);
        EXPECT_EQ(counted.values, s.values) << s.what;
        EXPECT_EQ(counted.counts, s.counts) << s.what;
        // The counts change neither the values nor anything without them.
        in.counted = false;
        const CascadeResult plain = cascadeStep(db, in);
        EXPECT_EQ(plain.values, s.values) << s.what;
        EXPECT_EQ(plain.counts, QList<qint64>()) << s.what;
    }
    const struct {
        const char* what;
        BoundQuery fit;
        QStringList values;
        QList<qint64> counts;
        qint64 total;
    } firsts[] = {
        {"all boards", {}, {"丙", "甲", "乙"}, {1, 3, 2}, 6},
        {"boards that fit", socket1166, {"丙", "甲", "乙"}, {1, 2, 1}, 4},
    };
    for (const auto& f : firsts) {
        // Brands of all six boards: 甲 has B1, B2 and B6, 乙 has B3 and B4, and 丙 has B5, so 1 + 3 +
        // 2 = 6. The fit drops B2 and B3, leaving 1 + 2 + 1 = 4.
        const GroupedValues groups = firstChoices(db, kBoard, "品牌", f.fit, true);
        EXPECT_EQ(groups.values, f.values) << f.what;
        EXPECT_EQ(groups.counts, f.counts) << f.what;
        EXPECT_EQ(groups.total(), f.total) << f.what;
        EXPECT_EQ(firstChoices(db, kBoard, "品牌", f.fit, false).counts, QList<qint64>()) << f.what;
    }
}

// The keyword search keeps only the fitting hits of the kinds given a fit, through the
// database and through the index alike; the other kinds keep all theirs.
TEST_F(Fit, TheSearchKeepsTheFittingHitsOfTiedKinds) {
    // The stop flag stays false, so the index covers all five kinds.
    const std::atomic<bool> stop = false;
    const auto index = std::make_shared<const SearchIndex>(
        *buildSearchIndex(db, {kCpu, kBoard, kMemory, kCase, kMouse}, stop));
    // Only CPU and case are given a fit, both from board B1; board and mouse searches keep every
    // hit.
    const QHash<QString, ProductFit> fits = {
        {kCpu, ProductFit(kCpu, rules(), {listed(kBoard, "B1")})},
        {kCase, ProductFit(kCase, rules(), {listed(kBoard, "B1")})}};
    const struct {
        QString kind;
        QString keyword;
        QStringList models;
    } cases[] = {
        {kCpu, "乙", {"P4"}},
        {kCpu, "P", {"P1", "P2", "P4"}},
        {kCpu, "LGA", {"P1", "P2"}},
        {kCase, "ATX", {"C1", "C5"}},
        {kBoard, "甲", {"B1", "B2", "B6"}}, // tied to nothing here: every hit
    };
    // Traced: "乙" hits P3 and P4, but only P4, with its empty socket, fits B1. "LGA" hits P1 to
    // P3, and P3's LGA 1288 is dropped. "ATX" hits C1, C2 and C5, and C2, which is Micro ATX only,
    // is dropped.
    for (const bool indexed : {false, true}) {
        // A null index makes the search read the tables; both rounds must give the same hits.
        KeywordSearch search(path(), DisplayNames(), indexed ? index : nullptr);
        search.keepFitting(fits);
        for (const auto& c : cases) {
            QStringList models;
            for (const KeywordHit& hit : search.searchKind(c.kind, c.keyword)) {
                models << hit.model;
            }
            EXPECT_EQ(models, c.models) << c.kind.toStdString() << " " << c.keyword.toStdString()
                                        << (indexed ? " (index)" : " (database)");
        }
    }
}

// A renewed row in short: "[a,b]>chosen" for a drop-down, "=value" for a value, "-" empty.
QString shortRow(const RenewedRow& row) {
    // Gives, for example, "[丙,甲,乙]>甲" for a brand drop-down set to 甲, "=B4" for a fixed value and
    // "-" for an empty row.
    switch (row.kind) {
    case RenewedRow::Kind::Choices:
        return QLatin1Char('[') + row.choices.values.join(QLatin1Char(',')) +
               QStringLiteral("]>") + row.chosen;
    case RenewedRow::Kind::Value:
        return QLatin1Char('=') + row.value;
    case RenewedRow::Kind::Empty:
        break;
    }
    return QStringLiteral("-");
}

// Each case renews the whole page from row 0 with counts on, and compares every row's kind,
// offered values and choice.
TEST_F(Fit, APageMadeAnewKeepsTheChoicesStillOffered) {
    const BoundQuery socket1166 = ProductFit(kBoard, rules(), {listed(kCpu, "P1")}).condition();
    const struct {
        const char* what;
        Values before;
        BoundQuery fit;
        QStringList rows;
    } cases[] = {
        {"a brand kept, the next drop-down at 所有, nothing after it", {"甲", "所有"}, socket1166,
         {"[丙,甲,乙]>甲", "[B1,B6]>所有", "-", "-", "-"}},
        {"a brand left with one fitting board ends on it", {"乙", "B3", "所有"}, socket1166,
         {"[丙,甲,乙]>乙", "=B4", "=LGA 1166", "=DDR2/DDR3", "=Micro ATX"}},
        {"a model no longer offered goes back to 所有; the row after it stays",
         {"甲", "B2", "所有"}, socket1166,
         {"[丙,甲,乙]>甲", "[B1,B6]>所有", "[ LGA 1166,LGA 1166]>所有", "-", "-"}},
        {"an untouched page stays untouched", {"所有"}, socket1166,
         {"[丙,甲,乙]>所有", "-", "-", "-", "-"}},
        {"a brand with one fitting board ends on it, its empty values shown empty", {"丙"},
         ProductFit(kBoard, rules(), {listed(kCpu, "P3")}).condition(),
         {"[丙,甲]>丙", "=B5", "=", "=DDR3", "="}},
    };
    const QStringList columns = kindColumns(db, kBoard);
    for (const auto& c : cases) {
        // With P1 listed, 甲 keeps only B1 and B6, so B2 is no longer offered and its row goes back
        // to 所有. The third row was on the page before and is offered again with B1's and B6's
        // socket texts. Once 乙 leaves only B4, every row after the brand shows B4's value.
        const RenewedPage renewed = renewedPage(
            db, {kBoard, columns, pageOf(kBoardColumns, c.before), 0, DisplayNames(), c.fit, true});
        QStringList rows;
        for (const RenewedRow& row : renewed.rows) {
            rows << shortRow(row);
        }
        // After the rows, the first drop-down's counts must sum to all products the fit alone
        // leaves: 4 boards with P1 listed, and 2 (B2 and B5) with P3.
        EXPECT_EQ(rows, c.rows) << c.what;
        // Counted, the counts of the first drop-down add up to the products that fit.
        EXPECT_EQ(renewed.rows[0].choices.total(),
                  MatchingProducts(kBoard, columns, pageOf(kBoardColumns, {}), DisplayNames(), c.fit)
                      .read(db)
                      .count())
            << c.what;
    }
}

} // namespace
