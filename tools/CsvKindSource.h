#pragma once

#include "tools/KindSource.h"

// A product kind's CSV file: the file's name without ".csv" is the kind, except that
// "%2F" in it stands for "/" (which no file name can hold) and "%25" for "%".
class CsvKindSource final : public KindSource {
public:
    explicit CsvKindSource(const QString& path);

    QString kind() const override { return kind_; }
    QString origin() const override { return fileName_; }
    QString rowPlace(int number) const override;
    QString cellPlace(int number, int column) const override;
    qint64 rowEstimate() const override { return rowEstimate_; }
    void read(const RowSink& sink) override;

private:
    QString path_;
    QString fileName_;
    QString kind_;
    qint64 rowEstimate_ = 0;
};

// The kind a CSV file's name stands for, and the file name a kind is written to.
QString kindOfCsvFileName(const QString& fileName);
QString csvFileNameOfKind(const QString& kind);
