/*
 * Checks the console from parsing a line to calling a slot by name on a registered object. Two
 * entry points are used: exec takes a typed line, parses it and reports problems in the output,
 * while execute takes a name with ready arguments and answers through its result. The fixture
 * gives each of its tests a new console, and Receiver records the calls that reach it. Receivers
 * local to a test die before the console, which therefore has to outlive what is registered with
 * it.
 */
#include "engine/console/gconsole.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// Records calls so that tests can tell which slot ran and with what. The class needs the moc file
// included at the end, because commands are bound by slot name at run time.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QStringList> calls;
    int plainCalls = 0;
public slots:
    void take(QStringList arguments) { calls.append(arguments); }
    void plain() { ++plainCalls; }
    // Usable just on a receiver made with new, and nothing may touch the object afterwards.
    void deleteSelf() { delete this; }
};

// When ok is false, name and arguments are not compared, so their values in such rows carry no
// meaning.
struct ParseCase
{
    const char *line;
    bool ok;
    bool unclosed;
    const char *name;
    QStringList arguments;
};

class ConsoleTest : public ::testing::Test
{
protected:
    GConsole console;
};

// Spaces separate words and runs of them count as one, but a tab belongs to a word unless it leads
// it: "a\tb" stays whole while "\tb" becomes "b". An empty pair of quotes still yields an empty
// argument.
TEST(ConsoleParse, SplitsLinesLikeTheInterpreter)
{
    const ParseCase cases[] = {
        {"screenshot", true, false, "screenshot", {}},
        {"say \"hello world\" now", true, false, "say", {"hello world", "now"}},
        // The character right behind a closing quote is passed over, whatever it is.
        {"say \"a\"b c", true, false, "say", {"a", "c"}},
        {"say \"\" x", true, false, "say", {"", "x"}},
        {"   say   one    two", true, false, "say", {"one", "two"}},
        {"say a\tb", true, false, "say", {"a\tb"}},
        {"say \tb", true, false, "say", {"b"}},
        {"say \"open", false, true, "say", {}},
        {"say \"a\"", true, false, "say", {"a"}},
        {"say \"a\" ", true, false, "say", {"a"}},
        {"say x ", true, false, "say", {"x"}},
        {"say ", true, false, "say", {}},
        {"", false, false, "", {}},
        {"     ", false, false, "", {}},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.line);
        QString name;
        QStringList arguments;
        // Starts as true so that parse has to write false itself, also for blank lines, which fail
        // without an open quote.
        bool unclosed = true;
        EXPECT_EQ(GConsole::parse(QString::fromUtf8(c.line), &name, &arguments, &unclosed), c.ok);
        EXPECT_EQ(unclosed, c.unclosed);
        if (c.ok) {
            EXPECT_EQ(name, QString::fromUtf8(c.name));
            EXPECT_EQ(arguments, c.arguments);
        }
    }
}

// The second argument of exec decides whether the line is echoed: "say" appears in the output,
// "ping" does not.
TEST_F(ConsoleTest, RunsRegisteredSlotsWithOrWithoutArguments)
{
    Receiver r;
    ASSERT_TRUE(console.registerCommand("say", &r, SLOT(take(QStringList))));
    ASSERT_TRUE(console.registerCommand("ping", &r, SLOT(plain())));
    EXPECT_TRUE(console.exec("say \"hello world\" now", true));
    EXPECT_TRUE(console.exec("ping", false));
    ASSERT_EQ(r.calls.size(), 1);
    EXPECT_EQ(r.calls.first(), (QStringList{"hello world", "now"}));
    EXPECT_EQ(r.plainCalls, 1);
    EXPECT_EQ(console.output(), QStringList{"say \"hello world\" now"});
}

// An unknown command still counts as handled and returns true, with a message. An unclosed quote
// returns false with a message, and a blank line returns false silently. Neither failed line is
// echoed, although echo is on.
TEST_F(ConsoleTest, ReportsUnknownCommandsAndUnclosedQuotes)
{
    Receiver r;
    console.registerCommand("say", &r, SLOT(take(QStringList)));
    EXPECT_TRUE(console.exec("nosuch 1", false));
    EXPECT_FALSE(console.exec("say \"open", true));
    EXPECT_FALSE(console.exec("   ", true));
    EXPECT_EQ(console.output(),
              (QStringList{"   unknown command <nosuch>", "   quote not closed"}));
    EXPECT_TRUE(r.calls.isEmpty());
}

// Refused are an empty name, a null receiver, a slot that does not exist, a signal, and a slot
// whose signature differs from the declared one. A refusal leaves no name behind.
TEST_F(ConsoleTest, RegistrationRefusesWhatCouldNeverRun)
{
    Receiver r;
    EXPECT_FALSE(console.registerCommand("", &r, SLOT(plain())));
    EXPECT_FALSE(console.registerCommand("x", nullptr, SLOT(plain())));
    EXPECT_FALSE(console.registerCommand("x", &r, SLOT(missing())));
    EXPECT_FALSE(console.registerCommand("x", &r, SIGNAL(destroyed())));
    EXPECT_FALSE(console.registerCommand("x", &r, SLOT(take(int))));
    EXPECT_TRUE(console.names().isEmpty());
    EXPECT_FALSE(console.execute("x", {}));
}

// The older entry stays in the lists but is no longer called. Lists are asked for by lower-case
// letter, so 'g' finds "Go".
TEST_F(ConsoleTest, SecondRegistrationWinsAndIsListedTwice)
{
    Receiver first, second;
    console.registerCommand("Go", &first, SLOT(plain()));
    console.registerCommand("Go", &second, SLOT(plain()));
    EXPECT_TRUE(console.execute("Go", {}));
    EXPECT_EQ(first.plainCalls, 0);
    EXPECT_EQ(second.plainCalls, 1);
    EXPECT_EQ(console.names(), (QStringList{"Go", "Go"}));
    EXPECT_EQ(console.nameList('g'), (QStringList{"Go", "Go"}));
}

TEST_F(ConsoleTest, NamesBeyondAsciiGetAValidList)
{
    Receiver r;
    const QString latin = QString(QChar(0xC9)) + "t\xC3\xA9";   // upper-case E acute
    const QString greek = QString(QChar(0x3A9)) + "mega";
    ASSERT_TRUE(console.registerCommand(latin, &r, SLOT(plain())));
    ASSERT_TRUE(console.registerCommand(greek, &r, SLOT(plain())));
    // The first letter is lower-cased before filing: 0xC9 becomes 0xE9. Omega lies beyond 0xFF and
    // goes to list 0.
    EXPECT_EQ(console.nameList(0xE9), QStringList{latin});
    EXPECT_EQ(console.nameList(0), QStringList{greek});
    EXPECT_TRUE(console.exec(latin, false));
    EXPECT_EQ(r.plainCalls, 1);
}

// The console must notice the deletion by itself, since nothing unregisters the command. execute
// then returns false, and exec reports the name as unknown.
TEST_F(ConsoleTest, DeletedReceiverIsNeverCalled)
{
    auto *r = new Receiver;
    console.registerCommand("gone", r, SLOT(plain()));
    delete r;
    EXPECT_FALSE(console.execute("gone", {}));
    EXPECT_TRUE(console.exec("gone", false));
    EXPECT_EQ(console.output(), QStringList{"   unknown command <gone>"});
}

TEST_F(ConsoleTest, SlotMayDeleteItsOwnReceiver)
{
    // The QPointer turns null when the object dies, which proves that the slot ran. execute must
    // still return true after its receiver has gone.
    QPointer<Receiver> r = new Receiver;
    console.registerCommand("bye", r, SLOT(deleteSelf()));
    EXPECT_TRUE(console.execute("bye", {}));
    EXPECT_TRUE(r.isNull());
    EXPECT_FALSE(console.execute("bye", {}));
}

// Of 1030 lines the newest 1024 are kept, so 0 to 5 drop out and "6" comes first. Appending to an
// empty output adds nothing.
TEST_F(ConsoleTest, OutputKeepsTheLastLinesAndAppendsToTheLast)
{
    console.appendToLastLine("ignored");
    EXPECT_TRUE(console.output().isEmpty());
    for (int i = 0; i < 1030; ++i)
        console.print(QString::number(i));
    ASSERT_EQ(console.output().size(), 1024);
    EXPECT_EQ(console.output().first(), "6");
    console.appendToLastLine(" end");
    EXPECT_EQ(console.output().last(), "1029 end");
    console.clearOutput();
    EXPECT_TRUE(console.output().isEmpty());
}

TEST_F(ConsoleTest, ClearingCommandsForgetsEveryName)
{
    Receiver r;
    console.registerCommand("a", &r, SLOT(plain()));
    console.clearCommands();
    EXPECT_TRUE(console.names().isEmpty());
    EXPECT_TRUE(console.nameList('a').isEmpty());
    EXPECT_FALSE(console.execute("a", {}));
}

} // namespace

#include "console_test.moc"
