/*
 * Writes the building-parts fixture into a temporary directory, and builds a board item for the
 * configuration list. The category file lists kinds as tab-indented lines under unindented groups.
 * The compatibility file holds one rule pairing the processor interface with the board socket. The
 * processors make LGA 1166 and AM3 each shared by two processors and LGA 1288 held by one, while
 * the single board takes LGA 1166.
 */
#include "tests/main/BuildPartsData.h"

#include "tools/VdbWriter.h"

void writeBuildPartsData(const TempDir& dir) {
    writeCategoryFile(dir.file(QStringLiteral("class.lst")),
                      {QStringLiteral("电脑配件"), QStringLiteral("\t处理器"),
                       QStringLiteral("\t主板"), QStringLiteral("外部设备"),
                       QStringLiteral("\t鼠标")});
    writeCategoryFile(dir.file(QStringLiteral("compat.lst")),
                      {QStringLiteral("处理器.接口类型 = 主板.CPU插槽")});
    VdbWriter db(dir.file(QStringLiteral("velmora.vdb")));
    db.createTable(QStringLiteral("处理器"), {"品牌", "型号", "接口类型"});
    const QList<QStringList> cpus = {{"甲", "P1", "LGA 1166"}, {"甲", "P2", "LGA 1288"},
                                     {"乙", "P3", "LGA 1166"}, {"乙", "P4", "AM3"},
                                     {"丙", "P5", "AM3"}};
    // Row ids are 1-based and follow the list order, so P1 is row 1 and P5 is row 5.
    for (qsizetype i = 0; i < cpus.size(); ++i) {
        db.insertRow(QStringLiteral("处理器"), i + 1, cpus[i]);
    }
    db.createTable(QStringLiteral("主板"), {"品牌", "型号", "CPU插槽"});
    db.insertRow(QStringLiteral("主板"), 1, {"甲", "B1", "LGA 1166"});
    db.createTable(QStringLiteral("鼠标"), {"品牌", "型号"});
    db.insertRow(QStringLiteral("鼠标"), 1, {"甲", "R1"});
    db.finish();
}

ListItem listedBoard(const QString& model, const QString& socket) {
    ListItem item;
    item.kind = QStringLiteral("主板");
    item.model = model;
    item.values.insert(QStringLiteral("CPU插槽"), socket);
    return item;
}
