/*
 * Reads and writes the filter page's two switches as boolean keys of one settings group. Each call
 * opens its own QSettings object, which writes out its changes when it is destroyed as the call
 * returns.
 */
#include "main/BrowseSwitches.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace {

// The group "Browse" of the program's own settings file of the user, whatever names the
// application was given.
std::unique_ptr<QSettings> browseSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QStringLiteral("parvex"),
                                                QStringLiteral("2010Parvex"));
    // With the group open, the keys below are stored as "Browse/fitOnly" and "Browse/showCounts".
    settings->beginGroup(QStringLiteral("Browse"));
    return settings;
}

} // namespace

BrowseSwitches readBrowseSwitches() {
    const std::unique_ptr<QSettings> settings = browseSettings();
    // A missing key gives false, so both switches start off. The field `counted` is stored under
    // "showCounts".
    return {settings->value(QStringLiteral("fitOnly"), false).toBool(),
            settings->value(QStringLiteral("showCounts"), false).toBool()};
}

void writeBrowseSwitches(const BrowseSwitches& switches) {
    const std::unique_ptr<QSettings> settings = browseSettings();
    settings->setValue(QStringLiteral("fitOnly"), switches.fitOnly);
    settings->setValue(QStringLiteral("showCounts"), switches.counted);
}
