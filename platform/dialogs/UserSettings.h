#pragma once

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QVariant>

// The program's own settings file of the user (~/.config/parvex/2010Parvex.conf), whatever
// names the application was given.
namespace usersettings {

using Values = QList<QPair<QString, QVariant>>;

// The value of `key` in `group`, or `otherwise`.
inline QVariant read(const QString& group, const QString& key, const QVariant& otherwise = {}) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parvex"),
                       QStringLiteral("2010Parvex"));
    return settings.value(group + QLatin1Char('/') + key, otherwise);
}

// Writes `values` in their order into `group`; the settings file's name when it could not
// be written, else empty.
inline QString write(const QString& group, const Values& values) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("parvex"),
                       QStringLiteral("2010Parvex"));
    settings.beginGroup(group);
    for (const auto& [key, value] : values) {
        settings.setValue(key, value);
    }
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError ? QString() : settings.fileName();
}

} // namespace usersettings
