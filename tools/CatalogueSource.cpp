/*
 * Turns a source path into a CatalogueSource. A folder gives one CsvKindSource per .csv file, and
 * a workbook gives one XlsxKindSource per sheet, all sharing the opened workbook. A folder with a
 * group file is put in that file's order and takes its category lines. Otherwise, and for a
 * workbook, default category lines are made from the kinds in file-name or sheet order. compat.lst
 * beside the source is read as raw bytes when it is there. Faults with a single entry go into
 * problems, while a path that is no source, or an unreadable file, throws ImportError.
 */
#include "tools/CatalogueSource.h"

#include "platform/text/GbkCodec.h"
#include "platform/xlsx/XlsxWorkbook.h"
#include "tools/CsvKindSource.h"
#include "tools/GroupFile.h"
#include "tools/ImportTexts.h"
#include "tools/SourceText.h"
#include "tools/XlsxKindSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString kCompatFile = QStringLiteral("compat.lst");

QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // The fault names the file by its name alone, not its full path.
        throw ImportError({QFileInfo(path).fileName(), importtext::cannotRead(f.errorString())});
    }
    return f.readAll();
}

std::optional<QByteArray> compatBeside(const QDir& dir) {
    const QString path = dir.filePath(kCompatFile);
    // Only a regular file counts; a folder of that name gives no rules.
    return QFileInfo(path).isFile() ? std::optional<QByteArray>(readFile(path)) : std::nullopt;
}

// Puts the kinds of a folder in the order of its group file, and notes every kind that
// the group file names without a file, and every file it does not name.
void orderByGroups(CatalogueSource& source, const QString& groupPath) {
    // The group file's bytes are brought to GBK first and then decoded, so the parser always works
    // on text.
    const QByteArray gbkText = sourceTextAsGbk(readFile(groupPath), kGroupFileName);
    const GroupFile groups = parseGroupFile(gbk::decode(gbkText), kGroupFileName);
    source.problems += groups.problems;
    source.categoryLines = groups.categoryLines;

    // QHash::insert keeps the last index for a name. So if two files give one kind (such as
    // x%2Fy.csv and x%2fy.csv), the earlier file stays behind and is reported as not in the group
    // file.
    QHash<QString, qsizetype> byKind;
    for (qsizetype i = 0; i < qsizetype(source.kinds.size()); ++i) {
        byKind.insert(source.kinds[i]->kind(), i);
    }
    std::vector<std::unique_ptr<KindSource>> ordered;
    for (const GroupFile::Kind& kind : groups.kinds) {
        const auto found = byKind.find(kind.name);
        if (found == byKind.end()) {
            source.problems.append({importtext::linePlace(kGroupFileName, kind.line),
                                    importtext::kindWithoutFile(kind.name, csvFileNameOfKind(kind.name))});
            continue;
        }
        // The move leaves a null pointer in source.kinds, and the erase makes a second mention of
        // the same kind in the group file report kindWithoutFile.
        ordered.push_back(std::move(source.kinds[found.value()]));
        byKind.erase(found);
    }
    // Only the files the group file never named are still non-null here.
    for (std::unique_ptr<KindSource>& left : source.kinds) {
        if (left) {
            source.problems.append({left->origin(), importtext::fileNotInGroups(kGroupFileName)});
        }
    }
    // Unnamed files are dropped from the kinds; their problem entries still stop the import from
    // committing.
    source.kinds = std::move(ordered);
}

CatalogueSource openFolder(const QString& path) {
    CatalogueSource source;
    const QDir dir(path);
    QStringList kinds;
    // Name order decides the kind order when there is no group file; Hidden makes hidden files
    // count as well.
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString name = file.fileName();
        if (name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
            source.kinds.push_back(std::make_unique<CsvKindSource>(file.filePath()));
            kinds << source.kinds.back()->kind();
        } else if (name != kGroupFileName && name != kCompatFile) {
            source.warnings.append({name, importtext::ignoredFile()});
        }
    }
    const QString groupPath = dir.filePath(kGroupFileName);
    if (QFileInfo(groupPath).isFile()) {
        orderByGroups(source, groupPath);
    } else {
        source.categoryLines = defaultCategoryLines(kinds);
    }
    source.compat = compatBeside(dir);
    return source;
}

CatalogueSource openWorkbook(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    std::shared_ptr<const XlsxWorkbook> workbook;
    // A workbook that fails to open becomes an ImportError that names the workbook.
    try {
        workbook = std::make_shared<const XlsxWorkbook>(path);
    } catch (const XlsxError& e) {
        throw ImportError({name, QString::fromStdString(e.what())});
    }
    CatalogueSource source;
    QStringList kinds;
    for (int i = 0; i < workbook->sheetNames().size(); ++i) {
        // Each sheet source holds a shared pointer, so the workbook lives as long as any of its
        // sheet sources.
        source.kinds.push_back(std::make_unique<XlsxKindSource>(workbook, name, i));
        kinds << source.kinds.back()->kind();
    }
    source.categoryLines = defaultCategoryLines(kinds);
    // For a workbook, compat.lst is looked for in the workbook's folder.
    source.compat = compatBeside(QFileInfo(path).dir());
    return source;
}

} // namespace

CatalogueSource openCatalogueSource(const QString& path) {
    const QFileInfo info(path);
    CatalogueSource source;
    if (info.isDir()) {
        source = openFolder(path);
    } else if (info.isFile() && info.suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0) {
        source = openWorkbook(path);
    } else {
        throw ImportError({path, importtext::notASource()});
    }
    // An empty source is reported only when nothing else was found. For example, a folder whose
    // files were all ignored gets this one problem.
    if (source.kinds.empty() && source.problems.isEmpty()) {
        source.problems.append({info.fileName(), importtext::emptySource()});
    }
    return source;
}
