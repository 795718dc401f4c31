// Test entry: one QApplication for the whole binary, made after the view's URL scheme
// is registered, with Qt's Chinese texts installed as in the program, so that suites can
// use real widgets and web views headless. The user's settings (the page setup of
// printing), the lists kept for a crash and the shop's kept prices go to a folder of the
// run's own, never to those of whoever runs the tests.
#include "app/ProcessSetup.h"
#include "app/QtChineseTexts.h"
#include "platform/dialogs/GuardedApplication.h"
#include "platform/view/HtmlView.h"
#include "tests/support/MessageRecorder.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    processsetup::prepareHeadless();
    HtmlView::registerSchemes();
    GuardedApplication app(argc, argv, testMessageBoxes());
    installQtChineseTexts(app); // as the program does, before any window
    const QTemporaryDir settingsHome;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    // So are the lists kept for a crash, and the shop's prices.
    qputenv("XDG_STATE_HOME", settingsHome.filePath(QStringLiteral("state")).toUtf8());
    qputenv("XDG_DATA_HOME", settingsHome.filePath(QStringLiteral("data")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
