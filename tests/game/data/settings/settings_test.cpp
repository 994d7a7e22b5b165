#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "tests/support/tempstore.h"

#include <QFile>

namespace {

using SettingsTest = TempStore;

TEST_F(SettingsTest, EmptyStoreReadsTheReadDefaultsAndWritesNothing)
{
    EXPECT_TRUE(loadSettings());
    EXPECT_FLOAT_EQ(musicVolume, 0.5f);
    EXPECT_FLOAT_EQ(soundVolume, 0.5f);
    EXPECT_TRUE(isFullscreen);
    EXPECT_EQ(screenMode, 1);
    EXPECT_EQ(maxPuzzle, 0);
    EXPECT_EQ(modeThemes, (QVector<int>{0, 3, 1}));
    EXPECT_TRUE(lastName.isNull());
    EXPECT_EQ(arcadeHelp, 1);
    EXPECT_EQ(raceHelp, 1);
    EXPECT_EQ(puzzleHelp, 1);
    EXPECT_FALSE(useMouse);
    EXPECT_FALSE(QFile::exists(storeFile()));
}

TEST_F(SettingsTest, RoundTripWritesEveryKeyAsText)
{
    musicVolume = 0.25f;
    soundVolume = 1.0f;
    isFullscreen = false;
    screenMode = 3;
    maxPuzzle = 19;
    modeThemes = {-1, 2, 0};
    lastName = QStringLiteral("Ada, the second");
    arcadeHelp = 0;
    raceHelp = 1;
    puzzleHelp = 0;
    useMouse = true;
    saveSettings();

    EXPECT_EQ(get("music").toString(), "0.25");
    EXPECT_EQ(get("sound").toString(), "1");
    EXPECT_EQ(get("fullscreen").toString(), "0");
    EXPECT_EQ(get("usemouse").toString(), "1");

    setDefaultSettings();
    lastName.clear();
    ASSERT_TRUE(loadSettings());
    EXPECT_FLOAT_EQ(musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(soundVolume, 1.0f);
    EXPECT_FALSE(isFullscreen);
    EXPECT_EQ(screenMode, 3);
    EXPECT_EQ(maxPuzzle, 19);
    EXPECT_EQ(modeThemes, (QVector<int>{-1, 2, 0}));
    EXPECT_EQ(lastName, "Ada, the second");
    EXPECT_EQ(arcadeHelp, 0);
    EXPECT_EQ(raceHelp, 1);
    EXPECT_EQ(puzzleHelp, 0);
    EXPECT_TRUE(useMouse);
}

struct StoredCase
{
    const char *key;
    const char *text;
    bool accepted;
};

class StoredValueTest : public TempStore, public ::testing::WithParamInterface<StoredCase>
{
};

TEST_P(StoredValueTest, ValueIsAcceptedOrRefused)
{
    put(GetParam().key, GetParam().text);
    EXPECT_EQ(loadSettings(), GetParam().accepted) << GetParam().key << "=" << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Values, StoredValueTest, ::testing::Values(
    StoredCase{"music", "1.0", true}, StoredCase{"music", "0", true},
    StoredCase{"music", "1.01", false}, StoredCase{"music", "-0.1", false},
    StoredCase{"music", "loud", false}, StoredCase{"music", "nan", false},
    StoredCase{"sound", "inf", false}, StoredCase{"sound", "", false},
    StoredCase{"fullscreen", "7", true}, StoredCase{"fullscreen", "yes", false},
    StoredCase{"fullscreenmode", "3", true}, StoredCase{"fullscreenmode", "4", false},
    StoredCase{"fullscreenmode", "0", false}, StoredCase{"fullscreenmode", "2.0", false},
    StoredCase{"maxpuzzle", "19", true}, StoredCase{"maxpuzzle", "20", false},
    StoredCase{"maxpuzzle", "-1", false}, StoredCase{"maxpuzzle", "99999999999", false},
    StoredCase{"arcadetheme", "-1", true}, StoredCase{"arcadetheme", "-2", false},
    StoredCase{"racetheme", "4", false}, StoredCase{"puzzletheme", "0x1", false},
    StoredCase{"lastname", "", true}, StoredCase{"arcadehelp", "2", false},
    StoredCase{"racehelp", "0", true}, StoredCase{"puzzlehelp", "one", false},
    StoredCase{"usemouse", "mouse", false}, StoredCase{"usemouse", "3", true}));

TEST_F(SettingsTest, BadValueStopsTheReadButNotTheScoreTables)
{
    put("lastname", "Bob");
    put("racetheme", "-2");
    {
        QSettings s(QString::fromLatin1(settingsOrganization), QString::fromLatin1(settingsApplication));
        s.setValue("Arcade/score 1/name", "Cleo");
        s.setValue("Arcade/score 1/score", "500");
    }
    lastName.clear();
    EXPECT_FALSE(loadSettings());
    // lastname comes after racetheme, so it was not read.
    EXPECT_TRUE(lastName.isNull());
    EXPECT_EQ(arcadeScores[0].name, "Cleo");
    EXPECT_EQ(arcadeScores[0].score, 500);
}

TEST_F(SettingsTest, DefaultsAfterABadReadReplaceTheBadValueAndKeepTheName)
{
    put("lastname", "Bob");
    put("usemouse", "mouse");
    ASSERT_FALSE(loadSettings());
    EXPECT_EQ(lastName, "Bob");
    setDefaultSettings();
    saveSettings();
    EXPECT_EQ(get("usemouse").toString(), "0");
    EXPECT_EQ(get("fullscreen").toString(), "0");
    EXPECT_EQ(get("lastname").toString(), "Bob");
    EXPECT_TRUE(loadSettings());
    EXPECT_FALSE(isFullscreen);
}

TEST_F(SettingsTest, FullscreenSevenIsWrittenBackAsOne)
{
    put("fullscreen", "7");
    ASSERT_TRUE(loadSettings());
    saveSettings();
    EXPECT_EQ(get("fullscreen").toString(), "1");
}

TEST_F(SettingsTest, HandEditedListValueIsTakenWhole)
{
    QDir().mkpath(dir.path() + "/Quandrix");
    QFile f(storeFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[General]\nlastname=Bob, Jr\nmusic=0.75\n");
    f.close();
    ASSERT_TRUE(loadSettings());
    EXPECT_EQ(lastName, "Bob, Jr");
    EXPECT_FLOAT_EQ(musicVolume, 0.75f);
}

TEST_F(SettingsTest, MaxPuzzleIsWrittenAlone)
{
    maxPuzzle = 5;
    musicVolume = 0.1f;
    saveMaxPuzzle();
    EXPECT_EQ(get("maxpuzzle").toString(), "5");
    EXPECT_FALSE(get("music").isValid());
}

} // namespace
