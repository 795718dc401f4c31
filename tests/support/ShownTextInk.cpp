#include "tests/support/ShownTextInk.h"

#include "platform/view/HtmlView.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QVariantList>

#include <algorithm>
#include <utility>

namespace {

// The columns of dark ink in `area` of `image`: (first, last), or (-1, -1).
std::pair<int, int> inkColumns(const QImage& image, const QRect& area) {
    std::pair<int, int> ink{-1, -1};
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), image.height() - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), image.width() - 1);
             ++x) {
            if (image.pixelColor(x, y).lightness() < 80) {
                ink.first = ink.first < 0 ? x : std::min(ink.first, x);
                ink.second = std::max(ink.second, x);
            }
        }
    }
    return ink;
}

// Sets the control's text apart and returns the two boxes and the control's end margin:
// [left, top, right, bottom of the control, the same of the text apart, end margin].
const QString kPlaceScript = QStringLiteral(
    "var s = document.querySelector(arguments[0]);"
    "if (s === null) return [];"
    "var t = document.getElementById('pvx-ink-text');"
    "if (t === null) {"
    "  t = document.createElement('span'); t.id = 'pvx-ink-text';"
    "  document.body.appendChild(t);"
    "}"
    "t.style.cssText = 'position:fixed;left:' + arguments[1] + 'px;bottom:20px;"
    "font:12px 宋体;white-space:pre;padding:0 4px;background:rgb(255,255,0)';"
    "var select = s.localName === 'select';"
    "t.textContent = select ? s.options[s.selectedIndex].text : s.value;"
    "var a = s.getBoundingClientRect(), r = t.getBoundingClientRect();"
    "return [a.left, a.top, a.right, a.bottom, r.left, r.top, r.right, r.bottom,"
    "        select ? 14 : 3];");

} // namespace

std::optional<ShownTextInk> shownTextInk(HtmlView& view, const QString& selector, int apartLeft) {
    const QVariantList box = pagesync::evaluate(view, kPlaceScript, {selector, apartLeft}).toList();
    if (box.size() != 9) {
        return std::nullopt;
    }
    // The picture is in device pixels.
    const double scale = view.devicePixelRatioF();
    const auto at = [&](int i) { return int(box[i].toDouble() * scale); };
    // Inside the control's border, left of its arrow.
    const int margin = int(box[8].toDouble() * scale);
    const QRect shown(QPoint(at(0) + 2, at(1) + 2), QPoint(at(2) - margin, at(3) - 3));
    // (Its padding keeps the page's own ink out of the box.)
    const QRect apart(QPoint(at(4), at(5)), QPoint(at(6) - 1, at(7) - 1));
    std::pair<int, int> inShown, inApart;
    // The view paints a moment after the script: wait for the picture with the text apart.
    const QColor yellow(255, 255, 0);
    const bool drawn = waitFor([&] {
        const QImage image = view.grab().toImage();
        if (!apart.intersects(image.rect()) ||
            image.pixelColor(apart.left() + 1, apart.bottom() - 1) != yellow ||
            image.pixelColor(apart.right() - 2, apart.top() + 1) != yellow) {
            return false;
        }
        inShown = inkColumns(image, shown);
        inApart = inkColumns(image, apart);
        return inShown.first >= 0 && inApart.first >= 0;
    });
    if (!drawn) {
        return std::nullopt;
    }
    return ShownTextInk{inShown.second - inShown.first, inApart.second - inApart.first};
}
