#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class VdbWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a parameter database in the program's format: one table per product kind,
// "id" first, every name and value stored as GBK bytes. An existing file is replaced.
class VdbWriter {
public:
    explicit VdbWriter(const QString& path);
    ~VdbWriter();
    VdbWriter(const VdbWriter&) = delete;
    VdbWriter& operator=(const VdbWriter&) = delete;

    // How the columns after "id" are declared. Real data files also come with columns of
    // no declared type, where numbers are stored as integers or reals.
    enum class Columns { Text, Untyped };

    // Makes `table` with an integer column "id" followed by the columns `columns`.
    void createTable(const QString& table, const QStringList& columns,
                     Columns declared = Columns::Text);
    // Appends a row: `id`, then one value per column (an empty value is stored as the
    // empty text). In a table of untyped columns, a value that is the engine's own text of
    // a number ("4", "-12", "1.0", "2.5") is stored as that integer or real.
    void insertRow(const QString& table, qint64 id, const QStringList& values);
    // The same with values that are GBK bytes already (read from a GBK source or encoded
    // in bulk); the bytes are used while the row is written, not kept.
    void insertGbkRow(const QString& table, qint64 id, const std::vector<QByteArrayView>& values);
    // Runs raw SQL (already in the form the file needs). For unusual fixtures.
    void exec(const QString& sql);
    // Makes the file complete on disk. Called by the destructor too.
    void finish();

private:
    void check(int rc, const char* what);
    // Makes `insert_` the reset insert statement of `table` with `values` values after "id".
    void prepareInsert(const QString& table, qsizetype values);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    QString insertTable_;
    bool insertUntyped_ = false;
    QStringList untypedTables_;
    bool finished_ = false;
};

// Writes a category file: the entries' lines, GBK, CR LF after each line.
void writeCategoryFile(const QString& path, const QStringList& lines);
