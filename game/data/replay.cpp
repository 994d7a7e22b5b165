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

// Opens `name` for a new recording: only a regular file known by this name alone is emptied,
// so that nothing but this one file can change. -1 with the reason when it is not to be
// written.
int openForRecording(const QByteArray &name, QString &reason)
{
    struct stat st = {};
    const int fd = openRegularFile(name, O_WRONLY | O_CREAT, st, reason);
    if (fd < 0)
        return -1;
    if (!ownFile(st))
        reason = QStringLiteral("it has other names too");
    else if (ftruncate(fd, 0) != 0)
        reason = QString::fromLocal8Bit(strerror(errno));
    else
        return fd;
    close(fd);
    return -1;
}

} // namespace

bool isOwnReplayFile(const QString &fileName)
{
    struct stat st = {};
    return lstat(QFile::encodeName(fileName).constData(), &st) == 0 && ownFile(st);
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
    QString reason;
    const int fd = openForRecording(QFile::encodeName(fileName), reason);
    if (fd >= 0) {
        replayFile = gzdopen(fd, "wb9");
        if (!replayFile) {
            close(fd);
            reason = QStringLiteral("out of memory");
        }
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
