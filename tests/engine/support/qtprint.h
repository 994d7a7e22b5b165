/*
 * Lets googletest print QString values in quotes and QStringList values in braces, with "; "
 * between the entries.
 */
#ifndef QTPRINT_H
#define QTPRINT_H

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join("; ").toStdString() << '}';
}

#endif
