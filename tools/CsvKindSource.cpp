/*
 * Connects one CSV file to the KindSource interface. The kind is the file name with its %2F and
 * %25 escapes undone, and places are the file name with a line and cell. read() turns the whole
 * file to GBK and passes each CsvReader record to the sink. The row estimate is worked out from a
 * sample when the source is built and is replaced by the exact record count after read.
 */
#include "tools/CsvKindSource.h"

#include "tools/CsvReader.h"
#include "tools/ImportProblem.h"
#include "tools/ImportTexts.h"
#include "tools/SourceText.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kSuffix = QStringLiteral(".csv");
// How much of a file its row estimate reads: the rows of that part, scaled to the file.
constexpr qint64 kEstimateSample = 64 * 1024;

qint64 estimateRows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An unreadable file estimates 0; read() later throws for it.
        return 0;
    }
    const QByteArray head = file.read(kEstimateSample);
    const qint64 lines = head.count('\n') + 1;
    // Counts newline bytes, blank lines and quoted breaks included. For example, 1000 newlines in
    // the first 64 KiB give 1001 lines, and a 640 KiB file is then estimated at 10010.
    return head.size() < kEstimateSample ? lines : lines * file.size() / head.size();
}

} // namespace

QString kindOfCsvFileName(const QString& fileName) {
    QString kind = fileName;
    if (kind.endsWith(kSuffix, Qt::CaseInsensitive)) {
        kind.chop(kSuffix.size());
    }
    QString out;
    out.reserve(kind.size());
    // A single left-to-right pass: "%252F" gives "%" and then the literal "2F", so it comes out as
    // "%2F", the kind csvFileNameOfKind writes as "%252F".
    for (qsizetype i = 0; i < kind.size(); ++i) {
        const QStringView rest = QStringView(kind).sliced(i);
        if (rest.startsWith(QLatin1String("%2F"), Qt::CaseInsensitive)) {
            out += QLatin1Char('/');
            i += 2;
        } else if (rest.startsWith(QLatin1String("%25"))) {
            out += QLatin1Char('%');
            i += 2;
        } else {
            out += kind[i];
        }
    }
    return out;
}

QString csvFileNameOfKind(const QString& kind) {
    QString name = kind;
    // The % is escaped first so that the %2F written for "/" is not escaped again.
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('/'), QLatin1String("%2F"));
    return name + kSuffix;
}

CsvKindSource::CsvKindSource(const QString& path)
    : path_(path), fileName_(QFileInfo(path).fileName()), kind_(kindOfCsvFileName(fileName_)),
      rowEstimate_(estimateRows(path)) {}

QString CsvKindSource::rowPlace(int number) const {
    return importtext::linePlace(fileName_, number);
}

QString CsvKindSource::cellPlace(int number, int column) const {
    return importtext::lineCellPlace(fileName_, number, column);
}

void CsvKindSource::read(const RowSink& sink) {
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ImportError({fileName_, importtext::cannotRead(file.errorString())});
    }
    // The GBK bytes outlive the loop, since every field the sink sees is a view into them.
    const QByteArray gbk = sourceTextAsGbk(file.readAll(), fileName_);
    file.close();
    CsvReader reader(gbk, fileName_);
    qint64 rows = 0;
    while (reader.next()) {
        sink(reader.line(), reader.fields());
        ++rows;
    }
    // The exact count, header included, replaces the estimate; CatalogueWriter sets the two
    // against each other.
    rowEstimate_ = rows;
}
