/*
 * An element is a handle made of a document token and a numeric id. Every operation goes through
 * HtmlView::callElement to the page's "element" call, with the operation's name and its arguments,
 * and the QVariant result is converted here. A collection is an owning element plus a property
 * name, read through "len" and "at".
 */
#include "platform/view/HtmlViewImpl.h"

#include "platform/text/ErrorTexts.h"

QVariant HtmlView::callElement(const HtmlElement& element, const QString& operation,
                               const QVariantList& args) {
    d->document();
    return d->call(QStringLiteral("element"),
                   {element.documentToken_, element.id_, operation, QVariant(args)},
                   errortext::elementOperation(operation));
}

HtmlElement::HtmlElement(HtmlView* view, QString documentToken, int id)
    : view_(view), documentToken_(std::move(documentToken)), id_(id) {}

QVariant HtmlElement::call(const QString& operation, const QVariantList& args) const {
    // The null check comes first, so a null element reports that error even when its view is gone.
    if (isNull())
        throw HtmlError(errortext::nullElement().toStdString());
    if (!view_)
        throw HtmlError(errortext::elementViewGone().toStdString());
    return view_->callElement(*this, operation, args);
}

// A negative id becomes a default-constructed element. Any other value becomes a handle in the
// same view and document; for example, -1 gives {} and 7 gives element 7.
HtmlElement HtmlElement::elementFrom(const QVariant& id) const {
    const int value = id.toInt();
    if (value < 0)
        return {};
    return HtmlElement(view_.data(), documentToken_, value);
}

QString HtmlElement::innerText() const {
    return call(QStringLiteral("text")).toString();
}

void HtmlElement::setInnerText(const QString& text) const {
    call(QStringLiteral("setText"), {text});
}

QString HtmlElement::innerHtml() const {
    return call(QStringLiteral("html")).toString();
}

void HtmlElement::setInnerHtml(const QString& markup) const {
    call(QStringLiteral("setHtml"), {markup});
}

QString HtmlElement::getAttribute(const QString& name) const {
    return call(QStringLiteral("attr"), {name}).toString();
}

void HtmlElement::setAttribute(const QString& name, const QString& value) const {
    call(QStringLiteral("setAttr"), {name, value});
}

void HtmlElement::setDisplay(const QString& display) const {
    call(QStringLiteral("display"), {display});
}

QString HtmlElement::value() const {
    return call(QStringLiteral("value")).toString();
}

// Only the null check is made here. No page call happens until length or item is used, so a
// collection whose view has gone fails only then.
HtmlCollection HtmlElement::collection(const QString& property) const {
    if (isNull())
        throw HtmlError(errortext::nullElement().toStdString());
    return HtmlCollection(*this, property);
}

HtmlCollection HtmlElement::rows() const {
    return collection(QStringLiteral("rows"));
}

HtmlElement HtmlElement::insertRow(int index) const {
    return elementFrom(call(QStringLiteral("insertRow"), {index}));
}

void HtmlElement::deleteRow(int index) const {
    call(QStringLiteral("deleteRow"), {index});
}

int HtmlElement::rowIndex() const {
    return call(QStringLiteral("rowIndex")).toInt();
}

HtmlCollection HtmlElement::cells() const {
    return collection(QStringLiteral("cells"));
}

HtmlElement HtmlElement::insertCell(int index) const {
    return elementFrom(call(QStringLiteral("insertCell"), {index}));
}

// Each length or item call is a separate page call, so the collection is read from the page every
// time rather than kept.
int HtmlCollection::length() const {
    return owner_.call(QStringLiteral("len"), {property_}).toInt();
}

HtmlElement HtmlCollection::item(int index) const {
    return owner_.elementFrom(owner_.call(QStringLiteral("at"), {property_, index}));
}
