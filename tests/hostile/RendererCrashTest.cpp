// The renderer process of a view killed while the user works: during a cascade step, and
// during and after adding to the comparison. The view recovers, the next action works,
// the user is told once per crash, and the comparison keeps every product added.
#include "../compare/CompareTableReader.h"
#include "tests/main/BrowseFixture.h"
#include "tests/support/Controls.h"
#include "platform/view/HtmlView.h"
#include "platform/dialogs/ModalDialogs.h"
#include "main/PageCommands.h"
#include "tests/support/RendererKill.h"
#include "compare/Select_Fields_Unit.h"
#include "compare/uParamCompare.h"
#include "tests/support/WaitFor.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kReloaded = QStringLiteral("页面的显示进程意外结束，页面已重新载入。");

class RendererCrash : public BrowseWindowTest {
protected:
    void SetUp() override {
        previous_ = setModalRunner([this](QDialog& dialog) {
            dialog.show();
            if (duringChooser_) {
                std::exchange(duringChooser_, nullptr)();
            }
            auto& chooser = static_cast<Tfrm_Select_Fields&>(dialog);
            (*control<QListWidget>(chooser, "chk_Fields"))
                .item(4)
                ->setCheckState(Qt::Unchecked); // 备注
            (*control<QPushButton>(chooser, "btn_OK")).click();
            dialog.hide();
            return dialog.result();
        });
    }
    void TearDown() override {
        setModalRunner(previous_);
        b().beforeCommand({});
    }

    // Waits until the crash has been told, and checks that it was told once and nothing
    // else was said.
    void expectToldOnce() {
        ASSERT_TRUE(waitFor([&] { return !messages_.shown().isEmpty(); }));
        // Whatever was still queued about the crash has arrived too.
        QCoreApplication::processEvents();
        EXPECT_EQ(messages_.texts(), QStringList{kReloaded});
        messages_.clear();
    }

    // The page's button "参数比较", as the user presses it.
    void addToCompare() { b().followLink(QStringLiteral("AddToCompare://")); }

    QList<QStringList> comparison() {
        return comparisonShown(*control<HtmlView>(w(), "wb_Compare"));
    }

    void narrowDownTo(const QString& maker, const QString& model) {
        b().clickLeaf(QStringLiteral("显卡"));
        b().choose(QStringLiteral("value1"), maker);
        b().choose(QStringLiteral("value2"), model);
    }

    std::function<void()> duringChooser_;
    ModalRunner previous_;
};

TEST_F(RendererCrash, DuringACascadeStep) {
    b().clickLeaf(QStringLiteral("显卡"));
    // The renderer dies as the command for the user's choice starts.
    bool armed = true;
    b().beforeCommand([&] {
        if (std::exchange(armed, false)) {
            EXPECT_TRUE(killRendererNow(*control<HtmlView>(w(), "WB")));
        }
    });
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    expectToldOnce();
    // The filter page is back as first shown, and the next step works.
    ASSERT_TRUE(waitFor([&] {
        return control<HtmlView>(w(), "WB")->readyState() == 4 && b().hasSelect("value1");
    }));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    EXPECT_EQ(b().options(QStringLiteral("value2")), (QStringList{"所有", "A1", "A2"}));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(RendererCrash, OfTheMainViewBetweenSteps) {
    b().clickLeaf(QStringLiteral("显卡"));
    b().choose(QStringLiteral("value1"), QStringLiteral("甲"));
    ASSERT_TRUE(killRenderer(*control<HtmlView>(w(), "WB")));
    expectToldOnce();
    b().choose(QStringLiteral("value1"), QStringLiteral("乙"));
    EXPECT_EQ(b().text(QStringLiteral("area2")), QStringLiteral("B1"));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
}

TEST_F(RendererCrash, ComparisonKeepsWhatWasAdded) {
    // 品牌 and 备注 left out in the field chooser; with "只看差异" only the bandwidth stays.
    const QList<QStringList> two = {{"-品牌", "-型号", "显存带宽(GB/s)", "-接口", "-备注"},
                                    {"-甲", "-A1", "100", "-PCIe", "-一"},
                                    {"-甲", "-A1", "*200", "-PCIe", "-二"}};
    const struct {
        const char* name;
        // When the comparison view's renderer dies: during the first addition (while the
        // field chooser is open), just before the second, or after both.
        int when;
    } cases[] = {{"during the first addition", 0},
                 {"at the second addition", 1},
                 {"after both", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        narrowDownTo(QStringLiteral("甲"), QStringLiteral("A1"));
        control<QToolButton>(w(), "btn_DiffOnly")->click(); // "只看差异" on: it marks what differs
        if (c.when == 0) {
            duringChooser_ = [&] {
                ASSERT_TRUE(killRendererNow(*control<HtmlView>(w(), "wb_Compare")));
            };
        }
        b().choose(QStringLiteral("value3"), QStringLiteral("100"));
        addToCompare();
        if (c.when == 1) {
            ASSERT_TRUE(killRendererNow(*control<HtmlView>(w(), "wb_Compare")));
        }
        b().choose(QStringLiteral("value3"), QStringLiteral("200"));
        addToCompare();
        if (c.when == 2) {
            ASSERT_TRUE(killRenderer(*control<HtmlView>(w(), "wb_Compare")));
        }
        expectToldOnce();
        ASSERT_TRUE(waitFor([&] { return comparison() == two; })) << comparison().size();

        // The next addition works on the rebuilt table.
        b().choose(QStringLiteral("value3"), QStringLiteral("100"));
        addToCompare();
        EXPECT_EQ(comparison().size(), 4);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('\n').toStdString();
    }
}

} // namespace
