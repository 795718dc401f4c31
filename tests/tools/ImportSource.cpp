/*
 * Builds import sources for tests. The byte helpers give text as plain UTF-8, UTF-8 behind a
 * byte-order mark, or GBK, and writeSource puts the named files into a folder of a TempDir and
 * returns that folder's path.
 */
#include "tests/tools/ImportSource.h"

#include "platform/text/GbkCodec.h"

#include <QDir>

QByteArray utf8(const char* text) {
    return QByteArray(text);
}

QByteArray utf8WithBom(const char* text) {
    return QByteArray("\xEF\xBB\xBF") + text;
}

QByteArray gbkText(const char* utf8Text) {
    return gbk::encode(QString::fromUtf8(utf8Text));
}

QString writeSource(const TempDir& dir, const QString& folder, const QList<SourceFile>& files) {
    QDir(dir.path()).mkpath(folder);
    for (const SourceFile& f : files) {
        dir.write(folder + QLatin1Char('/') + f.name, f.bytes);
    }
    return dir.file(folder);
}

// Two CSV files of 400000 rows each, with the models 型号0 upward all distinct.
QString writeLargeSource(const TempDir& dir) {
    QList<SourceFile> files;
    for (int kind = 0; kind < 2; ++kind) {
        QByteArray csv = "品牌,型号,参数一,参数二\n";
        for (int row = 0; row < 400000; ++row) {
            csv += "品牌" + QByteArray::number(row % 37) + ",型号" + QByteArray::number(row) + "," +
                   QByteArray::number(row * 3) + ",说明" + QByteArray::number(row % 101) + "\n";
        }
        files.append({QStringLiteral("种类%1.csv").arg(kind), csv});
    }
    return writeSource(dir, QStringLiteral("large"), files);
}

QStringList entriesOf(const QString& folder) {
    // Hidden entries are listed too, sorted by name, so leftover dot files would show up in
    // comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
