/*
 * Sets environment variables that Qt and its web engine read when the application starts, so main
 * calls these before making the application object; each one keeps a value the user already set,
 * except the sandbox switch in prepareHeadless, which is always set.
 */
#include "app/ProcessSetup.h"

#include <QFileInfo>

#include <unistd.h>

namespace processsetup {

QString programDirectory() {
    // canonicalFilePath resolves the link to the running binary, and section(..., 0, -2) drops the
    // file name: /opt/p/bin/parvex gives /opt/p/bin.
    return QFileInfo(QStringLiteral("/proc/self/exe"))
        .canonicalFilePath()
        .section(QLatin1Char('/'), 0, -2);
}

void useProgramFonts(const QString& programDir) {
    const QString conf = programDir + QStringLiteral("/fonts.conf");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") && QFileInfo::exists(conf)) {
        qputenv("FONTCONFIG_FILE", conf.toLocal8Bit());
    }
}

void allowWebEngineAsRoot() {
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

void prepareHeadless() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    }
    useProgramFonts(programDirectory());
}

// Any non-empty QT_QPA_PLATFORM counts, so a platform the user forces, offscreen included, also
// passes.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace processsetup
