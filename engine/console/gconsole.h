#ifndef GCONSOLE_H
#define GCONSOLE_H

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

// The engine's message log and command interpreter. Objects register named commands bound to
// one of their slots; a command line is split into a name and arguments and the slot runs
// with them. Error lines start with three spaces. Every line printed also goes to standard
// output, so that a player who starts the game from a terminal, and a bug report, has them.
// There a line that ends in a blank waits for the text appended to it (the start-up check's
// "done" ends its line), the next line or the program's exit; every other line ends at once.
class GConsole : public QObject
{
    Q_OBJECT

public:
    enum { MaxLines = 1024, NameListCount = 256 };

    GConsole();
    ~GConsole() override;

    void print(const QString &line);
    void appendToLastLine(const QString &text);

    // slot is in SLOT() form ("1name()"); it may take a QStringList or nothing. Returns false
    // (and registers nothing) for an empty name, a null receiver or a slot the receiver lacks.
    bool registerCommand(const QString &name, QObject *receiver, const char *slot);
    void clearCommands();
    void clearOutput();

    // Parses and runs a line. False when the line holds no command or a quote is not closed.
    bool exec(const QString &line, bool echo = true);
    // Runs a parsed command; false when no live command of that name is registered.
    bool execute(const QString &name, const QStringList &arguments);

    const QStringList &output() const { return m_output; }
    const QStringList &names() const { return m_names; }
    const QStringList &nameList(int index) const { return m_nameLists.at(index); }
    bool hasCommand(const QString &name) const { return m_commands.contains(name); }

    // Splits a line the way exec() does. Returns false when the line holds no name or a quote
    // is not closed (unclosed is then true).
    static bool parse(const QString &line, QString *name, QStringList *arguments, bool *unclosed);

signals:
    void cmdsignal(QStringList arguments);

private:
    struct Command
    {
        QPointer<QObject> receiver;  // not owned; a deleted receiver is never called
        QByteArray slot;
    };

    QStringList m_names;
    QVector<QStringList> m_nameLists;
    QHash<QString, Command> m_commands;
    QStringList m_output;
};

extern GConsole *engineConsole;

#endif
