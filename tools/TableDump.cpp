#include "tools/TableDump.h"

#include "platform/text/GbkCodec.h"
#include "tools/CatalogueSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void dumpFirstTable(const QString& path, const std::function<void(const QByteArray& line)>& out) {
    const std::unique_ptr<KindSource> table = openFirstTable(path);
    table->read([&](int number, const std::vector<QByteArrayView>& cells) {
        QJsonArray texts;
        QJsonArray places;
        for (size_t column = 0; column < cells.size(); ++column) {
            texts.append(gbk::decode(cells[column].data(), cells[column].size()));
            places.append(table->cellPlace(number, int(column)));
        }
        QJsonObject row;
        row.insert(QStringLiteral("row"), table->rowPlace(number));
        row.insert(QStringLiteral("cells"), texts);
        row.insert(QStringLiteral("places"), places);
        out(QJsonDocument(row).toJson(QJsonDocument::Compact));
    });
}
