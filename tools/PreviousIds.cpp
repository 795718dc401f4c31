#include "tools/PreviousIds.h"

#include "platform/db/ParamDb.h"
#include "platform/text/GbkCodec.h"
#include "tools/KindColumns.h"

#include <algorithm>

PreviousIds::PreviousIds(const QString& databasePath) : db_(std::make_unique<ParamDb>()) {
    db_->setDatabasePath(databasePath);
    db_->open();
}

PreviousIds::~PreviousIds() = default;

QStringList PreviousIds::kinds() {
    QStringList names;
    db_->RunQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    for (; !db_->Eof(); db_->Next()) {
        names << db_->FieldText(QStringLiteral("name"));
    }
    return names;
}

PreviousIds::Kind PreviousIds::kind(const QString& kind) {
    Kind result;
    QStringList columns;
    db_->GetColumnNames(kind, columns);
    if (!columns.contains(QStringLiteral("id")) || !columns.contains(kModelColumn)) {
        return result;
    }
    db_->RunQuery(QStringLiteral("SELECT \"id\", %1 FROM %2 ORDER BY \"id\"")
                      .arg(ParamDb::quoteIdentifier(kModelColumn), ParamDb::quoteIdentifier(kind)));
    const int model = db_->FieldIndex(kModelColumn);
    QHash<QByteArray, int> variants;
    for (; !db_->Eof(); db_->Next()) {
        const qint64 id = db_->FieldInteger(QStringLiteral("id"));
        const QByteArrayView bytes = db_->FieldBytes(model);
        int& variant = variants[QByteArray(bytes.data(), bytes.size())];
        result.idOfProduct.insert(productKey(bytes, variant++), id);
        result.highestId = std::max(result.highestId, id);
    }
    return result;
}

QByteArray productKey(QByteArrayView model, int variant) {
    return QByteArray::number(variant) + '\0' + model.toByteArray();
}

QList<RemovedProduct> productsLeft(const QString& kind, const QHash<QByteArray, qint64>& idOfProduct) {
    QList<RemovedProduct> left;
    for (auto it = idOfProduct.cbegin(); it != idOfProduct.cend(); ++it) {
        left.append({kind, gbk::decode(it.key().mid(it.key().indexOf('\0') + 1)), it.value()});
    }
    std::sort(left.begin(), left.end(),
              [](const RemovedProduct& a, const RemovedProduct& b) { return a.id < b.id; });
    return left;
}
