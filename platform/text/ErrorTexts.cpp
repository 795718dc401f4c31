/*
 * Builds the program's own error messages, each function filling its arguments into one fixed
 * Chinese sentence through Qt's numbered markers. Callers pass the failing operation, file or
 * reason. Messages about timeouts take milliseconds and show them as seconds.
 */
#include "platform/text/ErrorTexts.h"

namespace errortext {
namespace {

// Uses three significant digits in 'g' form: 30000 gives "30", 1500 gives "1.5" and 12345 gives
// "12.3".
QString seconds(int milliseconds) {
    return QString::number(milliseconds / 1000.0, 'g', 3);
}

} // namespace

QString rendererEnded(const QString& what) {
    return QStringLiteral("页面的渲染进程意外结束：%1").arg(what);
}

QString pageScriptFailed(const QString& what, const QString& engineMessage) {
    // The engine's message follows the operation's name after a full-width colon.
    return QStringLiteral("%1：%2").arg(what, engineMessage);
}

QString pageNoUsableAnswer(const QString& what) {
    return QStringLiteral("%1：页面没有给出可用的回答").arg(what);
}

QString documentReplaced(const QString& what) {
    return QStringLiteral("%1：页面在脚本运行之前已被替换").arg(what);
}

QString cannotNavigate(const QString& address) {
    return QStringLiteral("无法打开地址“%1”：视图不能载入这种地址").arg(address);
}

QString pageReloaded() {
    return QStringLiteral("页面的显示进程意外结束，页面已重新载入。");
}

QString printingNotFinished(int milliseconds) {
    return QStringLiteral("打印在 %1 秒内没有完成").arg(seconds(milliseconds));
}

QString printingFailed() {
    return QStringLiteral("打印失败");
}

QString pdfNotFinished(const QString& file, int milliseconds) {
    // The two-argument arg fills %1 and %2 in a single pass, so a "%2" inside a file name is not
    // replaced a second time.
    return QStringLiteral("PDF 文件“%1”在 %2 秒内没有写完").arg(file, seconds(milliseconds));
}

QString pdfFailed(const QString& file) {
    return QStringLiteral("无法写入 PDF 文件“%1”").arg(file);
}

QString pageSetupNotWritten(const QString& settingsFile) {
    return QStringLiteral("无法保存页面设置（页眉和页脚）到“%1”").arg(settingsFile);
}

QString pageHeaderFooterFailed(const QString& reason) {
    return QStringLiteral("无法给打印页加上页眉和页脚：%1").arg(reason);
}

QString printerRefused(const QString& printer, const QString& reason) {
    return QStringLiteral("打印机“%1”没有接受打印任务：%2").arg(printer, reason);
}

QString fileNotWritten(const QString& file, const QString& reason) {
    return QStringLiteral("无法写入文件“%1”：%2").arg(file, reason);
}

QString runningScript() {
    return QStringLiteral("运行页面脚本");
}

QString printing() {
    return QStringLiteral("打印");
}

QString databaseNotSet() {
    return QStringLiteral("无法打开数据库：没有指定文件");
}

QString databaseCannotOpen(const QString& path, const QString& reason) {
    return QStringLiteral("无法打开数据库“%1”：%2").arg(path, reason);
}

QString fileMissing() {
    return QStringLiteral("文件不存在");
}

QString notAFile() {
    return QStringLiteral("不是文件");
}

QString fileEmpty() {
    return QStringLiteral("文件是空的");
}

QString statementEmpty() {
    return QStringLiteral("语句是空的");
}

QString oneStatementOnly() {
    return QStringLiteral("一次只能执行一条语句");
}

QString valueCount(int wanted, int given) {
    // Chained arg calls: wanted fills %1, then given fills the lowest marker left, %2.
    return QStringLiteral("语句需要 %1 个值，但给出了 %2 个").arg(wanted).arg(given);
}

QString noSuchResultColumn(const QString& column) {
    return QStringLiteral("查询结果中没有名为“%1”的列").arg(column);
}

QString notWholeNumber(const QString& value, const QString& column) {
    // The arguments are given column first to match %1, which is the reverse of the parameter
    // order.
    return QStringLiteral("列“%1”的值“%2”不是整数").arg(column, value);
}

QString cannotSendToDatabase(const QString& what, const QString& reason) {
    return QStringLiteral("%1无法发送到数据库：%2").arg(what, reason);
}

QString statementText() {
    return QStringLiteral("语句");
}

QString valueText() {
    return QStringLiteral("值");
}

QString tableNameText() {
    return QStringLiteral("表名");
}

QString notWritableInGbk(const QString& character, const QString& codePoint) {
    // codePoint arrives already formatted, for example "U+1F600".
    return QStringLiteral("字符“%1”（%2）无法用 GBK 编码表示").arg(character, codePoint);
}

QString gbkNotDecoded() {
    return QStringLiteral("GBK 文本无法解码");
}

QString noConverter(const QString& from, const QString& to) {
    // from and to are the encoding names of the converter that could not be opened.
    return QStringLiteral("系统无法把 %1 文本转换为 %2").arg(from, to);
}

} // namespace errortext
