// The filter page's switches and its drop-downs with counts and kept choices, as built
// markup: with both switches off, the page and its drop-downs are the plain ones.
#include "pages/BrowsePages.h"
#include "pages/FilterPage.h"
#include "pages/FilterPageSwitches.h"
#include "pages/PageCommand.h"

#include <gtest/gtest.h>

namespace {

const QString kFirstPlain = QStringLiteral(
    "<select name=\"value1\" size=\"1\" id=\"value1\" "
    "onchange=\"javascript:window.location='selectchanged://1'\"><option value=\"所有\">所有</option>"
    "<option value=\"甲\">甲</option><option value=\"&lt;乙&gt;\">&lt;乙&gt;</option></select>");
const QString kNextPlain = QStringLiteral(
    "<SELECT size=\"1\" name=\"value2\", id=\"value2\" "
    "onchange=\"javascript:window.location='selectchanged://2'\"><OPTION VALUE=\"所有\">所有</OPTION>"
    "<OPTION VALUE=\"A&quot;1\">A&quot;1</OPTION></SELECT>");
// The switches block when no fit is offered and nothing is ticked: only the 显示数量 box, with no
// checked attribute.
const QString kSwitchesOff = QStringLiteral(
    "<div id=\"browseswitches\" align=\"center\" style=\"padding:5px;font-size:12px\"><label><input "
    "type=\"checkbox\" id=\"showcounts\" "
    "onclick=\"javascript:window.location='showcounts://'+(this.checked?1:0);\" />显示数量"
    "</label></div>");

// Each pair checks the OptionList builders against the plain ones. An OptionList is {{values,
// counts}, kept choice}, so empty counts and no kept choice must give exactly the plain markup.
TEST(FilterSwitchesPages, WithBothSwitchesOffThePageIsThePlainOneAndTheSwitches) {
    const QStringList values = {"甲", "<乙>"};
    EXPECT_EQ(pages::firstSelect(values), kFirstPlain);
    EXPECT_EQ(pages::firstSelectOf(pages::OptionList{{values, {}}, std::nullopt}), kFirstPlain);
    EXPECT_EQ(pages::nextSelect(2, QStringList{"A\"1"}), kNextPlain);
    // A kept choice of 所有 marks nothing as selected, so the markup is the same as with no kept
    // choice.
    EXPECT_EQ(pages::nextSelectOf(2, pages::OptionList{{{"A\"1"}, {}}, QStringLiteral("所有")}),
              kNextPlain);
    // A default SwitchesState has every switch off.
    const pages::SwitchesState off;
    EXPECT_EQ(pages::switches(off), kSwitchesOff);
    // A kind tied to a listed product offers "只看兼容", unticked, and names nothing yet.
    pages::SwitchesState offered;
    // fitOffered adds the fitonly box, followed by &nbsp;, before the counts box. heldTo is set
    // but shows no fitline here, because fitOnly is still off.
    offered.fitOffered = true;
    offered.heldTo = QStringLiteral("与配置单中的 主板 B1 兼容：CPU插槽 LGA 1166");
    // switchesInner is the block's content without its outer div. The expected text is the fitonly
    // label plus kSwitchesOff with its opening div and its closing tag stripped.
    EXPECT_EQ(pages::switchesInner(offered),
              QStringLiteral("<label><input type=\"checkbox\" id=\"fitonly\" "
                             "onclick=\"javascript:window.location='fitonly://'+(this.checked?1:0);"
                             "\" />只看兼容</label>&nbsp;") +
                  QString(kSwitchesOff)
                      .remove(QStringLiteral("<div id=\"browseswitches\" align=\"center\" "
                                             "style=\"padding:5px;font-size:12px\">"))
                      .remove(QStringLiteral("</div>")));
    // The page is the plain page with the switches between "显示全部产品" and the buttons.
    const QStringList names = {"品牌", "型号"};
    QString withSwitches = pages::filterPage(names, kFirstPlain, kSwitchesOff);
    const qsizetype at = withSwitches.indexOf(kSwitchesOff);
    // ASSERT rather than EXPECT: if the block is not found, indexOf gives -1, and the mid and
    // remove calls below would cut at a wrong place.
    ASSERT_GT(at, 0);
    EXPECT_TRUE(withSwitches.mid(0, at).endsWith(pages::showAllButton()));
    // remove changes withSwitches in place, so this comparison has to come after the indexOf and
    // mid checks above.
    EXPECT_EQ(withSwitches.remove(at, kSwitchesOff.size()), pages::filterPage(names, kFirstPlain));
}

TEST(FilterSwitchesPages, CountsStandInTheOptionsTextsAndTheValuesStayPlain) {
    // Each case carries a description that is streamed into the failure message.
    const struct {
        const char* what;
        pages::OptionList list;
        QString first;
    } cases[] = {
        {"counts, the total on 所有, thousands grouped",
         {{{"英特尔", "<乙>"}, {1234, 3}}, std::nullopt},
         "<option value=\"所有\">所有（1,237）</option><option value=\"英特尔\">英特尔（1,234）"
         "</option><option value=\"&lt;乙&gt;\">&lt;乙&gt;（3）</option>"},
        {"the kept choice selected",
         {{{"英特尔", "<乙>"}, {}}, QStringLiteral("<乙>")},
         "<option value=\"所有\">所有</option><option value=\"英特尔\">英特尔</option>"
         "<option value=\"&lt;乙&gt;\" selected>&lt;乙&gt;</option>"},
        {"a choice no longer offered selects nothing",
         {{{"英特尔"}, {7}}, QStringLiteral("AMD")},
         "<option value=\"所有\">所有（7）</option><option value=\"英特尔\">英特尔（7）</option>"},
        {"nothing fits: 所有 alone", {{{}, {}}, std::nullopt},
         "<option value=\"所有\">所有</option>"},
    };
    // firstSelectOptions gives only the option elements. In the first case 1234 + 3 = 1237 goes on
    // 所有, with thousands grouped as 1,237. The kept choice <乙> is compared with the unescaped
    // value. AMD is not among the values, so nothing is selected, and 所有 carries the total 7. An
    // empty list leaves 所有 alone.
    for (const auto& c : cases) {
        EXPECT_EQ(pages::firstSelectOptions(c.list), c.first) << c.what;
    }
    // For drop-down 3, the kept DDR3 is marked with an uppercase SELECTED. Its count 2 is also the
    // total, so 2 appears on both options.
    EXPECT_EQ(pages::nextSelectOf(3, pages::OptionList{{{"DDR3"}, {2}}, QStringLiteral("DDR3")}),
              QStringLiteral("<SELECT size=\"1\" name=\"value3\", id=\"value3\" "
                             "onchange=\"javascript:window.location='selectchanged://3'\">"
                             "<OPTION VALUE=\"所有\">所有（2）</OPTION>"
                             "<OPTION VALUE=\"DDR3\" SELECTED>DDR3（2）</OPTION></SELECT>"));
}

TEST(FilterSwitchesPages, TheLineNamesWhatThePageIsHeldToAsText) {
    pages::SwitchesState on;
    on.fitOffered = true;
    on.fitOnly = true;
    on.counted = true;
    // heldTo holds <, >, " and & so that the checks below show it is written escaped, as text.
    on.heldTo = QStringLiteral("与配置单中的 主板 <b>\"X\" 兼容：CPU插槽 A&B");
    const QString inner = pages::switchesInner(on);
    // A switch that is on puts checked before the closing slash.
    EXPECT_TRUE(inner.contains(QStringLiteral("id=\"fitonly\" onclick=\"javascript:window.location="
                                              "'fitonly://'+(this.checked?1:0);\" checked />")));
    EXPECT_TRUE(inner.contains(QStringLiteral("id=\"showcounts\" onclick=\"javascript:window."
                                              "location='showcounts://'+(this.checked?1:0);\" "
                                              "checked />")));
    // With the fit offered and on, the fitline div ends the inner block. Its text is the escaped
    // heldTo.
    EXPECT_TRUE(inner.endsWith(QStringLiteral(
        "<div id=\"fitline\">与配置单中的 主板 &lt;b&gt;&quot;X&quot; 兼容：CPU插槽 A&amp;B</div>")));
    // nothingFits appends 。没有兼容的产品。 inside the same div, right after heldTo.
    on.nothingFits = true;
    EXPECT_TRUE(pages::switchesInner(on).endsWith(
        QStringLiteral("A&amp;B。没有兼容的产品。</div>")));
    // Without the tie the line and the box are gone, whatever the switch.
    on.fitOffered = false;
    // fitOnly and nothingFits stay true here, yet with fitOffered false neither the box nor the
    // line appears.
    EXPECT_FALSE(pages::switchesInner(on).contains(QStringLiteral("fitonly")));
    EXPECT_FALSE(pages::switchesInner(on).contains(QStringLiteral("fitline")));
}

// parsePageCommand maps the address's scheme to a kind and puts the state after it in rowText,
// without the trailing slash.
TEST(FilterSwitchesPages, SwitchAddressesAreCommandsWithTheirState) {
    const struct {
        const char* address;
        PageCommand::Kind kind;
        const char* state;
    } cases[] = {
        {"fitonly://1/", PageCommand::Kind::FitOnly, "1"},
        {"FitOnly://0/", PageCommand::Kind::FitOnly, "0"},
        {"showcounts://1/", PageCommand::Kind::ShowCounts, "1"},
        {"about:fitonly://1/", PageCommand::Kind::None, ""},
    };
    for (const auto& c : cases) {
        const PageCommand command = parsePageCommand(QString::fromUtf8(c.address));
        EXPECT_EQ(command.kind, c.kind) << c.address;
        EXPECT_EQ(command.rowText, QString::fromUtf8(c.state)) << c.address;
    }
}

} // namespace
