// Program entry: prepares the process, reads the command line, finds the data, then shows
// the main window until it closes.
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/ProcessSetup.h"
#include "app/QtChineseTexts.h"
#include "main/params_Unit.h"
#include "platform/dialogs/GuardedApplication.h"
#include "platform/dialogs/QtMessageBoxes.h"
#include "platform/view/HtmlView.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    const bool display = processsetup::hasDisplay();
    if (!display) {
        // Enough to answer --help and --version; no window is shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    processsetup::allowWebEngineAsRoot();
    const QString programDir = processsetup::programDirectory();
    processsetup::useProgramFonts(programDir);
    HtmlView::registerSchemes();

    // Every window, and the guard behind the handlers, tells the user through Qt's boxes.
    QtMessageBoxes boxes;
    GuardedApplication app(argc, argv, boxes);
    if (!installQtChineseTexts(app)) {
        std::fprintf(stderr, "2010Parvex: Qt's Chinese texts are not installed "
                             "(qt6-translations-l10n); its dialogs stay in English.\n");
    }
    QApplication::setApplicationName(QStringLiteral("2010Parvex"));
    QApplication::setApplicationVersion(QStringLiteral(PARVEX_VERSION));
    const CommandLine commandLine = readCommandLine(app);
    if (!display) {
        std::fprintf(stderr, "2010Parvex: no display to show the window on "
                             "(DISPLAY and WAYLAND_DISPLAY are not set).\n");
        return 1;
    }

    // The search index of the data file is made at start, off the window's thread.
    MainWindowOptions options;
    options.searchIndex = true;
    Tfrm_ts frm_ts(datafolder::choose(commandLine.dataDir, programDir), boxes, options);
    frm_ts.show();
    QTimer::singleShot(0, &frm_ts, [&frm_ts] { frm_ts.restoreListOfLastRun(); });
    return QApplication::exec();
}
