#pragma once

#include "platform/view/HtmlDocumentParts.h"
#include "browse/RawResultRows.h"
#include "pages/ResultPageLayout.h"

#include <QStringList>

#include <memory>

// The parts of a result page (PagedResultPage.h) that its scroller asks for: part k
// (1 on) is the parameter tables of its products (ResultPageLayout::part), decoded from
// the raw rows only then.
class ResultPageParts : public HtmlDocumentParts {
public:
    ResultPageParts(QStringList displayNames, std::shared_ptr<const RawResultRows> rows,
                    ResultPageLayout layout);

    std::optional<QString> part(int index) override;

private:
    QStringList displayNames_;
    std::shared_ptr<const RawResultRows> rows_;
    ResultPageLayout layout_;
};
