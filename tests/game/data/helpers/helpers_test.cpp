/*
 * Checks small helper functions by calling each with chosen inputs and comparing its outputs, a
 * filled global map, returned names or files on disk. The first three tests need no files. The
 * screenshot tests share a temporary folder and build its starting state by hand, so that the
 * search for a free number meets a taken name, a link or an unusable folder, and then look at what
 * the save returned and left behind.
 */
#include "game/data/music.h"
#include "game/data/ratingtitles.h"
#include "game/data/screenmode.h"
#include "game/data/screenshot.h"
#include "engine/console/gconsole.h"
#include "tests/support/tempstore.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

#include <unistd.h>

namespace {

TEST(ResolutionForMode, TableAndOtherModesLeaveTheOutputs)
{
    // The outputs start as -7 and -9, which no listed size uses and which differ from each other.
    // A mode outside 1 to 3 must leave both as they were, so a write or a swap shows.
    struct { int mode, w, h; } cases[] = {
        {1, 640, 480}, {2, 800, 600}, {3, 1024, 768}, {0, -7, -9}, {4, -7, -9}, {-1, -7, -9}};
    for (const auto &c : cases) {
        int w = -7, h = -9;
        resolutionForMode(c.mode, w, h);
        EXPECT_EQ(w, c.w) << c.mode;
        EXPECT_EQ(h, c.h) << c.mode;
    }
}

TEST(RatingTitles, TwentyTitlesNumberedFromOne)
{
    fillRatingTitles();
    // firstKey and lastKey need a map with entries, so a wrong count ends the test here. Twenty
    // distinct whole keys running from 1 to 20 leave no gap.
    ASSERT_EQ(ratingTitles.size(), 20);
    EXPECT_EQ(ratingTitles.firstKey(), 1);
    EXPECT_EQ(ratingTitles.lastKey(), 20);
    EXPECT_EQ(ratingTitles[1], "Blind Snake");
    EXPECT_EQ(ratingTitles[10], "Puff Adder");
    EXPECT_EQ(ratingTitles[11], "Bushmaster");
    EXPECT_EQ(ratingTitles[20], "Grand Master Brimvale");
}

TEST(ThemeMusic, MenuAndThemeZeroShareAFile)
{
    EXPECT_EQ(themeMusicFile(-1), ":/theme0.ogg");
    EXPECT_EQ(themeMusicFile(0), ":/theme0.ogg");
    EXPECT_EQ(themeMusicFile(3), ":/theme3.ogg");
}

class ScreenshotTest : public TempStore
{
protected:
    QImage image() const
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        return img;
    }
};

TEST_F(ScreenshotTest, NamesHaveFourDigitsAndGrowPastThem)
{
    EXPECT_TRUE(screenshotName(".", 1).endsWith("/shot0001.jpg"));
    EXPECT_TRUE(screenshotName(".", 10000).endsWith("/shot10000.jpg"));
}

TEST_F(ScreenshotTest, FirstFreeNumberIsTakenAndNothingIsOverwritten)
{
    // Number 2 is taken beforehand, so the first save gets 1 and the second has to step over 2 to
    // reach 3.
    QFile two(dir.filePath("shot0002.jpg"));
    ASSERT_TRUE(two.open(QIODevice::WriteOnly));
    two.write("keep");
    two.close();

    EXPECT_EQ(saveScreenshot(image(), dir.path()), dir.filePath("shot0001.jpg"));
    EXPECT_EQ(saveScreenshot(image(), dir.path()), dir.filePath("shot0003.jpg"));
    ASSERT_TRUE(two.open(QIODevice::ReadOnly));
    EXPECT_EQ(two.readAll(), "keep");
    QImage back(dir.filePath("shot0003.jpg"));
    EXPECT_EQ(back.size(), QSize(8, 8));
}

TEST_F(ScreenshotTest, ADanglingLinkIsSkippedAndLeftAsItIs)
{
    // An existence check that follows links reports a dangling one as absent, so number 1 would
    // look free to it. The link's own name must count as taken.
    ASSERT_EQ(::symlink("gone/nowhere.jpg", QFile::encodeName(dir.filePath("shot0001.jpg")).constData()), 0);
    EXPECT_EQ(saveScreenshot(image(), dir.path()), dir.filePath("shot0002.jpg"));
    EXPECT_EQ(QImage(dir.filePath("shot0002.jpg")).size(), QSize(8, 8));
    const QFileInfo link(dir.filePath("shot0001.jpg"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
}

TEST_F(ScreenshotTest, AShotThatCannotBeSavedSaysSoOnTheConsole)
{
    GConsole console;
    QFile notAFolder(dir.filePath("plain"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QString target = dir.filePath("plain");
    struct { const char *what; QImage picture; QString folder; QString line; } cases[] = {
        {"a file where the folder should be", image(), target,
         "   can't save screenshot " + target + "/shot0001.jpg"},
        {"no folder", image(), dir.filePath("no/such/folder"),
         "   can't save screenshot " + dir.filePath("no/such/folder") + "/shot0001.jpg"},
        {"no picture", QImage(), dir.path(), "   can't save a screenshot"},
    };
    // The output is cleared before each case so that the list compared holds that case's single
    // line.
    for (const auto &c : cases) {
        console.clearOutput();
        EXPECT_TRUE(saveScreenshot(c.picture, c.folder).isEmpty()) << c.what;
        EXPECT_EQ(console.output(), QStringList{c.line}) << c.what;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("shot0001.jpg")));
}

} // namespace
