#pragma once

#include "browse/DisplayNames.h"
#include "browse/FilterChoices.h"
#include "tests/support/TempDir.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A small parameter database in GBK for the browsing core:
// - 显卡 (text columns 品牌, 型号, 显存带宽【GBs】, 备注): 甲 with A1 (100, 200) and A2 (300),
//   乙 with B1 alone, 所有者 with S1, 丙 with the model 全部所有;
// - 处理器 (columns without a declared type: numbers stored as integers and reals);
// - 杂 (品牌, 型号, 备注): values with quotes, %, _, markup and Chinese;
// - 鼠标 with one column only; 大表, a view of 300,000 rows that takes a while to read.
struct CoreData {
    CoreData();
    QString databasePath() const { return dir.file(QStringLiteral("velmora.vdb")); }

    TempDir dir;
};

// The texts of 杂, each stored in 品牌 and 备注 of one product whose model is "H<n>".
QStringList hostileTexts();

// The display names of the fixture: "【GBs】" is shown as "(GB/s)".
DisplayNames fixtureNames();

// A page with captions and drop-down values of rows 1.. (a null value: no drop-down).
FilterChoices pageOf(const QStringList& captions, const QList<std::optional<QString>>& values);

// A suite on the fixture database, written once for the suite.
class CoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static QString databasePath();

private:
    static CoreData* data_;
};
