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

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
