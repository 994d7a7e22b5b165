/*
 * Keeps one borrowed pointer to the current table and answers name lookups from it; whoever sets a
 * table must keep it alive until another, or null, replaces it.
 */
#include "engine/graphics/garchive.h"

namespace {
const GArchiveTable *&tableSlot()
{
    static const GArchiveTable *table = nullptr;
    return table;
}
}

void setArchiveTable(const GArchiveTable *table)
{
    tableSlot() = table;
}

const GArchiveTable *archiveTable()
{
    return tableSlot();
}

bool findInArchive(const QString &fileName, QByteArray *data)
{
    const GArchiveTable *table = tableSlot();
    if (!table)
        return false;
    GArchiveTable::const_iterator it = table->constFind(fileName);
    if (it == table->constEnd())
        return false;
    // A null data asks only whether the name exists.
    if (data)
        *data = it->data;
    return true;
}
