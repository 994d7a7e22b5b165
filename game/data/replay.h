#ifndef BRIMVALE_REPLAY_H
#define BRIMVALE_REPLAY_H

// The replay file: a gzip stream holding a 21-byte header text, the mode, the theme and
// the board's seed (4 bytes each, little-endian), then one record per 10 ms step: a count
// byte n and n input codes. Replay files can come from anywhere, so every read is
// checked and a bad file is refused rather than trusted.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// zlib's gzFile is a pointer to this; zlib itself stays inside replay.cpp.
struct gzFile_s;

extern gzFile_s *replayFile;     // the open replay file, null when none is open
extern const QByteArray replayHeader; // "Glimmerstrand Replay"
extern bool replayPlaying;       // a replay is played back rather than a game recorded

// The game in progress or just finished, in the working directory.
extern const char *const lastReplayName; // "LastReplay.rep"

constexpr int themeCount = 4;
constexpr int replayHeadSize = 33; // header 21, mode, theme, seed

// False without an open file; true for n = 0; otherwise whether all n bytes went through.
bool replayWrite(const void *data, unsigned n);
bool replayRead(void *data, unsigned n);
void replayClose();

// Makes a new file under `fileName` and opens it for writing (level 9), and writes the whole
// head. The file that stood there loses only its name: another game still writing it goes
// on in a file of its own. Only a regular file of that very name is replaced: a link, a
// second name of another file, a FIFO, a device or a directory there leaves replayFile null
// and a console line, as does a file that cannot be created.
void replayCreate(const QString &fileName, int mode, int theme, quint32 seed);

// Whether `fileName` still is the very file this game last recorded into (the same device
// and inode), known by that name alone. Whatever else stands there, another game's new
// recording above all, was not written by this game.
bool isOwnRecording(const QString &fileName);

struct ReplayHead
{
    int mode = 0;
    int theme = 0;
    quint32 seed = 0;
};

// Opens a replay for reading and checks its head: the header with its zero byte, a mode
// of 0 to 2 and a theme of 0 to 3. On success the file stays open at the first record;
// on failure nothing is open. Only plain names in the working directory are taken, and
// only regular files, never through a link, so a name can never lead elsewhere or block on a
// device.
bool replayOpen(const QString &fileName, ReplayHead &head);

// Keeps one code of every run of equal consecutive codes.
void dropRepeatedCodes(QList<quint8> &codes);

// Writes one step record: the count byte, then the codes (at most 255 are written).
void writeStepRecord(const QList<quint8> &codes);

// Reads one step record and appends its codes to `codes`; false when no complete record
// is left or no file is open. A record cut short leaves the codes read so far.
bool readStepRecord(QList<quint8> &codes);

#endif
