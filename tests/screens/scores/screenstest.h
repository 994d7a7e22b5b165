#ifndef BRIMVALE_TESTS_SCREENSTEST_H
#define BRIMVALE_TESTS_SCREENSTEST_H

#include "engine/ui/gscreen.h"
#include "tests/support/screentesting.h"

#include <QKeyEvent>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class GWidget;
struct ScoreEntry;

// A filled score-table row.
ScoreEntry scoreEntry(const QString &name, int level, int score, int time = 60000);

// The screens on a screen state without a view, in a working directory and settings store of
// the test's own. Every screen global is dropped with the screen that owned it.
class ScreensTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Press and release in the middle of a widget, through the screen's routing.
    void click(GWidget *w);
    void doubleClick(GWidget *w);
    bool key(int k, const QString &text = QString());

    // A replay file with a valid head and `steps` empty step records.
    static void writeReplay(const QString &fileName, int mode, int steps = 10);
    // A small file whose contents say which one it is.
    static void writeTag(const QString &fileName, const QByteArray &tag);
    static QByteArray readTag(const QString &fileName);

    QTemporaryDir dir;
    QString oldDir;
    std::unique_ptr<GScreen> screen;
};

#endif
