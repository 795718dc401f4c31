#include "app/CommandLine.h"

#include "app/DataFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CommandLine readCommandLine(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "2010Parvex (IT产品参数大全): browse, search and compare the technical parameters of "
        "IT products."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("Read class.lst and velmora.vdb from <dir>. Without it they are looked "
                       "for beside the program, then in $XDG_DATA_HOME/parvex, then in %1.")
            .arg(datafolder::systemDataFolder()),
        QStringLiteral("dir"));
    parser.addOption(data);
    parser.process(app);
    return CommandLine{parser.value(data)};
}
