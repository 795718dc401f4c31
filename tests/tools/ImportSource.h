#pragma once

#include "tests/support/TempDir.h"
#include "tools/ImportProblem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ostream>

// A file of a catalogue source written by a test: its name in the source folder and its
// bytes.
struct SourceFile {
    QString name;
    QByteArray bytes;
};

// Texts written in the encodings a shop's files come in.
QByteArray utf8(const char* text);
QByteArray utf8WithBom(const char* text);
QByteArray gbkText(const char* utf8Text);

// Writes `files` into the folder `folder` (made) inside `dir`; returns its path.
QString writeSource(const TempDir& dir, const QString& folder, const QList<SourceFile>& files);

// A source of two kinds of 400,000 products each, large enough that the import reports its
// progress (once a second) before it is done; returns its folder ("large" in `dir`).
QString writeLargeSource(const TempDir& dir);

// The names in a folder (files and folders), for telling that nothing was left behind.
QStringList entriesOf(const QString& folder);

// Faults in test failures as the user reads them.
inline void PrintTo(const ImportProblem& p, std::ostream* out) {
    *out << p.text().toStdString();
}
