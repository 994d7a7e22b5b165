#ifndef SCORETABLE_H
#define SCORETABLE_H

#include <QString>
#include <QVector>

// One row of a score table; a null name marks an empty row.
struct ScoreEntry
{
    QString name;
    int time = 0;     // game time in milliseconds
    int score = 0;
    int balls = 0;    // balls exploded
    int level = 0;
};

enum { ScoreTableSize = 10 };

// The ten best Arcade and Race results, place 1 first. Filled rows always come first.
extern QVector<ScoreEntry> arcadeScores;
extern QVector<ScoreEntry> raceScores;

// A store that must be left alone reads as two empty tables.
void loadScores();
// False when the store did not take the tables.
bool saveScores();

// The row 0 to 9 a result would take in the mode's table, or -1 when it earns none (a score
// of 0, a table it does not beat, the puzzle mode). Ties keep the older entry above.
int scorePosition(int mode, int level, int score, int time);

enum { ScoreNotSaved = -2 };

// Inserts a result into the mode's table (0 Arcade, any other Race) and saves both tables.
// Both are read again from the store first, under its lock, so that a score another game
// entered meanwhile stays: the row returned is the one the store holds. Returns the row it
// took, -1 when it took none and nothing changed, ScoreNotSaved when the store did not take
// the tables, or when what stands at the new row's replay name can be neither moved nor
// removed (the row would show that game): then the tables are left as they were.
int insertScore(int mode, const QString &name, int level, int score, int time, int balls);

// "Arcade Replay - 0.rep" ... "Race Replay - 9.rep": the replay kept with a table row.
QString replayFileName(int mode, int row);

// After an entry went into row `row` of the mode's table: drops the replay that fell out of
// the table, moves the replays of the rows below down by one and makes "LastReplay.rep" the
// replay of row `row` while it still is the file this game recorded (another game started in
// the same folder since has put a file of its own there). Missing files, and names that
// cannot be freed or moved to, leave their rows without a replay; no row is ever left holding
// the replay of another entry or another game.
void moveReplayIntoTable(int mode, int row);

// insertScore, then moveReplayIntoTable for the row taken, both under one hold of the store's
// lock: what a player's new score goes through, so that two games in one folder entering
// scores at once never leave a row with the other's replay, nor the rows below shifted twice.
// (A test hands in a mover of its own that looks at the store's lock first; none moves nothing.)
int enterScore(int mode, const QString &name, int level, int score, int time, int balls,
               void (*moveReplays)(int mode, int row) = moveReplayIntoTable);

#endif
