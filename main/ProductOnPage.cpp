#include "main/ProductOnPage.h"

#include "platform/view/HtmlView.h"
#include "platform/view/PageScripts.h"

#include <QVariantMap>

namespace {

const QString kReadProduct =
    pagescript::findElement() +
    QStringLiteral(
        "var table = find('mytable');"
        "if (table === null || table.tagName !== 'TABLE') return null;"
        "var names = [], values = [];"
        "Array.from(table.rows).forEach(function (row, i) {"
        "  var cells = row.cells;"
        "  names.push(cells.length > 0 ? cells[0].textContent : '');"
        "  var select = find('value' + (i + 1));"
        "  if (select !== null && select.tagName === 'SELECT') values.push(select.value);"
        "  else values.push(cells.length > 1 ? cells[1].textContent : '');"
        "});"
        "var model = find('value2');"
        "return {names: names, values: values,"
        "  model: model === null ? null : (model.value === undefined ? '' : "
        "String(model.value))};");

} // namespace

ProductOnPage ProductOnPage::read(HtmlView& view) {
    const QVariant answer = view.evaluate(kReadProduct, {}, QStringLiteral("读取参数表"));
    if (answer.isNull() || !answer.isValid()) {
        throw HtmlError(QStringLiteral("页面上没有参数表").toStdString());
    }
    const QVariantMap map = answer.toMap();
    ProductOnPage product;
    product.names = map.value(QStringLiteral("names")).toStringList();
    product.values = map.value(QStringLiteral("values")).toStringList();
    const QVariant model = map.value(QStringLiteral("model"));
    if (!model.isNull() && model.isValid()) {
        product.model = model.toString();
    }
    return product;
}
