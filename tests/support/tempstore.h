#ifndef TEMPSTORE_H
#define TEMPSTORE_H

#include "tests/support/scratchsettings.h"
#include "game/data/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

// A settings store and working directory of the test's own: the user's real configuration
// is never read or written.
class TempStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        keepSettingsIn(dir.path());
        oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { QDir::setCurrent(oldCwd); }

    static void put(const QString &key, const QString &value)
    {
        QSettings s(QString::fromLatin1(settingsOrganization), QString::fromLatin1(settingsApplication));
        s.setValue(key, value);
    }
    static QVariant get(const QString &key)
    {
        QSettings s(QString::fromLatin1(settingsOrganization), QString::fromLatin1(settingsApplication));
        return s.value(key);
    }
    // The store as a file, for values that only hand edits produce.
    QString storeFile() const { return dir.path() + "/Quandrix/Brimvale.conf"; }

    QTemporaryDir dir;
    QString oldCwd;
};

#endif
