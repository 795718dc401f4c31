/*
 * Writes the shared fixture database for the browsing tests and keeps it alive across a suite.
 * CoreData's constructor fills the TempDir's file through VdbWriter with four tables and a view,
 * numbering each table's rows from 1, and then calls finish(). CoreTest::SetUpTestSuite creates
 * one CoreData before the suite's tests run, and TearDownTestSuite deletes it, so databasePath()
 * can only be called in between. fixtureNames and pageOf are small builders the tests use for
 * display names and filter pages.
 */
#include "tests/browse/CoreFixture.h"

#include "tools/VdbWriter.h"

QStringList hostileTexts() {
    return {QStringLiteral("他\"说'了'"),     QStringLiteral("100%"),
            QStringLiteral("a_b"),            QStringLiteral("<b onclick=\"x()\">&amp;</b>"),
            QStringLiteral("中文，参数【度】"), QStringLiteral("\"); DROP TABLE 杂; --")};
}

CoreData::CoreData() {
    VdbWriter db(databasePath());
    const QString card = QStringLiteral("显卡");
    db.createTable(card, {QStringLiteral("品牌"), QStringLiteral("型号"),
                          QStringLiteral("显存带宽【GBs】"), QStringLiteral("备注")});
    // Ids are 1-based in list order, and tests name rows by them: the second A1 row is #2 and S1
    // is #5.
    const QList<QStringList> cards = {
        {"甲", "A1", "100", "一"},   {"甲", "A1", "200", "二"}, {"甲", "A2", "300", "三"},
        {"乙", "B1", "100", "四"},   {"所有者", "S1", "600", "五"},
        {"丙", "全部所有", "700", "六"},
    };
    for (qsizetype i = 0; i < cards.size(); ++i) {
        db.insertRow(card, i + 1, cards[i]);
    }
    const QString cpu = QStringLiteral("处理器");
    db.createTable(cpu,
                   {QStringLiteral("品牌"), QStringLiteral("型号"), QStringLiteral("核心数"),
                    QStringLiteral("主频")},
                   VdbWriter::Columns::Untyped);
    db.insertRow(cpu, 1, {"甲", "P1", "4", "3.0"});
    db.insertRow(cpu, 2, {"甲", "P2", "4", "3.2"});
    db.insertRow(cpu, 3, {"甲", "P3", "6", "3.0"});
    const QString mixed = QStringLiteral("杂");
    db.createTable(mixed, {QStringLiteral("品牌"), QStringLiteral("型号"), QStringLiteral("备注")});
    const QStringList texts = hostileTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Text i goes into row i + 1 with model H<i+1>, so the order of hostileTexts fixes each
        // hit's name; for example, 100% is in H2.
        db.insertRow(mixed, i + 1, {texts[i], QStringLiteral("H%1").arg(i + 1), texts[i]});
    }
    db.createTable(QStringLiteral("鼠标"), {QStringLiteral("品牌")});
    db.insertRow(QStringLiteral("鼠标"), 1, {QStringLiteral("甲")});
    // Counts to 300,000 with a recursive CTE, which gives a view slow enough that a search over it
    // can be stopped mid-statement.
    db.exec(QStringLiteral("CREATE VIEW \"大表\" AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                           "SELECT i + 1 FROM n WHERE i < 300000) "
                           "SELECT i AS id, '甲' AS 品牌, 'M' || i AS 型号 FROM n"));
    db.finish();
}

DisplayNames fixtureNames() {
    // The second mapping undoes the first: 显存带宽【GBs】 becomes 显存带宽(GB/s) and back again.
    return {[](const QString& column) {
                return QString(column).replace(QStringLiteral("【GBs】"), QStringLiteral("(GB/s)"));
            },
            [](const QString& caption) {
                return QString(caption).replace(QStringLiteral("(GB/s)"), QStringLiteral("【GBs】"));
            }};
}

FilterChoices pageOf(const QStringList& captions, const QList<std::optional<QString>>& values) {
    FilterChoices page;
    for (const QString& caption : captions) {
        page.captions << caption;
    }
    page.values = values;
    return page;
}

CoreData* CoreTest::data_ = nullptr;

void CoreTest::SetUpTestSuite() {
    data_ = new CoreData;
}

void CoreTest::TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
}

QString CoreTest::databasePath() {
    return data_->databasePath();
}
