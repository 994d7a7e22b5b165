#include "game/data/settingsstore.h"

#include "game/data/settings.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <cstdio>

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

void reportOnce(const QString &path, const char *what)
{
    static QSet<QString> reported;
    if (reported.contains(path))
        return;
    reported.insert(path);
    std::fprintf(stderr, "Brimvale: %s %s\n", QFile::encodeName(path).constData(), what);
    std::fflush(stderr);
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
    if (use == Write && inTheWay(lock)) {
        reportOnce(lock, "is not a regular file: the settings store's lock can never be taken, "
                         "so no settings or scores are kept");
        return;
    }
    m_settings.reset(new QSettings(storeOrganization(), QLatin1String(settingsApplication)));
    // The toolkit parses the file's sections lazily, and a look-up by key can then miss a
    // section that a sub-section (say [Arcade\notes]) stands before; listing the groups
    // parses them all.
    m_settings->childGroups();
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::commit()
{
    if (!m_settings)
        return false;
    m_settings->sync();
    if (m_settings->status() != QSettings::AccessError)
        return true;
    // Without a word the player would find the unlocked puzzles and the settings gone at the
    // next start.
    reportOnce(m_settings->fileName(), "can't be written: the settings and scores of this game "
                                       "are not kept");
    return false;
}
