#ifndef BRIMVALE_TESTS_SCRATCHSETTINGS_H
#define BRIMVALE_TESTS_SCRATCHSETTINGS_H

#include <QSettings>
#include <QString>

// Points the settings store at a folder of the test's own, so that the player's real
// configuration is never read or written.
inline void keepSettingsIn(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

#endif
