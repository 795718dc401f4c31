#include "tools/ImportOptions.h"

namespace {

[[noreturn]] void usage(const QString& message) {
    throw ImportUsageError(message.toStdString());
}

QString valueAfter(const QStringList& arguments, qsizetype& i) {
    if (i + 1 >= arguments.size()) {
        usage(QStringLiteral("%1 后面缺少文件夹").arg(arguments[i]));
    }
    return arguments[++i];
}

} // namespace

ImportOptions parseImportOptions(const QStringList& arguments) {
    ImportOptions options;
    QStringList plain;
    bool out = false;
    bool replace = false;
    bool update = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            options.action = ImportOptions::Action::Help;
            return options;
        }
        if (a == QLatin1String("--out")) {
            options.request.targetDir = valueAfter(arguments, i);
            out = true;
        } else if (a == QLatin1String("--update")) {
            options.request.targetDir = valueAfter(arguments, i);
            update = true;
        } else if (a == QLatin1String("--replace")) {
            replace = true;
        } else if (a == QLatin1String("--export")) {
            options.action = ImportOptions::Action::Export;
        } else if (a == QLatin1String("--table")) {
            options.action = ImportOptions::Action::Table;
        } else if (a.startsWith(QLatin1String("--"))) {
            usage(QStringLiteral("未知的选项 %1").arg(a));
        } else {
            plain << a;
        }
    }
    if (options.action == ImportOptions::Action::Export) {
        if (plain.size() != 2 || out || update || replace) {
            usage(QStringLiteral("--export 需要且只需要两个文件夹：数据文件夹和输出文件夹"));
        }
        options.exportData = plain[0];
        options.exportFolder = plain[1];
        return options;
    }
    if (options.action == ImportOptions::Action::Table) {
        if (plain.size() != 1 || out || update || replace) {
            usage(QStringLiteral("--table 需要且只需要一个文件（CSV 文件或 XLSX 工作簿）"));
        }
        options.tableFile = plain[0];
        return options;
    }
    if (plain.size() != 1) {
        usage(QStringLiteral("需要一个来源（CSV 文件夹或 XLSX 工作簿）"));
    }
    if (out == update) {
        usage(QStringLiteral("需要 --out DIR 或 --update DIR 之一"));
    }
    if (replace && update) {
        usage(QStringLiteral("--replace 只与 --out 一起用"));
    }
    options.request.source = plain[0];
    options.request.target = update    ? ImportRequest::Target::Update
                             : replace ? ImportRequest::Target::Replace
                                       : ImportRequest::Target::New;
    return options;
}

QString importUsage() {
    return QStringLiteral(
        "用法：\n"
        "  parvex-import 来源 --out 文件夹 [--replace]\n"
        "      由来源建立数据（class.lst、velmora.vdb，有 compat.lst 时也复制）。\n"
        "      来源是放 CSV 文件的文件夹（每个种类一个文件，可带 分类.txt 与 compat.lst），\n"
        "      或 XLSX 工作簿（每个种类一个工作表）。已有的文件夹只在加 --replace 时替换。\n"
        "  parvex-import 来源 --update 文件夹\n"
        "      更新文件夹中的数据：已有的产品（种类与型号相同）保留编号，列出被删除的产品。\n"
        "  parvex-import --export 文件夹 输出文件夹\n"
        "      把数据写回 CSV 文件（UTF-8）与 分类.txt，可再导入。\n"
        "  parvex-import --table 文件\n"
        "      把 CSV 文件或 XLSX 工作簿第一个工作表的各行写到标准输出（每行一个 JSON），\n"
        "      供配置单窗口导入价格表。\n");
}
