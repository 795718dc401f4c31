#include "tools/ImportTexts.h"

namespace importtext {

QString columnNumber(int column) {
    return QString::number(column + 1);
}

QString linePlace(const QString& file, int line) {
    return QStringLiteral("%1 第 %2 行").arg(file).arg(line);
}

QString lineCellPlace(const QString& file, int line, int column) {
    return QStringLiteral("%1 第 %2 行第 %3 列").arg(file).arg(line).arg(columnNumber(column));
}

QString sheetPlace(const QString& workbook, const QString& sheet) {
    return QStringLiteral("%1 工作表“%2”").arg(workbook, sheet);
}

QString sheetRowPlace(const QString& workbook, const QString& sheet, int row) {
    return QStringLiteral("%1 第 %2 行").arg(sheetPlace(workbook, sheet)).arg(row);
}

QString sheetCellPlace(const QString& workbook, const QString& sheet, const QString& cell) {
    return QStringLiteral("%1 单元格 %2").arg(sheetPlace(workbook, sheet), cell);
}

QString cannotRead(const QString& reason) {
    return QStringLiteral("无法读取（%1）").arg(reason);
}

QString notText() {
    return QStringLiteral("不是文本文件");
}

QString notUtf8(const QString& byte) {
    return QStringLiteral("以 UTF-8 标记开头，但不是有效的 UTF-8 文本（字节 %1）").arg(byte);
}

QString neitherUtf8NorGbk(const QString& byte) {
    return QStringLiteral("既不是 UTF-8 也不是 GBK 文本（字节 %1）").arg(byte);
}

QString quoteNotClosed() {
    return QStringLiteral("引号没有结束");
}

QString textAfterQuote() {
    return QStringLiteral("右引号后面、逗号之前还有字符");
}

QString emptySource() {
    return QStringLiteral("来源中没有任何产品种类（CSV 文件或工作表）");
}

QString noSheet() {
    return QStringLiteral("工作簿中没有工作表");
}

QString notASource() {
    return QStringLiteral("来源须是放 CSV 文件的文件夹或 XLSX 工作簿");
}

QString kindWithoutFile(const QString& kind, const QString& fileName) {
    return QStringLiteral("种类“%1”没有文件 %2").arg(kind, fileName);
}

QString fileNotInGroups(const QString& groupFile) {
    return QStringLiteral("这个种类没有写在 %1 中").arg(groupFile);
}

QString kindRepeatedInGroups(const QString& kind, int firstLine) {
    return QStringLiteral("种类“%1”重复（第 %2 行已有）").arg(kind).arg(firstLine);
}

QString levelSkipped() {
    return QStringLiteral("缩进比上一行多了不止一级");
}

QString ignoredFile() {
    return QStringLiteral("不是 CSV 文件，没有导入");
}

QString kindNameEmpty() {
    return QStringLiteral("种类名为空");
}

QString kindNameStartsWithBlank() {
    return QStringLiteral("种类名不能以空格或制表符开头");
}

QString kindNameHasLineBreak() {
    return QStringLiteral("种类名不能含换行");
}

QString kindNameReserved() {
    return QStringLiteral("种类名不能以“sqlite_”开头");
}

QString kindRepeated(const QString& kind, const QString& otherOrigin) {
    return QStringLiteral("种类“%1”与 %2 重复（英文字母不分大小写）").arg(kind, otherOrigin);
}

QString emptyKind() {
    return QStringLiteral("没有表头");
}

QString headerEmpty() {
    return QStringLiteral("表头为空");
}

QString nameNotKept(const QString& name, const QString& shownAgain) {
    return QStringLiteral("参数名“%1”存入数据后会显示为“%2”").arg(name, shownAgain);
}

QString headerRepeated(const QString& name, const QString& column, int firstColumn) {
    return QStringLiteral("参数名“%1”（存为“%2”）与第 %3 列重复")
        .arg(name, column, columnNumber(firstColumn));
}

QString headerIsId(const QString& name) {
    return QStringLiteral("参数名“%1”与产品编号列“id”重复").arg(name);
}

QString noModelColumn() {
    return QStringLiteral("表头中没有“型号”");
}

QString noFirstColumn() {
    return QStringLiteral("除“型号”外至少还要有一列（如“品牌”）");
}

QString cellCount(int cells, int header) {
    return QStringLiteral("有 %1 个单元格，表头有 %2 个").arg(cells).arg(header);
}

QString modelEmpty() {
    return QStringLiteral("型号为空");
}

QString productRepeated(const QString& model, int firstRow) {
    return QStringLiteral("型号“%1”的产品与第 %2 行的完全相同").arg(model).arg(firstRow);
}

QString columnAlwaysEmpty(const QString& name) {
    return QStringLiteral("“%1”列在每一行都是空的").arg(name);
}

QString modelInOtherKind(const QString& model, const QString& otherKind) {
    return QStringLiteral("型号“%1”在种类“%2”中也有").arg(model, otherKind);
}

QString targetExists(const QString& dir) {
    return QStringLiteral("目标文件夹 %1 已存在；要替换它请加 --replace，要更新它请用 --update").arg(dir);
}

QString noDataToUpdate(const QString& dir) {
    return QStringLiteral("文件夹 %1 中没有要更新的数据（velmora.vdb）").arg(dir);
}

QString cannotWrite(const QString& what, const QString& reason) {
    return QStringLiteral("无法写入 %1（%2）").arg(what, reason);
}

QString restoredFromBackup(const QString& dir) {
    return QStringLiteral("上次导入在替换文件夹时中断，已从 %1.bak 恢复 %1").arg(dir);
}

} // namespace importtext
