/*
 * Builds the hostile data set on disk: the category file through writeCategoryFile and the
 * database through VdbWriter, from the same texts(), column lists and products the tests read, so
 * what is stored and what is expected cannot drift apart. writeDatabase and writeCategories
 * replace one of the two files with a broken or unusual one, and writeDatabase's WAL case writes a
 * database through SQLite directly. snapshot() reads every file of a folder for before-and-after
 * comparisons, and WriterLock keeps an exclusive SQLite transaction open to stand for another
 * writer.
 */
#include "tests/hostile/HostileData.h"

#include "platform/text/GbkCodec.h"
#include "tools/VdbWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace hostile {
namespace {

// Column names shared by the values, empty and markup tables.
const QString kMaker = QStringLiteral("品牌");
const QString kModel = QStringLiteral("型号");
const QString kRemark = QStringLiteral("备注");

QString database(const QString& dir) {
    return QDir(dir).filePath(QStringLiteral("velmora.vdb"));
}

// Throws when the file cannot be opened or fewer bytes than given are written.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// SQLITE_DONE and SQLITE_ROW count as success as well, so step results can pass through the same
// check.
void check(sqlite3* db, int rc) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        throw std::runtime_error(std::string("hostile data: ") + sqlite3_errmsg(db));
    }
}

// Each text gets two rows of the values kind with consecutive ids: the first text gets ids 1 and
// 2, and the 18 texts fill ids 1 to 36.
void writeDatabaseFile(const QString& path) {
    VdbWriter db(path);
    db.createTable(kValuesKind, {kMaker, kModel, kRemark});
    qint64 id = 0;
    for (const Text& t : texts()) {
        db.insertRow(kValuesKind, ++id, {t.text, t.text, t.text});
        db.insertRow(kValuesKind, ++id, {t.text, otherModel(t.text), otherRemark()});
    }

    // Both rows hold the column names themselves as values.
    db.createTable(kNamesKind, hostileColumnNames());
    db.insertRow(kNamesKind, 1, hostileColumnNames());
    db.insertRow(kNamesKind, 2, hostileColumnNames());

    // The empty kind gets a table without rows; the missing kind gets no table at all.
    db.createTable(kEmptyKind, {kMaker, kModel, kRemark});
    db.createTable(kIdOnlyKind, {});
    db.insertRow(kIdOnlyKind, 1, {});
    db.createTable(kTwoColumnKind, {kMaker});
    db.insertRow(kTwoColumnKind, 1, {QStringLiteral("<i>唯一</i>")});
    db.insertRow(kTwoColumnKind, 2, {QStringLiteral("唯二&")});

    QStringList wide;
    for (int i = 1; i <= wideColumnCount(); ++i) {
        wide << QStringLiteral("参数%1").arg(i);
    }
    db.createTable(kWideKind, wide);
    // Each value is "值<row>-<column>", except that column 2 repeats the row number: row 3 holds
    // "值3-1", "值3-3", "值3-3", "值3-4" and so on, so column 1 gives three distinct first options.
    for (qint64 row = 1; row <= 3; ++row) {
        QStringList values;
        for (int i = 1; i <= wideColumnCount(); ++i) {
            values << QStringLiteral("值%1-%2").arg(row).arg(i == 2 ? row : i);
        }
        db.insertRow(kWideKind, row, values);
    }

    db.createTable(kKeywordKind, keywordColumnNames());
    const QList<QStringList> products = keywordProducts();
    // Products get ids 1 to 3 in list order.
    for (qsizetype i = 0; i < products.size(); ++i) {
        db.insertRow(kKeywordKind, i + 1, products[i]);
    }

    db.createTable(markupKind(), {kMaker, kModel});
    db.insertRow(markupKind(), 1, {QStringLiteral("甲"), QStringLiteral("M1")});
    db.insertRow(markupKind(), 2, {QStringLiteral("甲"), QStringLiteral("M2")});
    db.finish();
}

// A product of kValuesKind that only the write-ahead log holds: the log is copied while
// its writer still has it open, before any checkpoint moved it into the main file.
void writeWalDatabase(const QString& dir) {
    // The database is built in a staging folder, switched to WAL with automatic checkpoints off,
    // and the two new rows (ids 9001 and 9002) are committed only into the -wal file.
    const QString staging = QDir(dir).filePath(QStringLiteral("wal-writer"));
    QDir().mkpath(staging);
    const QString path = database(staging);
    writeDatabaseFile(path);
    sqlite3* db = nullptr;
    check(db, sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr));
    check(db, sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0", nullptr,
                           nullptr, nullptr));
    // The statement and its bound values are passed to SQLite as GBK bytes.
    const QByteArray insert = gbk::encode(
        QStringLiteral("INSERT INTO \"%1\" VALUES (9001, ?, ?, ?), (9002, ?, ?, ?)").arg(kValuesKind));
    sqlite3_stmt* stmt = nullptr;
    check(db, sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &stmt, nullptr));
    const QStringList values = {kWalOnlyMaker, QStringLiteral("W1"), QStringLiteral("日志一"),
                                kWalOnlyMaker, QStringLiteral("W2"), QStringLiteral("日志二")};
    QList<QByteArray> bytes;
    for (const QString& v : values) {
        bytes << gbk::encode(v);
    }
    for (int i = 0; i < bytes.size(); ++i) {
        // SQLITE_STATIC is enough because `bytes` outlives the step and the finalize.
        sqlite3_bind_text(stmt, i + 1, bytes[i].constData(), int(bytes[i].size()), SQLITE_STATIC);
    }
    check(db, sqlite3_step(stmt));
    sqlite3_finalize(stmt);
    // The main file, -wal and -shm are copied while the connection is still open; closing the last
    // connection first would let SQLite checkpoint the log into the main file and remove it.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (!QFile::copy(path + suffix, database(dir) + suffix)) {
            sqlite3_close(db);
            throw std::runtime_error("cannot copy the WAL database");
        }
    }
    sqlite3_close(db);
    QDir(staging).removeRecursively();
}

} // namespace

// Maps a byte 0x80 to 0xFF onto U+F780 to U+F7FF: 0xFF becomes U+F7FF, 0x81 becomes U+F781.
QChar invalidByte(unsigned char byte) {
    return QChar(char16_t(0xF700 + byte));
}

QList<Text> texts() {
    // 51,201 characters (50 × 1024 of one character and a last, different one), so a text cut
    // short shows by its missing last character.
    const QString longText = QString(QStringLiteral("长")).repeated(50 * 1024) + QStringLiteral("尾");
    return {
        {"double quote", QStringLiteral("他说\"好\"")},
        {"single quote", QStringLiteral("it's 'x'")},
        {"markup", QStringLiteral("<b>粗</b><img src=x onerror=\"window.location='AddToList://'\">")},
        {"entity", QStringLiteral("&amp; &lt;")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("a_b")},
        {"backslash", QStringLiteral("C:\\目录\\")},
        {"slash question hash", QStringLiteral("/a?b=1#c")},
        {"script end", QStringLiteral("</script><script>window.location='AddToList://'</script>")},
        {"javascript link", QStringLiteral("javascript:window.location='AddToCompare://'")},
        {"sql", QStringLiteral("x' OR '1'='1' --")},
        {"placeholders", QStringLiteral("%1 %s ?")},
        {"NUL", QStringLiteral("前") + QChar(u'\0') + QStringLiteral("后")},
        {"100 KB", longText},
        {"blanks only", QStringLiteral("   ")},
        {"blanks around", QStringLiteral("  前  后  ")},
        {"line breaks", QStringLiteral("行一\r\n行二\n行三\r")},
        {"invalid GBK", QStringLiteral("坏") + invalidByte(0xFF) + QStringLiteral("字") +
                            invalidByte(0x81)},
    };
}

QString otherModel(const QString& maker) {
    // Distinct from every maker's own text, and sorted after most of them.
    return maker.size() > 1000 ? QStringLiteral("另一型号（长）") : QStringLiteral("另一型号");
}

QString otherRemark() {
    return QStringLiteral("另一备注");
}

QString markupKind() {
    return QStringLiteral("<b>\"类'</b>--");
}

// Thirteen names, among them two blanks and one holding an invalid byte.
QStringList hostileColumnNames() {
    return {QStringLiteral("名\"引"),  QStringLiteral("it's"),     QStringLiteral("<b>粗</b>"),
            QStringLiteral("a&amp;b"), QStringLiteral("百分%"),    QStringLiteral("下_划"),
            QStringLiteral("反\\斜"),  QStringLiteral("/?#"),      QStringLiteral("</script>"),
            QStringLiteral("javascript:x"), QStringLiteral("  "),
            QStringLiteral("坏") + invalidByte(0xFF) + QStringLiteral("名"), QStringLiteral("【GBs】")};
}

// Names that also name SQL words and the page's own elements ("select", "value1", "mytable",
// "Field2", "area3").
QStringList keywordColumnNames() {
    return {QStringLiteral("select"), QStringLiteral("value1"), QStringLiteral("mytable"),
            QStringLiteral("Field2"), QStringLiteral("area3"),  QStringLiteral("from")};
}

QList<QStringList> keywordProducts() {
    // The first two products share the maker "选一", so choosing it offers two models.
    return {{"选一", "值一", "表一", "名一", "区一", "自一"},
            {"选一", "值二", "表二", "名二", "区二", "自二"},
            {"选二", "值三", "表三", "名三", "区三", "自三"}};
}

int wideColumnCount() {
    return 500;
}

// The first four leaves go under the first group of the category file, the rest under the second
// (see writeSet).
QStringList kinds() {
    return {kValuesKind,    kNamesKind, kMissingKind, kEmptyKind,  kIdOnlyKind,
            kTwoColumnKind, kWideKind,  kKeywordKind, markupKind()};
}

// One group line, its leaves each indented by a tab, then the second group and its leaves; the
// missing kind is listed even though its table is never created.
void writeSet(const QString& dir) {
    QStringList lines = {QStringLiteral("恶意数据")};
    for (const QString& kind : kinds().mid(0, 4)) {
        lines << QStringLiteral("\t") + kind;
    }
    lines << QStringLiteral("怪表");
    for (const QString& kind : kinds().mid(4)) {
        lines << QStringLiteral("\t") + kind;
    }
    writeCategoryFile(QDir(dir).filePath(QStringLiteral("class.lst")), lines);
    writeDatabaseFile(database(dir));
}

QList<DatabaseCase> databaseCases() {
    return {{"missing", Database::Missing},        {"empty", Database::Empty},
            {"truncated", Database::TruncatedMidPage}, {"directory", Database::Directory},
            {"not SQLite", Database::NotSqlite},   {"read-only", Database::ReadOnly},
            {"WAL", Database::Wal}};
}

// Any existing database file is removed first, so each case starts from no file.
void writeDatabase(const QString& dir, Database kind) {
    const QString path = database(dir);
    QFile::remove(path);
    switch (kind) {
    case Database::Missing:
        return;
    case Database::Empty:
        writeFile(path, QByteArray());
        return;
    case Database::TruncatedMidPage: {
        writeDatabaseFile(path);
        QFile f(path);
        // Half the pages and a part of the next one.
        const qint64 pages = f.size() / 4096;
        if (!f.resize((pages / 2) * 4096 + 1000)) {
            throw std::runtime_error("cannot truncate the database");
        }
        return;
    }
    case Database::Directory:
        QDir().mkpath(path);
        return;
    case Database::NotSqlite:
        // 1000 repetitions of one GBK line of text, without the SQLite header.
        writeFile(path, gbk::encode(QStringLiteral("这不是数据库。\r\n")).repeated(1000));
        return;
    case Database::ReadOnly:
        writeDatabaseFile(path);
        // Read permission only, for owner, group and others.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        return;
    case Database::Wal:
        writeWalDatabase(dir);
        return;
    }
}

QList<CategoriesCase> categoriesCases() {
    return {{"empty", Categories::Empty},
            {"binary", Categories::Binary},
            {"10 MB", Categories::TenMegabytes},
            {"deep levels", Categories::DeepLevels},
            {"blanks only", Categories::BlanksOnly}};
}

int deepLevels() {
    return 2000;
}

void writeCategories(const QString& dir, Categories kind) {
    const QString path = QDir(dir).filePath(QStringLiteral("class.lst"));
    QByteArray bytes;
    switch (kind) {
    case Categories::Empty:
        break;
    case Categories::Binary: {
        // Every byte value but NUL in a fixed pseudo-random order, then a NUL and more.
        quint32 state = 12345;
        for (int i = 0; i < 8192; ++i) {
            state = state * 1103515245u + 12345u;
            const char byte = char((state >> 16) % 255 + 1);
            bytes += byte;
        }
        bytes += '\0';
        bytes += "\r\n\t" + gbk::encode(kValuesKind);
        break;
    }
    case Categories::TenMegabytes: {
        bytes = gbk::encode(QStringLiteral("大文件\r\n"));
        const QByteArray name = gbk::encode(QString(QStringLiteral("名")).repeated(500));
        // Lines of a tab, 500 two-byte GBK characters and a counter, added until the file reaches
        // at least 10 MiB, then the values kind as the last leaf.
        for (int i = 0; bytes.size() < 10 * 1024 * 1024; ++i) {
            bytes += '\t' + name + QByteArray::number(i) + "\r\n";
        }
        bytes += '\t' + gbk::encode(kValuesKind) + "\r\n";
        break;
    }
    case Categories::DeepLevels:
        // Line n has n tabs, so each level is the child of the one before; the values kind sits
        // 2000 levels deep.
        for (int level = 0; level < deepLevels(); ++level) {
            bytes += QByteArray(level, '\t') + gbk::encode(QStringLiteral("层%1").arg(level)) + "\r\n";
        }
        bytes += QByteArray(deepLevels(), '\t') + gbk::encode(kValuesKind) + "\r\n";
        break;
    case Categories::BlanksOnly:
        bytes = "   \r\n\t\t\r\n \r\n";
        break;
    }
    writeFile(path, bytes);
}

QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    const QDir root(dir);
    // Hidden and system entries are included and subfolders are walked, so any file made anywhere
    // below `dir` shows in the comparison.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = root.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            files.insert(name + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile f(path);
        // A file that cannot be opened is stored as the marker "<unreadable>" rather than as its
        // bytes.
        files.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The database is opened read-write without a create flag, so a missing file fails; BEGIN
// EXCLUSIVE then takes the lock, and either failure throws through check().
WriterLock::WriterLock(const QString& dir) {
    const QByteArray path = database(dir).toUtf8();
    check(db_, sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr));
    check(db_, sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr));
}

// Rolling back ends the transaction without a change, so the file keeps its bytes.
WriterLock::~WriterLock() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
}

} // namespace hostile
