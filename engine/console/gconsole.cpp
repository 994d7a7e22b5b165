#include "engine/console/gconsole.h"

#include <QMetaMethod>
#include <QMetaObject>

#include <cstdio>
#include <cstdlib>

GConsole *engineConsole = nullptr;

namespace {

bool echoLineOpen = false;

void endEchoedLine()
{
    if (!echoLineOpen)
        return;
    echoLineOpen = false;
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void writeEcho(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void echoConsoleLine(const QString &line)
{
    static const bool endsAtExit = std::atexit(endEchoedLine) == 0;
    Q_UNUSED(endsAtExit);
    endEchoedLine();
    writeEcho(line);
    // A line that ends in a blank waits for its end ("Checking OpenGL support... " for its
    // "done"); every other line ends at once, before anything else can write behind it.
    if (line.endsWith(QLatin1Char(' ')))
        echoLineOpen = true;
    else
        std::fputc('\n', stdout);
    // Flushed at once: a program that then crashes or is killed has still said it.
    std::fflush(stdout);
}

void echoConsoleText(const QString &text)
{
    if (!echoLineOpen)
        return;
    writeEcho(text);
    endEchoedLine();
}

} // namespace

GConsole::GConsole()
    : m_nameLists(NameListCount)
{
    engineConsole = this;
}

GConsole::~GConsole()
{
    if (engineConsole == this)
        engineConsole = nullptr;
}

void GConsole::print(const QString &line)
{
    if (m_output.size() >= MaxLines)
        m_output.removeFirst();
    m_output.append(line);
    echoConsoleLine(line);
}

void GConsole::appendToLastLine(const QString &text)
{
    if (!m_output.isEmpty()) {
        m_output.last().append(text);
        echoConsoleText(text);
    }
}

bool GConsole::registerCommand(const QString &name, QObject *receiver, const char *slot)
{
    if (name.isEmpty() || !receiver || !slot || slot[0] != '1')
        return false;
    const QByteArray signature = QMetaObject::normalizedSignature(slot + 1);
    const int index = receiver->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    const QMetaMethod method = receiver->metaObject()->method(index);
    if (method.methodType() != QMetaMethod::Slot
        || !QMetaObject::checkConnectArgs("cmdsignal(QStringList)", signature.constData()))
        return false;

    m_commands.insert(name, Command{receiver, QByteArray(slot)});
    // Latin-1 code of the lower-cased first character; anything beyond Latin-1 shares list 0.
    const ushort code = name.at(0).toLower().unicode();
    m_nameLists[code < NameListCount ? code : 0].append(name);
    m_names.append(name);
    return true;
}

void GConsole::clearCommands()
{
    m_commands.clear();
    m_names.clear();
    for (QStringList &list : m_nameLists)
        list.clear();
}

void GConsole::clearOutput()
{
    m_output.clear();
}

bool GConsole::parse(const QString &line, QString *name, QStringList *arguments, bool *unclosed)
{
    *unclosed = false;
    name->clear();
    arguments->clear();
    const int n = line.size();
    int i = 0;
    while (i < n && line.at(i) == QLatin1Char(' '))
        ++i;
    const int start = i;
    while (i < n && line.at(i) != QLatin1Char(' '))
        ++i;
    if (i == start)
        return false;
    *name = line.mid(start, i - start);

    // The character after the name is a space or the end; arguments start behind it.
    ++i;
    while (i < n) {
        const QChar c = line.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('"')) {
            const int close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) {
                *unclosed = true;
                return false;
            }
            arguments->append(line.mid(i + 1, close - i - 1));
            // The character right behind the closing quote is passed over, whatever it is.
            i = close + 2;
        } else {
            int end = line.indexOf(QLatin1Char(' '), i);
            if (end < 0)
                end = n;
            arguments->append(line.mid(i, end - i));
            i = end + 1;
        }
    }
    return true;
}

bool GConsole::exec(const QString &line, bool echo)
{
    QString name;
    QStringList arguments;
    bool unclosed = false;
    if (!parse(line, &name, &arguments, &unclosed)) {
        if (unclosed)
            print(QStringLiteral("   quote not closed"));
        return false;
    }
    if (echo)
        print(line);
    if (!execute(name, arguments))
        print(QStringLiteral("   unknown command <") + name + QLatin1Char('>'));
    return true;
}

bool GConsole::execute(const QString &name, const QStringList &arguments)
{
    auto it = m_commands.find(name);
    if (it == m_commands.end())
        return false;
    QObject *receiver = it->receiver.data();
    if (!receiver) {
        m_commands.erase(it);
        return false;
    }
    const QByteArray slot = it->slot;  // the slot may change the table
    // The connection handle stays valid even if the slot deletes its own receiver.
    const QMetaObject::Connection connection =
        connect(this, SIGNAL(cmdsignal(QStringList)), receiver, slot.constData());
    emit cmdsignal(arguments);
    disconnect(connection);
    return true;
}
