#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <ostream>

struct sqlite3;

// Texts in test failures as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A data set that holds what files from outside may hold: names and values with markup,
// quotes, SQL and pattern characters, NUL, very long texts, blanks only and bytes that
// are not GBK; kinds whose tables are missing, empty, narrow, very wide or have columns
// named like SQL words or the page's own elements; and broken or unusual files. Written
// into a folder by the tests, never shipped.
namespace hostile {

// One text that the data holds, with a short name for test traces.
struct Text {
    const char* label;
    QString text;
};

// The hostile texts. Each is stored as a maker ("品牌") of two products of kValuesKind,
// and its own text is the first product's model and remark, so that the cascade reaches
// the product through drop-downs holding it.
QList<Text> texts();
// A byte that is no GBK character, as the program reads it (GbkCodec.h): the escape of
// `byte` (0x80 to 0xFF).
QChar invalidByte(unsigned char byte);
// The model ("型号") of the second product of each maker, and its remark.
QString otherModel(const QString& maker);
QString otherRemark();

// The kinds of the category file, one leaf each (under two groups).
inline const QString kValuesKind = QStringLiteral("怪值");
inline const QString kNamesKind = QStringLiteral("怪名");
inline const QString kMissingKind = QStringLiteral("缺表");
inline const QString kEmptyKind = QStringLiteral("空表");
inline const QString kIdOnlyKind = QStringLiteral("一列");
inline const QString kTwoColumnKind = QStringLiteral("两列");
inline const QString kWideKind = QStringLiteral("五百列");
inline const QString kKeywordKind = QStringLiteral("关键字列");
// A kind whose name is markup, quotes and an SQL comment; its table exists.
QString markupKind();

// Columns of kNamesKind after "id": hostile names, one product whose values name them.
QStringList hostileColumnNames();
// Columns of kKeywordKind after "id", and its two products' values.
QStringList keywordColumnNames();
QList<QStringList> keywordProducts();
// Columns of kWideKind after "id" ("参数1" to "参数500").
int wideColumnCount();

// The leaves of the category file, in file order.
QStringList kinds();

// Writes class.lst and velmora.vdb of the hostile set into `dir`.
void writeSet(const QString& dir);

// Broken or unusual databases, written as velmora.vdb (and the files beside it) into a
// folder that holds the category file of the hostile set.
enum class Database {
    Missing,
    Empty,
    TruncatedMidPage,
    Directory,
    NotSqlite,
    ReadOnly,
    // In WAL mode, with its -wal (holding a committed product the main file does not
    // have yet, kWalOnlyMaker of kValuesKind) and -shm files beside it.
    Wal,
};
struct DatabaseCase {
    const char* label;
    Database kind;
};
QList<DatabaseCase> databaseCases();
void writeDatabase(const QString& dir, Database kind);
inline const QString kWalOnlyMaker = QStringLiteral("只在日志中");

// Broken or unusual category files, written as class.lst beside a good database.
enum class Categories { Empty, Binary, TenMegabytes, DeepLevels, BlanksOnly };
struct CategoriesCase {
    const char* label;
    Categories kind;
};
QList<CategoriesCase> categoriesCases();
void writeCategories(const QString& dir, Categories kind);
// Number of levels of the DeepLevels file.
int deepLevels();

// Another program writing to the database in `dir`: holds its exclusive lock for its
// lifetime (the file stays as it was: the writer changes nothing).
class WriterLock {
public:
    explicit WriterLock(const QString& dir);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Every file under `dir` (relative path) with its bytes; folders as an empty entry with a
// trailing "/". Two snapshots compare equal when nothing was changed, made or removed.
QMap<QString, QByteArray> snapshot(const QString& dir);

} // namespace hostile
