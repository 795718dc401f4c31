// Builds the program's data set from a shop's spreadsheets, and writes one back as such.
#include "tools/CatalogueExport.h"
#include "tools/CatalogueImport.h"
#include "tools/ImportOptions.h"
#include "tools/TableDump.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Adds the newline, writes UTF-8 and flushes at once, so progress and messages show as they happen
// and stay in order across both streams.
void say(FILE* stream, const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    std::fflush(stream);
}

int runImport(const ImportRequest& request) {
    // Progress goes to stderr, leaving stdout for the results.
    const ImportResult result = importCatalogue(request, [](qint64 read, qint64 toRead) {
        say(stderr, QStringLiteral("进度：已读 %1 行，共约 %2 行").arg(read).arg(toRead));
    });
    if (result.restoredTarget) {
        say(stderr, QStringLiteral("注意：上次导入在替换文件夹时中断，已从备份恢复 %1").arg(request.targetDir));
    }
    for (const ImportProblem& w : result.warnings) {
        say(stderr, QStringLiteral("警告：") + w.text());
    }
    // warnings may hold fewer entries than warningCount; the rest are only counted.
    if (result.warningCount > result.warnings.size()) {
        say(stderr, QStringLiteral("警告：还有 %1 个警告没有列出").arg(result.warningCount - result.warnings.size()));
    }
    for (const ImportProblem& p : result.problems) {
        say(stderr, QStringLiteral("错误：") + p.text());
    }
    // With any error nothing is imported and the target folder is named as unchanged; the exit
    // code is 1.
    if (!result.problems.isEmpty()) {
        say(stderr, QStringLiteral("没有导入：有 %1 个错误，%2 未改动。")
                        .arg(result.problems.size())
                        .arg(request.targetDir));
        return 1;
    }
    // Files of the old folder that could not be moved into the new one; the import itself went
    // through.
    if (!result.leftInBackup.isEmpty()) {
        say(stderr, QStringLiteral("警告：这些文件无法移入新文件夹，留在 %1.bak 中：%2")
                        .arg(request.targetDir, result.leftInBackup.join(QStringLiteral("、"))));
    }
    for (const RemovedProduct& r : result.removed) {
        say(stdout, QStringLiteral("已删除：%1 %2（编号 %3）").arg(r.kind, r.model).arg(r.id));
    }
    // The kept, new and removed id counts are reported only for an Update target.
    if (request.target == ImportRequest::Target::Update) {
        say(stdout, QStringLiteral("保留编号 %1 个，新编号 %2 个，删除 %3 个。")
                        .arg(result.keptIds)
                        .arg(result.newIds)
                        .arg(result.removed.size()));
    }
    // The closing summary goes to stdout, so a caller reading stdout gets only the removals and
    // the summary.
    say(stdout, QStringLiteral("已导入到 %1：%2 个种类，%3 个产品，%4 列，%5 个警告。")
                    .arg(request.targetDir)
                    .arg(result.kinds)
                    .arg(result.products)
                    .arg(result.columns)
                    .arg(result.warningCount));
    return 0;
}

int runExport(const QString& data, const QString& folder) {
    try {
        const ExportResult result = exportCatalogue(data, folder);
        say(stdout, QStringLiteral("已导出到 %1：%2 个种类，%3 个产品。").arg(folder).arg(result.kinds).arg(result.products));
        return 0;
    } catch (const std::exception& e) {
        say(stderr, QStringLiteral("错误：") + QString::fromStdString(e.what()));
        return 1;
    }
}

int runTable(const QString& file) {
    try {
        dumpFirstTable(file, [](const QByteArray& line) {
            // Each JSON line is written as raw bytes followed by a newline; stdout is flushed once
            // after the whole table.
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
            std::fputc('\n', stdout);
        });
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        // Lines already written stay on stdout; the error goes to stderr.
        say(stderr, QStringLiteral("错误：") + QString::fromStdString(e.what()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const ImportOptions options = parseImportOptions(app.arguments().mid(1));
        // Each action returns from its own case.
        switch (options.action) {
        case ImportOptions::Action::Help:
            std::fputs(importUsage().toUtf8().constData(), stdout);
            return 0;
        case ImportOptions::Action::Export:
            return runExport(options.exportData, options.exportFolder);
        case ImportOptions::Action::Table:
            return runTable(options.tableFile);
        case ImportOptions::Action::Import:
            return runImport(options.request);
        }
    } catch (const ImportUsageError& e) {
        // Bad arguments print the message and the usage, and exit with 2.
        std::fprintf(stderr, "parvex-import: %s\n\n%s", e.what(), importUsage().toUtf8().constData());
        return 2;
    }
    // Reached only when the action is none of the listed values.
    return 0;
}
