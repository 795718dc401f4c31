// A window's restore from the maximised state: the work waits for the platform's answer.
// The suite runs on the offscreen platform, on an X server without a window manager (which
// never answers) and on a Wayland compositor.
#include "widgets/WindowRestore.h"

#include "tests/support/WaitFor.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;

// A window shown and, when asked, maximised as the platform sees it.
struct ShownWindow {
    QWidget window;
    explicit ShownWindow(bool maximised) {
        window.resize(420, 300);
        if (maximised) {
            window.showMaximized();
        } else {
            window.show();
        }
        EXPECT_TRUE(waitFor([this] { return window.windowHandle() != nullptr &&
                                            window.windowHandle()->isExposed(); }));
        if (maximised) {
            EXPECT_TRUE(window.isMaximized());
        }
    }
};

TEST(WindowRestore, AWindowInTheNormalStateRunsTheWorkAtOnce) {
    ShownWindow shown(false);
    WindowRestore restore(&shown.window);
    int runs = 0;
    restore.thenRun([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(restore.pending());
}

// The work runs after the window has left the maximised state, in the order it was asked
// for, and may then size the window (which a compositor refuses while it holds the window
// maximised).
TEST(WindowRestore, AMaximisedWindowRunsTheWorkOnceNormal) {
    ShownWindow shown(true);
    WindowRestore restore(&shown.window);
    QStringList ran;
    const auto step = [&](const QString& name) {
        return [&, name] {
            ran << name;
            EXPECT_EQ(shown.window.windowState() & kNotNormal, Qt::WindowNoState) << name.toStdString();
            EXPECT_EQ(shown.window.windowHandle()->windowStates() & kNotNormal, Qt::WindowNoState)
                << name.toStdString();
            shown.window.resize(500, 400);
        };
    };
    restore.thenRun(step(QStringLiteral("first")));
    restore.thenRun(step(QStringLiteral("second")));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(restore.pending());
    ASSERT_TRUE(waitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_FALSE(restore.pending());
    // The window takes its new size and shows it: the program lives on.
    EXPECT_TRUE(waitFor([&] { return shown.window.size() == QSize(500, 400); }));
    EXPECT_FALSE(shown.window.isMaximized());
}

// A hidden window has no platform state to wait for.
TEST(WindowRestore, AHiddenWindowRunsTheWorkAtOnce) {
    QWidget window;
    window.setWindowState(Qt::WindowMaximized);
    WindowRestore restore(&window);
    int runs = 0;
    restore.thenRun([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(window.windowState() & kNotNormal, Qt::WindowNoState);
}

TEST(WindowRestore, OnlyWaylandPlacesWindowsItself) {
    EXPECT_EQ(platformPlacesWindows(), QGuiApplication::platformName() == QLatin1String("wayland"));
}

} // namespace
