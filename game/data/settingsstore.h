#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include <QSettings>

#include <memory>

// The per-user settings store, opened for one read or one write. The toolkit hangs on a
// FIFO standing where a store file goes, and waits on a lock it can never take (a folder, a
// link or another file's second name where its lock file goes), so the files are looked at
// before the toolkit opens them: when one is not a regular file the store is left alone, the
// game plays with its defaults and keeps nothing, and standard error says so once.
//
// A store file the toolkit cannot parse (it throws from its parse, at every start), or one
// holding a line far longer than any the game writes (a value nested deep enough would take
// the toolkit's parse down with the whole program), is damaged: the game plays with its
// defaults and says so once, and the file is left as it is until the player keeps something
// new (a changed setting, an unlocked puzzle, a score): such a write, a Replace, empties the
// damaged file first.
//
// A write holds the store folder's lock from the moment the file is read to the moment it
// is written, so that two games sharing the store never write over what the other wrote
// in between.
class SettingsStore
{
public:
    enum Use { Read, Write, Replace };

    explicit SettingsStore(Use use);
    ~SettingsStore();

    // Null when the store must be left alone.
    QSettings *settings() const { return m_settings.get(); }
    // After a write: hands the values to the file; false when the file did not take them
    // (its folder not writable or full, a file where its folder should be, the store left alone);
    // a file that did not take them is named on standard error once.
    bool commit();

    // Whether a store file was found damaged and is still left as it is.
    static bool damaged();

private:
    std::unique_ptr<QSettings> m_settings;
    bool m_holdsFolderLock = false;
};

#endif
