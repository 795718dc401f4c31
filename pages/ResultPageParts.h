#pragma once

#include "platform/view/HtmlDocumentParts.h"
#include "browse/ResultProducts.h"
#include "pages/ResultPageExtras.h"
#include "pages/ResultPageLayout.h"

#include <QStringList>

// The parts of a result page (PagedResultPage.h, ResultPageExtras.h) that its scripts ask
// for: parts 1 .. layout.partCount are the parameter tables of their products
// (ResultPageLayout::part); with model links, parts extras.firstModelPart on are the links
// of extras.modelsPerPart products each. Products are read only when their part is asked
// for.
class ResultPageParts : public HtmlDocumentParts {
public:
    ResultPageParts(QStringList displayNames, ResultProducts products, ResultPageLayout layout,
                    pages::ResultPageExtras extras = {});

    std::optional<QString> part(int index) override;

private:
    std::optional<QString> tables(int index) const;
    std::optional<QString> links(int index) const;

    QStringList displayNames_;
    ResultProducts products_;
    ResultPageLayout layout_;
    pages::ResultPageExtras extras_;
};
