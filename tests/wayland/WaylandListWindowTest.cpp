// The main window and the configuration list window as a Wayland compositor's clients:
// a maximised main window gives a product to the list, and the program lives on (a window
// sized while the compositor still holds it maximised ends the program with a protocol
// error). Run under weston by with_weston.sh.
#include "configlist/DispositionList_Unit.h"
#include "tests/main/BrowseFixture.h"
#include "platform/view/HtmlView.h"
#include "tests/support/Controls.h"
#include "tests/support/PageSync.h"
#include "tests/support/WaitFor.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QResizeEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

Tfrm_DispositionList& listOf(Tfrm_ts& window) {
    return *control<Tfrm_DispositionList>(window, "frm_DispositionList");
}

// With PARVEX_WESTON_SCREENSHOTS naming a folder (and weston started with --debug), a
// picture of the compositor's output goes there.
void screenshotIfAsked() {
    const QString folder = qEnvironmentVariable("PARVEX_WESTON_SCREENSHOTS");
    if (folder.isEmpty()) {
        return;
    }
    // The engine's frames reach the compositor a moment after their documents change: the
    // picture (not a check) is taken a second later.
    waitFor([] { return false; }, 1000);
    QProcess shooter;
    shooter.setWorkingDirectory(folder);
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    EXPECT_TRUE(shooter.waitForFinished(30000));
    EXPECT_EQ(shooter.exitCode(), 0) << shooter.readAllStandardError().toStdString();
}

// Watches a window between a maximise and the compositor's word that it is normal again:
// a resize to any other size in that time is the one the compositor ends the program for
// (when a frame of it is drawn before the word comes, which depends on timing).
class ResizeBeforeNormal : public QObject {
public:
    explicit ResizeBeforeNormal(QWidget& window) : window_(window) {
        window_.installEventFilter(this);
        window_.windowHandle()->installEventFilter(this);
    }
    ~ResizeBeforeNormal() override {
        window_.removeEventFilter(this);
        window_.windowHandle()->removeEventFilter(this);
    }
    bool confirmedNormal = false;
    QList<QSize> early; // sizes taken while the compositor still held the window maximised

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_.windowHandle() && event->type() == QEvent::WindowStateChange &&
            event->spontaneous() &&
            !window_.windowHandle()->windowStates().testFlag(Qt::WindowMaximized)) {
            confirmedNormal = true;
        }
        if (watched == &window_ && event->type() == QEvent::Resize && !confirmedNormal) {
            early << static_cast<QResizeEvent*>(event)->size();
        }
        return false;
    }

private:
    QWidget& window_;
};

TEST(WaylandListWindow, AMaximisedMainWindowAddsToTheListAndLivesOn) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    MessageRecorder messages;
    TempDir data;
    BrowseData::write(data);
    BrowseWindow browse(data.path());
    Tfrm_ts& main = browse.window();
    main.resize(900, 650);
    main.show();
    ASSERT_TRUE(waitFor([&] { return main.windowHandle()->isExposed(); }));
    const QSize normalSize = main.size();
    main.showMaximized();
    // Maximised as the compositor configured it: the whole output below weston's panel.
    ASSERT_TRUE(waitFor([&] {
        return main.windowHandle()->windowStates().testFlag(Qt::WindowMaximized) &&
               main.width() > normalSize.width();
    }));

    browse.clickLeaf(QStringLiteral("显卡"));
    browse.choose(QStringLiteral("value1"), QStringLiteral("甲"));
    browse.choose(QStringLiteral("value2"), QStringLiteral("A2"));
    ResizeBeforeNormal watch(main);
    browse.addToList();
    Tfrm_DispositionList& list = listOf(main);
    ASSERT_TRUE(waitFor([&] { return list.isVisible() && list.windowHandle()->isExposed(); }));
    ASSERT_EQ(list.Contents().items.size(), 1);
    EXPECT_EQ(list.Contents().items[0].kind, QStringLiteral("显卡"));
    EXPECT_EQ(list.Contents().items[0].model, QStringLiteral("A2"));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    // The compositor places the list window by its parent, the main window.
    EXPECT_EQ(list.windowHandle()->transientParent(), main.windowHandle());
    // The main window left the maximised state at the compositor's word and took back its
    // own size; the program did not size it for the list window.
    EXPECT_FALSE(main.windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    EXPECT_TRUE(waitFor([&] { return main.size() == normalSize; }))
        << main.width() << " x " << main.height();
    EXPECT_TRUE(watch.confirmedNormal);
    EXPECT_EQ(watch.early, QList<QSize>{});

    // A second add with both windows up, and a repaint of each: still alive.
    browse.clickLeaf(QStringLiteral("内存"));
    browse.choose(QStringLiteral("value1"), QStringLiteral("甲"));
    browse.choose(QStringLiteral("value2"), QStringLiteral("R2"));
    browse.addToList();
    EXPECT_EQ(list.Contents().items.size(), 2);
    EXPECT_EQ(pagesync::evaluate(*control<HtmlView>(list, "WB"),
                                 QStringLiteral("return document.getElementById('list').rows.length;"))
                  .toInt(),
              2);
    main.repaint();
    list.repaint();
    EXPECT_TRUE(waitFor([&] { return main.windowHandle()->isExposed(); }));
    screenshotIfAsked();
}

} // namespace
