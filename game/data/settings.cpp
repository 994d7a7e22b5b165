#include "game/data/settings.h"

#include "game/data/scoretable.h"
#include "game/data/settingsstore.h"

#include <QPair>
#include <QSettings>
#include <QStringList>

float musicVolume = 1.0f;
float soundVolume = 1.0f;
bool isFullscreen = false;
int screenMode = 0;
int maxPuzzle = 0;
QVector<int> modeThemes(3, 0);
QString lastName;
int arcadeHelp = 0;
int raceHelp = 0;
int puzzleHelp = 0;
bool useMouse = false;

const char *const settingsOrganization = "Quandrix";
const char *const settingsApplication = "Brimvale";

QString storedText(const QSettings &store, const QString &key, const QString &fallback)
{
    const QVariant value = store.value(key);
    if (!value.isValid())
        return fallback;
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

namespace {

bool readVolume(const QSettings &store, const char *key, float &target)
{
    bool ok = false;
    const float v = storedText(store, QLatin1String(key), QStringLiteral("0.5")).toFloat(&ok);
    target = v;
    // Written so that "nan" is refused as well.
    return ok && v >= 0.0f && v <= 1.0f;
}

bool readInt(const QSettings &store, const char *key, const char *fallback, int low, int high,
             int &target)
{
    bool ok = false;
    const int v = storedText(store, QLatin1String(key), QLatin1String(fallback)).toInt(&ok, 10);
    target = v;
    return ok && v >= low && v <= high;
}

bool readFlag(const QSettings &store, const char *key, const char *fallback, bool &target)
{
    bool ok = false;
    const int v = storedText(store, QLatin1String(key), QLatin1String(fallback)).toInt(&ok, 10);
    target = v != 0;
    return ok;
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

bool readAll(const QSettings &store)
{
    return readVolume(store, "music", musicVolume)
        && readVolume(store, "sound", soundVolume)
        && readFlag(store, "fullscreen", "1", isFullscreen)
        && readInt(store, "fullscreenmode", "1", 1, 3, screenMode)
        && readInt(store, "maxpuzzle", "0", 0, 19, maxPuzzle)
        && readInt(store, "arcadetheme", "0", -1, 3, modeThemes[0])
        && readInt(store, "racetheme", "3", -1, 3, modeThemes[1])
        && readInt(store, "puzzletheme", "1", -1, 3, modeThemes[2])
        && ((lastName = storedText(store, QStringLiteral("lastname"))), true)
        && readInt(store, "arcadehelp", "1", 0, 1, arcadeHelp)
        && readInt(store, "racehelp", "1", 0, 1, raceHelp)
        && readInt(store, "puzzlehelp", "1", 0, 1, puzzleHelp)
        && readFlag(store, "usemouse", "0", useMouse);
}

} // namespace

bool loadSettings()
{
    if (modeThemes.size() != 3)
        modeThemes.resize(3);
    bool ok;
    {
        // A store that must be left alone reads as a damaged one: the hard defaults.
        const SettingsStore store(SettingsStore::Read);
        ok = store.settings() && readAll(*store.settings());
    }
    // A bad setting never costs the player the score tables.
    loadScores();
    return ok;
}

void setDefaultSettings()
{
    musicVolume = 0.5f;
    soundVolume = 0.5f;
    isFullscreen = false;
    screenMode = 1;
    maxPuzzle = 0;
    modeThemes = QVector<int>{0, 3, 1};
    arcadeHelp = 1;
    raceHelp = 1;
    puzzleHelp = 1;
    useMouse = false;
}

namespace {

// Every key with its text; a null text is a key the store must not hold.
QVector<QPair<QString, QString>> settingValues()
{
    if (modeThemes.size() != 3)
        modeThemes.resize(3);
    return {
        {QStringLiteral("music"), QString::number(musicVolume, 'g', 6)},
        {QStringLiteral("sound"), QString::number(soundVolume, 'g', 6)},
        {QStringLiteral("fullscreen"), flagText(isFullscreen)},
        {QStringLiteral("fullscreenmode"), QString::number(screenMode)},
        {QStringLiteral("maxpuzzle"), QString::number(maxPuzzle)},
        {QStringLiteral("arcadetheme"), QString::number(modeThemes[0])},
        {QStringLiteral("racetheme"), QString::number(modeThemes[1])},
        {QStringLiteral("puzzletheme"), QString::number(modeThemes[2])},
        // A null name stays unset rather than becoming an empty text.
        {QStringLiteral("lastname"), lastName},
        {QStringLiteral("arcadehelp"), QString::number(arcadeHelp)},
        {QStringLiteral("racehelp"), QString::number(raceHelp)},
        {QStringLiteral("puzzlehelp"), QString::number(puzzleHelp)},
        {QStringLiteral("usemouse"), flagText(useMouse)},
    };
}

} // namespace

bool saveSettings()
{
    const QVector<QPair<QString, QString>> values = settingValues();
    SettingsStore::Use use = SettingsStore::Write;
    if (SettingsStore::damaged()) {
        // The values the game played with over a damaged store are its defaults: they are
        // not written over the player's file. A setting the player changed is.
        static QVector<QPair<QString, QString>> playedWith;
        if (playedWith.isEmpty())
            playedWith = values;
        if (values == playedWith)
            return false;
        use = SettingsStore::Replace;
    }
    SettingsStore stored(use);
    if (!stored.settings())
        return false;
    QSettings &store = *stored.settings();
    for (const QPair<QString, QString> &value : values) {
        if (value.second.isNull())
            store.remove(value.first);
        else
            store.setValue(value.first, value.second);
    }
    return stored.commit();
}

bool saveMaxPuzzle()
{
    // A newly opened puzzle is the player's own: it takes the place of a damaged store.
    SettingsStore store(SettingsStore::Replace);
    if (!store.settings())
        return false;
    store.settings()->setValue(QStringLiteral("maxpuzzle"), QString::number(maxPuzzle));
    return store.commit();
}
