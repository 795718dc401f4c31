// The main window when the renderer process of one of its views ends: the view reloads
// its document by itself; the comparison, which lives in its document, is built again from
// what the program keeps of it; and the user is told once.
#include "main/params_Unit.h"

#include "platform/text/ErrorTexts.h"
#include "platform/view/HtmlView.h"
#include "platform/dialogs/MessageBoxes.h"
#include "compare/uParamCompare.h"

void Tfrm_ts::watchRenderers() {
    for (HtmlView* view : {WB, wb_Compare}) {
        // The view says so from the event loop (queued), never inside another handler.
        connect(view, &HtmlView::rendererEnded, this, [this, view] { rendererEnded(view); });
    }
}

void Tfrm_ts::rendererEnded(HtmlView* view) {
    try {
        if (view == wb_Compare) {
            ParamCompare->Rebuild();
        }
    } catch (const std::exception& e) {
        reportError(this, e);
    }
    messageBoxes().show(this, applicationCaption(), errortext::pageReloaded(), MessageBoxes::Icon::Warning);
}
