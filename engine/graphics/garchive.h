#ifndef GARCHIVE_H
#define GARCHIVE_H

#include <QByteArray>
#include <QHash>
#include <QString>

// Packed data the loaders fall back on when a name is neither a file nor a
// resource: each entry is registered under the file name it stands in for and
// holds that file's bytes, which the loader decodes as if read from disk.
struct GArchive
{
    QByteArray data;
};

typedef QHash<QString, GArchive> GArchiveTable;

// The table the loaders consult. The screen state owns its table and points
// the loaders at it for its lifetime; with no table set nothing is found.
void setArchiveTable(const GArchiveTable *table);
const GArchiveTable *archiveTable();

// Looks fileName up in the current table; true and the entry's bytes when found.
bool findInArchive(const QString &fileName, QByteArray *data);

#endif
