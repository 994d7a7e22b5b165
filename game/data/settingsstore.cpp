#include "game/data/settingsstore.h"

#include "game/data/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString storeOrganization()
{
    return QString::fromLatin1(settingsOrganization);
}

// The folder the toolkit keeps stores of a scope in, paths set by QSettings::setPath
// included. The toolkit tells it only through a store's file name, so a store nobody uses
// is asked.
QString storeFolder(QSettings::Scope scope)
{
    const QSettings probe(QSettings::NativeFormat, scope, QStringLiteral("Brimvale folder probe"),
                          QStringLiteral("probe"));
    return QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
}

// Every file the toolkit reads for the game's store: the application's own and the
// organisation's, per user and system-wide. The first one is the one written.
QStringList storeFiles()
{
    QStringList files;
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        const QString folder = storeFolder(scope);
        files << folder + QLatin1Char('/') + storeOrganization() + QLatin1Char('/')
                     + QLatin1String(settingsApplication) + QStringLiteral(".conf")
              << folder + QLatin1Char('/') + storeOrganization() + QStringLiteral(".conf");
    }
    return files;
}

// A name that is there, or a link pointing nowhere, and is not a regular file.
bool inTheWay(const QString &path)
{
    const QFileInfo info(path);
    return (info.exists() || info.isSymLink()) && !info.isFile();
}

// Why what stands where the store's lock file goes can never serve as one, or null when it
// can (nothing there, or a lock left by an earlier write). The toolkit would wait on a link
// or a second name of another file, or remove and write through it.
const char *lockObstacle(const QString &path)
{
    struct stat st = {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return nullptr;
    if (inTheWay(path))
        return "is not a regular file: the settings store's lock can never be taken, so no "
               "settings or scores are kept";
    if (S_ISLNK(st.st_mode) || st.st_nlink > 1)
        return "is a link or has a second name: the settings store's lock is never taken "
               "through it, so no settings or scores are kept";
    return nullptr;
}

void reportOnce(const QString &path, const char *what)
{
    static QSet<QString> reported;
    if (reported.contains(path))
        return;
    reported.insert(path);
    std::fprintf(stderr, "Brimvale: %s %s\n", QFile::encodeName(path).constData(), what);
    std::fflush(stderr);
}

// The longest line a store file may hold: a key with its value, as the toolkit joins them (a
// backslash takes the next character along, a line break within quotes does not end the
// line). The game writes no line of even 200 bytes: a name of at most 24 characters, each at
// most six bytes when escaped, with its key, and settings and score rows of a few digits. The
// toolkit reads a value nested in itself by recursion, one level for at least eight bytes, and
// runs out of stack somewhere past 20,000 levels: 16 KiB is far beyond anything the game
// writes, and a line of it holds no more than about 2,000.
constexpr qint64 longestStoreLine = 16 * 1024;

// Whether a store file holds a line longer than the game could have written, split into lines
// as the toolkit splits it. A file that cannot be read holds nothing for the toolkit either.
bool holdsOverlongLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    enum { LineStart, InLine, Escaped, Comment } state = LineStart;
    bool quoted = false;
    char pairedBreak = 0; // after a backslash took "\r" or "\n": the other half of the pair
    qint64 length = 0;
    char buffer[8192];
    for (qint64 n; (n = file.read(buffer, sizeof buffer)) > 0;) {
        for (qint64 i = 0; i < n; ++i) {
            const char c = buffer[i];
            const bool lineBreak = c == '\n' || c == '\r';
            if (pairedBreak) {
                const bool pair = c == pairedBreak;
                pairedBreak = 0;
                if (pair) {
                    ++length;
                    continue;
                }
            }
            switch (state) {
            case Comment:
                if (lineBreak)
                    state = LineStart;
                continue;
            case Escaped:
                state = InLine;
                if (lineBreak)
                    pairedBreak = c == '\n' ? '\r' : '\n';
                break;
            case LineStart:
                if (lineBreak)
                    continue;
                state = InLine;
                Q_FALLTHROUGH();
            case InLine:
                if (c == '\\') {
                    state = Escaped;
                } else if (c == '"') {
                    quoted = !quoted;
                } else if ((lineBreak || c == ';') && !quoted) {
                    // What follows a semicolon is a comment to the end of the line.
                    state = lineBreak ? LineStart : Comment;
                    length = 0;
                    continue;
                }
                break;
            }
            if (++length > longestStoreLine)
                return true;
        }
    }
    return false;
}

// The toolkit parses the file's sections lazily, and a look-up by key can then miss a
// section that a sub-section (say [Arcade\notes]) stands before; listing the groups parses
// them all. A value it cannot parse (a hand-edited "@Variant(...)" with an absurd length)
// makes it throw from there: the store is then damaged.
bool parses(QSettings &store)
{
    try {
        store.childGroups();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

std::unique_ptr<QSettings> openParsed(const QStringList &files)
{
    // A line longer than the game writes is no store of the game's, and might not even
    // survive the toolkit's parse.
    for (const QString &file : files) {
        if (holdsOverlongLine(file))
            return nullptr;
    }
    try {
        std::unique_ptr<QSettings> store(
            new QSettings(storeOrganization(), QLatin1String(settingsApplication)));
        if (parses(*store))
            return store;
    } catch (const std::exception &) {
    }
    return nullptr;
}

// Which of the files the toolkit read could not be parsed.
QString damagedOne(const QStringList &files)
{
    for (const QString &file : files) {
        if (!QFileInfo(file).isFile())
            continue;
        if (holdsOverlongLine(file))
            return file;
        try {
            QSettings one(file, QSettings::IniFormat);
            if (!parses(one))
                return file;
        } catch (const std::exception &) {
            return file;
        }
    }
    return files.first();
}

QString damagedFile;

// The lock on the store's folder, held by one write at a time in this process.
int folderLock = -1;
int folderLockUsers = 0;

void takeFolderLock(const QString &storeFile)
{
    if (folderLockUsers++ > 0)
        return;
    const QString folderName = QFileInfo(storeFile).absolutePath();
    // The write makes the folder anyway; made first, it is there to lock for the first write
    // of two games that never wrote before. A file system without locks leaves the writes as
    // they were.
    QDir().mkpath(folderName);
    const QByteArray folder = QFile::encodeName(folderName);
    folderLock = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock >= 0 && flock(folderLock, LOCK_EX) != 0) {
        close(folderLock);
        folderLock = -1;
    }
}

void releaseFolderLock()
{
    if (--folderLockUsers > 0)
        return;
    if (folderLock >= 0)
        close(folderLock);
    folderLock = -1;
}

qint64 modifiedMs(const struct stat &st)
{
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

// The toolkit takes a store file of the size and modification time (to the millisecond) it
// last saw for the file it last saw, and reads it again only otherwise. A game that wrote the
// store in the same millisecond just before this write, to the same size (a full score table
// one row on), would take this file for its own at its next write, even under the lock, and
// write this one's rows away. So every write leaves the file a time after the one of the file
// it replaced.
void keepTimeAfter(const QByteArray &file, const struct stat &before)
{
    struct stat after = {};
    if (stat(file.constData(), &after) != 0 || modifiedMs(after) > modifiedMs(before))
        return;
    if (after.st_ino == before.st_ino && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
        return; // not written
    const qint64 ms = modifiedMs(before) + 1;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    utimensat(AT_FDCWD, file.constData(), times, 0);
}

} // namespace

SettingsStore::SettingsStore(Use use)
{
    const QStringList files = storeFiles();
    for (const QString &file : files) {
        if (inTheWay(file)) {
            reportOnce(file, "is not a regular file: the game plays with its default settings "
                             "and keeps no settings or scores");
            return;
        }
    }
    const QString lock = files.first() + QStringLiteral(".lock");
    if (use != Read) {
        takeFolderLock(files.first());
        m_holdsFolderLock = true;
        // Looked at under the folder's lock: another game's write makes and removes the
        // toolkit's lock file while it holds the folder, and a look in between would take the
        // file that goes away under it for something else in the way.
        if (const char *why = lockObstacle(lock)) {
            reportOnce(lock, why);
            return;
        }
    }
    m_settings = openParsed(files);
    if (m_settings) {
        damagedFile.clear(); // mended by hand meanwhile, if it ever was damaged
        return;
    }
    const QString file = damagedOne(files);
    // Only the game's own file is the game's to empty; the maker's and the system's stay.
    if (use == Replace && file == files.first() && QFile::resize(file, 0)) {
        damagedFile.clear();
        m_settings = openParsed(files);
        if (m_settings)
            return;
    }
    damagedFile = file;
    reportOnce(file, "is damaged (it cannot be read): the game plays with its default settings "
                     "and leaves the file as it is until a setting is saved");
}

SettingsStore::~SettingsStore()
{
    // The values are handed to the file (or dropped) before the lock goes.
    m_settings.reset();
    if (m_holdsFolderLock)
        releaseFolderLock();
}

bool SettingsStore::damaged()
{
    return !damagedFile.isEmpty();
}

bool SettingsStore::commit()
{
    if (!m_settings)
        return false;
    const QByteArray file = QFile::encodeName(m_settings->fileName());
    struct stat before = {};
    const bool existed = stat(file.constData(), &before) == 0;
    m_settings->sync();
    if (m_settings->status() != QSettings::AccessError) {
        if (existed)
            keepTimeAfter(file, before);
        return true;
    }
    // Without a word the player would find the unlocked puzzles and the settings gone at the
    // next start.
    reportOnce(m_settings->fileName(), "can't be written: the settings and scores of this game "
                                       "are not kept");
    return false;
}
