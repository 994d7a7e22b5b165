// The compiled-in tree holds exactly the game's 128 entries, each loading at its size and format.
#include "tests/resources/assets/treeaccess.h"

#include <gtest/gtest.h>
#include <QSet>

namespace {

// Checks the compiled-in resources against a hand-written table of names, sizes and kinds. The
// table is rebuilt for each test: the first compares its names with the tree in both directions,
// the second loads the pictures, and the third decodes the sounds. The kind steers an entry to the
// picture or the sound test and picks the pixel format expected of a picture.
enum Kind { Grey, Colour, Rgba, Ogg };
// Sounds carry 0 for w and h, which no test reads because the picture test skips them first.
struct Entry { QString name; int w, h; Kind kind; };

// Lists the one-off names, then builds the families by pattern: 27 + 6 balls + 10 spiked and
// splinter sheets + 14 buttons + 8 hud and theme + 20 puzzles + 27 help pages + 16 sounds = 128.
std::vector<Entry> inventory()
{
    std::vector<Entry> e = {
        {"ballmask.jpg", 64, 64, Grey}, {"balllight.jpg", 64, 64, Grey}, {"balldark.jpg", 64, 64, Grey},
        {"ballspikemask.jpg", 512, 256, Grey}, {"splintermask.jpg", 256, 128, Grey}, {"blow.png", 512, 256, Rgba},
        {"shock.jpg", 128, 128, Grey}, {"wall.jpg", 16, 64, Colour}, {"wallmask.jpg", 16, 64, Grey},
        {"progressmask.jpg", 128, 1024, Grey}, {"elements.jpg", 128, 128, Grey}, {"buttonmask.jpg", 128, 128, Grey},
        {"oz.jpg", 1024, 512, Grey}, {"splash.jpg", 466, 203, Colour}, {"logo0.jpg", 1024, 1024, Colour},
        {"mainwindow.jpg", 1024, 1024, Colour}, {"creditswindow.jpg", 1024, 1024, Colour},
        {"puzzlewindow.jpg", 1024, 1024, Colour}, {"scorewindow.jpg", 1024, 1024, Colour},
        {"vn_screen.jpg", 1024, 1024, Colour}, {"scorewindowarcade.jpg", 512, 128, Colour},
        {"scorewindowrace.jpg", 512, 128, Colour}, {"vn_moregames.jpg", 256, 256, Colour},
        {"vn_backtomenu.jpg", 256, 64, Colour}, {"vn_ventora.jpg", 512, 64, Colour}, {"vn_cindral.jpg", 256, 32, Colour},
        {"help_8_1.jpg", 256, 256, Colour},
    };
    for (const char *c : {"black", "red", "green", "blue", "white", "yellow"})
        e.push_back({QString("ball%1.jpg").arg(c), 512, 512, Colour});
    for (const char *c : {"red", "green", "blue", "white", "yellow"}) {
        e.push_back({QString("ballspike%1.jpg").arg(c), 512, 512, Colour});
        e.push_back({QString("splinter%1.jpg").arg(c), 256, 128, Colour});
    }
    for (const char *b : {"arcade", "puzzle", "race", "options", "score", "quit", "back", "play", "triangle",
                          "arcadescore", "racescore", "mainmenu", "restart", "restartgrey"})
        e.push_back({QString("button%1.jpg").arg(b), 128, 128, Colour});
    for (int t = 0; t < 4; ++t) {
        e.push_back({QString("hud%1.jpg").arg(t), 1024, 1024, Colour});
        e.push_back({QString("theme%1.ogg").arg(t), 0, 0, Ogg});
    }
    // The number is padded to two digits, so the names run from puzzle00.jpg to puzzle19.jpg.
    for (int i = 0; i < 20; ++i)
        e.push_back({QString("puzzle%1.jpg").arg(i, 2, 10, QChar('0')), 128, 128, Colour});
    // Page 8 has a single picture, listed by hand above, so it must stay out of this loop or
    // help_8_1.jpg would appear twice.
    for (int page : {1, 2, 3, 4, 5, 6, 9, 10, 12})
        for (int f = 1; f <= 3; ++f)
            e.push_back({QString("help_%1_%2.jpg").arg(page).arg(f), 256, 256, Colour});
    for (const char *s : {"buttonclick", "buttonfocus", "chpok", "combo", "explosion", "explosion2", "loose", "stonehit",
                          "move", "pamm", "slowdown", "timewarning", "rolling", "hlop0", "hlop1", "hlop2"})
        e.push_back({QString("%1.ogg").arg(s), 0, 0, Ogg});
    return e;
}

// A power of two shares no bit with its predecessor: 64 & 63 is 0, but 466 & 465 is 464. The v > 0
// test is needed because 0 would pass the bit test.
bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

TEST(ResourceTree, HoldsExactlyTheInventory)
{
    QStringList expected;
    for (const Entry &e : inventory())
        expected << e.name;
    expected.sort();
    // These two asserts check the table itself, so a slip in a pattern stops the test before the
    // tree is blamed.
    ASSERT_EQ(expected.size(), 128);
    ASSERT_EQ(expected.removeDuplicates(), 0);
    QStringList actual = treeaccess::entries();
    // Both directions are needed: one missing and one unexpected entry would leave the count at
    // 128.
    for (const QString &name : expected)
        EXPECT_TRUE(actual.contains(name)) << "missing " << name.toStdString();
    for (const QString &name : actual)
        EXPECT_TRUE(expected.contains(name)) << "unexpected " << name.toStdString();
}

TEST(ResourceTree, EveryPictureLoadsAtItsSizeAndFormat)
{
    for (const Entry &e : inventory()) {
        if (e.kind == Ogg)
            continue;
        SCOPED_TRACE(e.name.toStdString());
        QImage img = treeaccess::image(e.name);
        // A null image ends the whole test here, so later entries go unchecked until this one
        // loads.
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), e.w);
        EXPECT_EQ(img.height(), e.h);
        // any other size turns into the null texture without a word
        if (e.name != "splash.jpg") {
            EXPECT_TRUE(powerOfTwo(img.width()) && powerOfTwo(img.height()));
        }
        switch (e.kind) {
        case Grey: EXPECT_EQ(img.format(), QImage::Format_Grayscale8); break;
        // Depth alone would let a grey picture stored as 32-bit pass, so at least one pixel must
        // have unequal channels.
        case Colour: EXPECT_EQ(img.depth(), 32); EXPECT_FALSE(img.isGrayscale()); break;
        case Rgba: EXPECT_EQ(img.depth(), 32); EXPECT_TRUE(img.hasAlphaChannel()); break;
        case Ogg: break;
        }
    }
}

TEST(ResourceTree, EverySoundIsOneStereoStreamAt44100)
{
    for (const Entry &e : inventory()) {
        if (e.kind != Ogg)
            continue;
        SCOPED_TRACE(e.name.toStdString());
        treeaccess::Decoded d = treeaccess::decodeOgg(e.name);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.streams, 1);
        EXPECT_EQ(d.channels, 2);
        EXPECT_EQ(d.rate, 44100);
        // Without this an empty stream would satisfy the length check below as 0 == 0.
        EXPECT_GT(d.pcmTotal, 0);
        // the length the stream declares is the length that decodes
        EXPECT_EQ(d.pcmTotal, (long long)d.left.size());
    }
}

} // namespace
