#ifndef SETTINGS_H
#define SETTINGS_H

#include <QString>
#include <QVector>

class QSettings;

// The player's options, kept as text values in the per-user settings store. They are read
// once when the game module starts and written back together when it ends; only maxPuzzle is
// also written the moment it rises, so a newly opened puzzle survives a crash.

extern float musicVolume;       // 0 to 1
extern float soundVolume;       // 0 to 1
extern bool isFullscreen;
extern int screenMode;          // 1 to 3: 640 x 480, 800 x 600, 1024 x 768
extern int maxPuzzle;           // highest playable puzzle, 0 to 19
extern QVector<int> modeThemes; // per mode (Arcade, Race, Puzzle): -1 random, 0 to 3 fixed
extern QString lastName;        // the name last entered for a score
extern int arcadeHelp;          // 1: the mode's help pages come before each game
extern int raceHelp;
extern int puzzleHelp;
extern bool useMouse;

extern const char *const settingsOrganization;  // "Quandrix"
extern const char *const settingsApplication;   // "Brimvale"

// Reads every key into its global and then the score tables. False when a value does not
// parse or is out of range; the keys after it are not read.
bool loadSettings();
// The values a damaged store falls back to (every key but "lastname").
void setDefaultSettings();
// Both false when the store did not take the values.
bool saveSettings();
bool saveMaxPuzzle();

// A text value of the store. Settings files are edited by hand at times, and a bare comma
// makes the store read a list: such a value is taken whole, as it was typed.
QString storedText(const QSettings &store, const QString &key, const QString &fallback = QString());

#endif
