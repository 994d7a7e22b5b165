#include "game/data/replay.h"

#include "engine/console/gconsole.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

gzFile replayFile = nullptr;
const QByteArray replayHeader("Glimmerstrand Replay");
bool replayPlaying = false;
const char *const lastReplayName = "LastReplay.rep";

namespace {

void putInt(char *out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[i] = char((v >> (8 * i)) & 0xff);
}

quint32 getInt(const unsigned char *in)
{
    return quint32(in[0]) | quint32(in[1]) << 8 | quint32(in[2]) << 16 | quint32(in[3]) << 24;
}

// A regular file known by one name only: what a recording of ours leaves. Writing or moving
// anything else would reach beyond this one file.
bool ownFile(const struct stat &st)
{
    return S_ISREG(st.st_mode) && st.st_nlink == 1;
}

// Opens `name` itself, never through a link and never waiting on a FIFO or a device, and
// keeps it only when it is a regular file. -1 with the reason otherwise.
int openRegularFile(const QByteArray &name, int flags, struct stat &st, QString &reason)
{
    const int fd = open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP)
            reason = QStringLiteral("it is a symbolic link");
        else if (error == ENXIO)
            reason = QStringLiteral("it is not a regular file");
        else
            reason = QString::fromLocal8Bit(strerror(error));
        return -1;
    }
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    reason = QStringLiteral("it is not a regular file");
    close(fd);
    return -1;
}

// The file this game last recorded into, held open so that its device and inode number
// cannot pass to a new file while a score row may still ask whether "LastReplay.rep" is it.
int recordedFile = -1;
struct stat recorded = {};

void forgetRecording()
{
    if (recordedFile >= 0)
        close(recordedFile);
    recordedFile = -1;
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a new file under `name` for a recording. Another game started in the same folder may
// still be writing the file that stands there: only its name is taken, its file is never
// emptied, so each game goes on writing a file of its own. Only a regular file known by this
// name alone is replaced, so that nothing but this one name can change. -1 with the reason
// when it is not to be written.
int openForRecording(const QByteArray &name, QString &reason)
{
    // Another game may put its new file there between the removal and the making: it then
    // loses the name to this one, as it would have a moment later.
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat st = {};
        if (lstat(name.constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode))
                reason = QStringLiteral("it is a symbolic link");
            else if (S_ISDIR(st.st_mode))
                reason = QString::fromLocal8Bit(strerror(EISDIR));
            else if (!S_ISREG(st.st_mode))
                reason = QStringLiteral("it is not a regular file");
            else if (!ownFile(st))
                reason = QStringLiteral("it has other names too");
            else if (unlink(name.constData()) != 0 && errno != ENOENT)
                reason = QString::fromLocal8Bit(strerror(errno));
            if (!reason.isEmpty())
                return -1;
        }
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd < 0)
                reason = QString::fromLocal8Bit(strerror(errno));
            return fd;
        }
    }
    reason = QString::fromLocal8Bit(strerror(EEXIST));
    return -1;
}

} // namespace

bool isOwnRecording(const QString &fileName)
{
    struct stat st = {};
    return recordedFile >= 0 && lstat(QFile::encodeName(fileName).constData(), &st) == 0
           && ownFile(st) && sameFile(st, recorded);
}

bool replayWrite(const void *data, unsigned n)
{
    if (!replayFile)
        return false;
    if (n == 0)
        return true;
    return gzwrite(replayFile, data, n) == int(n);
}

bool replayRead(void *data, unsigned n)
{
    if (!replayFile)
        return false;
    if (n == 0)
        return true;
    return gzread(replayFile, data, n) == int(n);
}

void replayClose()
{
    if (replayFile)
        gzclose(replayFile);
    replayFile = nullptr;
}

void replayCreate(const QString &fileName, int mode, int theme, quint32 seed)
{
    replayClose();
    forgetRecording();
    QString reason;
    const int fd = openForRecording(QFile::encodeName(fileName), reason);
    if (fd >= 0) {
        // The copy keeps the file, and so its inode number, this game's until the next game.
        recordedFile = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (recordedFile < 0 || fstat(recordedFile, &recorded) != 0) {
            reason = QString::fromLocal8Bit(strerror(errno));
            forgetRecording();
        } else if (!(replayFile = gzdopen(fd, "wb9"))) {
            forgetRecording();
            reason = QStringLiteral("out of memory");
        }
        if (!replayFile)
            close(fd);
    }
    if (!replayFile) {
        // The game goes on all the same, as it does when the disk fills up.
        if (engineConsole)
            engineConsole->print(QStringLiteral("   can't record this game in %1: %2").arg(fileName, reason));
        return;
    }
    char head[replayHeadSize];
    memcpy(head, replayHeader.constData(), 20);
    head[20] = 0;
    putInt(head + 21, quint32(mode));
    putInt(head + 25, quint32(theme));
    putInt(head + 29, seed);
    replayWrite(head, sizeof head);
}

bool replayOpen(const QString &fileName, ReplayHead &head)
{
    replayClose();
    // A replay lives in the working directory under a plain name; anything with a
    // directory part, a link, or what is not a regular file (a FIFO would block a plain
    // open) is no replay of ours. The check is made on what was opened, not on the name.
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || info.fileName() != fileName)
        return false;
    struct stat st = {};
    QString reason;
    const int fd = openRegularFile(QFile::encodeName(fileName), O_RDONLY, st, reason);
    if (fd < 0)
        return false;
    if (!(replayFile = gzdopen(fd, "rb"))) {
        close(fd);
        return false;
    }

    unsigned char raw[replayHeadSize];
    const bool ok = replayRead(raw, sizeof raw) && raw[20] == 0
                    && memcmp(raw, replayHeader.constData(), 20) == 0;
    const qint32 mode = qint32(getInt(raw + 21));
    const qint32 theme = qint32(getInt(raw + 25));
    if (!ok || mode < 0 || mode > 2 || theme < 0 || theme >= themeCount) {
        replayClose();
        return false;
    }
    head.mode = mode;
    head.theme = theme;
    head.seed = getInt(raw + 29);
    return true;
}

void dropRepeatedCodes(QList<quint8> &codes)
{
    int kept = 0;
    for (int i = 0; i < codes.size(); ++i) {
        if (kept == 0 || codes.at(i) != codes.at(kept - 1))
            codes[kept++] = codes.at(i);
    }
    codes.erase(codes.begin() + kept, codes.end());
}

void writeStepRecord(const QList<quint8> &codes)
{
    unsigned char record[256];
    const int n = qMin(codes.size(), 255);
    record[0] = quint8(n);
    for (int i = 0; i < n; ++i)
        record[i + 1] = codes.at(i);
    replayWrite(record, unsigned(n) + 1);
}

bool readStepRecord(QList<quint8> &codes)
{
    unsigned char n = 0;
    if (!replayRead(&n, 1))
        return false;
    for (unsigned i = 0; i < n; ++i) {
        unsigned char code = 0;
        if (!replayRead(&code, 1))
            return false;
        codes.append(code);
    }
    return true;
}
