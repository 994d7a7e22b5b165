#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include <QSettings>

#include <memory>

// The per-user settings store, opened for one read or one write. The toolkit hangs on a
// FIFO standing where a store file goes, and waits for ever on a lock it can never take
// (a folder where its lock file goes), so the files are looked at before the toolkit opens
// them: when one is not a regular file the store is left alone, the game plays with its
// defaults and keeps nothing, and standard error says so once.
class SettingsStore
{
public:
    enum Use { Read, Write };

    explicit SettingsStore(Use use);
    ~SettingsStore();

    // Null when the store must be left alone.
    QSettings *settings() const { return m_settings.get(); }
    // After a write: hands the values to the file; false when the file did not take them
    // (its folder not writable or full, a file where its folder should be, the store left alone);
    // a file that did not take them is named on standard error once.
    bool commit();

private:
    std::unique_ptr<QSettings> m_settings;
};

#endif
