/*
 * Builds the option parser with help, version and --data, whose help text names the system data
 * folder, lets it handle the command line, and returns the --data value, which stays empty when
 * the option is not given.
 */
#include "app/CommandLine.h"

#include "app/DataFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine readCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("2010Parvex（IT产品参数大全）：浏览、检索和比较 IT 产品的技术参数，"
                       "并生成配置单。"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("从 <目录> 读取 class.lst 和 velmora.vdb。不给出时依次在程序所在的文件夹、"
                       "$XDG_DATA_HOME/parvex 和 %1 中查找。")
            .arg(datafolder::systemDataFolder()),
        QStringLiteral("目录"));
    parser.addOption(data);
    parser.process(app);
    return CommandLine{parser.value(data)};
}
