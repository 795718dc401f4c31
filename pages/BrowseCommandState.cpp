#include "pages/BrowseCommandState.h"

#include "platform/view/PageScripts.h"

namespace pages {

QString browseCommandStateScript() {
    // Elements are found the way the page commands name them: the first with the id or
    // name.
    static const QString source =
        pagescript::findElement() +
        pagescript::resource(QStringLiteral(":/parvex/BrowseCommandState.js"));
    return source;
}

} // namespace pages
