/*
 * Turns a selector into a real mouse click: the page reports the element's centre in viewport
 * pixels, the engine view maps that to the screen, and XTest clicks there.
 */
#include "tests/realinput/PageClick.h"

#include "platform/view/HtmlView.h"
#include "tests/realinput/XTestClick.h"
#include "tests/support/PageSync.h"

#include <QWebEngineView>

#include <gtest/gtest.h>

void clickPageElement(HtmlView& view, const QString& selector) {
    // When nothing matches, the script fails on null, so no two-number list comes back.
    const QVariantList box =
        pagesync::evaluate(view,
                           QStringLiteral("var r = document.querySelector(arguments[0])"
                                          ".getBoundingClientRect();"
                                          "return [r.left + r.width / 2, r.top + r.height / 2];"),
                           {selector})
            .toList();
    ASSERT_EQ(box.size(), 2) << selector.toStdString();
    // Mapped from the engine view, where the viewport begins; fractions are cut, so a centre at
    // 40.7 becomes 40.
    const QPoint at =
        view.engineView()->mapToGlobal(QPoint(int(box[0].toDouble()), int(box[1].toDouble())));
    ASSERT_TRUE(xtestClick(at.x(), at.y()));
}
