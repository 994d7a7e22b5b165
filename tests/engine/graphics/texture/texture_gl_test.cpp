/*
 * Checks how GTexture loads, shares and releases OpenGL textures, reading the results back from
 * OpenGL instead of trusting the handle alone. Copies and sub-textures are handles on one OpenGL
 * texture, which has to go with the last of them. The fixture gives each case a new view, and with
 * it a new context; the TextureContexts cases manage views by hand, because they release handles
 * after their context is gone or while another one is current.
 */
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/graphics/glsupport/gltestview.h"
#include "engine/graphics/gpainter.h"
#include "engine/graphics/gtexture.h"

namespace {

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Also serves for the wrap modes. It leaves the texture bound, so a case that checks bindings has
// to bind its own again.
GLint boundFilter(const GTexture &t, GLenum which)
{
    glBindTexture(GL_TEXTURE_2D, t.glName());
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, which, &value);
    return value;
}

class TextureTest : public ::testing::Test
{
protected:
    // One view for each case, so no texture names carry over. Handles local to a test body are
    // released before TearDown, while their context still exists.
    void SetUp() override { view.reset(new GLTestView); }
    void TearDown() override { view.reset(); }
    std::unique_ptr<GLTestView> view;
};

TEST_F(TextureTest, SidesMustBePowersOfTwo)
{
    struct Case
    {
        int w, h;
        bool loads;
    };
    // A side of 1 counts as a power of two; 100 and 48 do not, and one bad side is enough to
    // refuse the picture.
    const Case cases[] = {{64, 64, true}, {64, 1, true}, {100, 64, false}, {64, 48, false}};
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(c.w).arg(c.h));
        ASSERT_TRUE(solid(c.w, c.h, qRgb(9, 9, 9)).save(path));
        GTexture texture;
        // Gives the handle a real texture first: a refused load must also drop what was there
        // before. The pixels' values do not matter.
        ASSERT_TRUE(texture.setPixels(QImage(1, 1, QImage::Format_ARGB32).constBits(), 1, 1, 2));
        EXPECT_EQ(c.loads, texture.load(path, 2)) << c.w << "x" << c.h;
        EXPECT_EQ(!c.loads, texture.isNull());
        EXPECT_EQ(!c.loads, texture == nullTexture());
        if (c.loads) {
            EXPECT_NE(0u, texture.glName());
            EXPECT_EQ(c.w, texture.width());
            EXPECT_EQ(c.h, texture.height());
            EXPECT_EQ(2, texture.blendMode());
        }
    }
}

TEST_F(TextureTest, PixelsWithoutWidthOrHeightGiveTheNullTexture)
{
    const QImage pixel = solid(1, 1, qRgb(9, 9, 9));
    // Zero on either side, zero on both, and a negative width must all be refused. The buffer
    // holds a single pixel, so the sizes have to be judged before anything is read from it.
    const QSize sizes[] = {QSize(0, 0), QSize(0, 64), QSize(64, 0), QSize(-64, 64)};
    for (const QSize &size : sizes) {
        GTexture texture(solid(4, 4, qRgb(1, 1, 1)), 1);
        ASSERT_FALSE(texture.isNull());
        EXPECT_FALSE(texture.setPixels(pixel.constBits(), size.width(), size.height(), 2))
            << size.width() << "x" << size.height();
        EXPECT_TRUE(texture == nullTexture()) << size.width() << "x" << size.height();
        EXPECT_EQ(0u, texture.glName());
    }
}

TEST_F(TextureTest, FailedLoadsGiveTheNullTexture)
{
    GTexture texture(solid(4, 4, qRgb(1, 1, 1)), 1);
    ASSERT_FALSE(texture.isNull());
    EXPECT_FALSE(texture.load("no such file.png", 1));
    EXPECT_TRUE(texture == nullTexture());
    // The failed load has emptied the handle, so it gets a texture again; otherwise the next check
    // would pass without setImage doing anything.
    texture = GTexture(solid(4, 4, qRgb(1, 1, 1)), 1);
    EXPECT_FALSE(texture.setImage(QImage(), 1));
    EXPECT_TRUE(texture.isNull());
    EXPECT_TRUE(GTexture(QImage(), 3).isNull());
    EXPECT_TRUE(GTexture() == nullTexture());
}

TEST_F(TextureTest, NewTexturesClampToTheEdgeAndFilterLinearly)
{
    GTexture texture(solid(8, 8, qRgb(1, 2, 3)), 0);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, boundFilter(texture, GL_TEXTURE_WRAP_S));
    EXPECT_EQ(GL_CLAMP_TO_EDGE, boundFilter(texture, GL_TEXTURE_WRAP_T));
    EXPECT_EQ(GL_LINEAR, boundFilter(texture, GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_LINEAR, boundFilter(texture, GL_TEXTURE_MAG_FILTER));
    // Pairs of u and v, in the order top left, bottom left, bottom right, top right.
    const float whole[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(whole[i], texture.coords()[i]);
}

QVector<uchar> uploadedBytes(const GTexture &t)
{
    // Meant for handles on a whole texture: glGetTexImage writes the complete level 0, whatever
    // part a sub-texture covers, and the buffer is sized from the handle.
    QVector<uchar> bytes(t.width() * t.height() * 4);
    glBindTexture(GL_TEXTURE_2D, t.glName());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return bytes;
}

TEST_F(TextureTest, LoadedPicturesUploadRedFirst)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("red.png"));
    QImage image(2, 1, QImage::Format_ARGB32);
    // QImage holds this format as 0xAARRGGBB words, which lie in memory blue first on a
    // little-endian machine, so the upload has to reorder them. The alpha of 128 also shows that
    // colours are not premultiplied: red stays 255.
    image.setPixel(0, 0, qRgba(255, 0, 0, 128));
    image.setPixel(1, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(image.save(path));
    GTexture texture;
    ASSERT_TRUE(texture.load(path, BlendAlpha));
    EXPECT_EQ(QVector<uchar>({255, 0, 0, 128, 0, 0, 255, 255}), uploadedBytes(texture));
}

TEST_F(TextureTest, ImagesOfOtherDepthsUploadAsRgba)
{
    // Three bytes a pixel and no alpha, so the upload must convert and fill in 255. The row's 6
    // bytes are padded to 8 in a QImage, which a plain copy would get wrong.
    QImage image(2, 1, QImage::Format_RGB888);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 255, 0));
    const GTexture texture(image, BlendOpaque);
    ASSERT_FALSE(texture.isNull());
    EXPECT_EQ(QVector<uchar>({255, 0, 0, 255, 0, 255, 0, 255}), uploadedBytes(texture));
}

TEST_F(TextureTest, SubTexturesUseWholeTextureCoordinates)
{
    GTexture sheet(solid(16, 16, qRgb(1, 2, 3)), 3);
    const GTexture cell = sheet.subTexture(0.5f, 0.0f, 0.5f, 0.5f);
    // Left 0.25 plus width 0.25 gives 0.5, top 0.5 plus height 0.25 gives 0.75. The same numbers
    // are expected from the cell as from the sheet: coordinates refer to the whole texture and are
    // not nested in the parent's part.
    const float expected[8] = {0.25f, 0.5f, 0.25f, 0.75f, 0.5f, 0.75f, 0.5f, 0.5f};
    for (const GTexture &parent : {sheet, cell}) {
        const GTexture sub = parent.subTexture(0.25f, 0.5f, 0.25f, 0.25f);
        EXPECT_EQ(sheet.glName(), sub.glName());
        EXPECT_EQ(3, sub.blendMode());
        for (int i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(expected[i], sub.coords()[i]) << i;
    }
    EXPECT_TRUE(nullTexture().subTexture(0, 0, 1, 1).isNull());
}

TEST_F(TextureTest, LastSharerDeletesTheGlTexture)
{
    GLuint name = 0;
    std::unique_ptr<GTexture> sub;
    {
        GTexture sheet(solid(8, 8, qRgb(1, 2, 3)), 0);
        name = sheet.glName();
        GTexture copy = sheet;
        // Taken from a copy that ends with this block, as the sheet does. The sub-texture is then
        // the only sharer left and must keep the OpenGL texture alive until it is reset.
        sub.reset(new GTexture(copy.subTexture(0, 0, 0.5f, 0.5f)));
    }
    EXPECT_TRUE(glIsTexture(name));
    sub.reset();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(TextureTest, SmoothingBelongsToTheSharedTexture)
{
    GTexture sheet(solid(8, 8, qRgb(1, 2, 3)), 0);
    GTexture cell = sheet.subTexture(0, 0, 0.5f, 0.5f);
    // Set through the cell and seen through the sheet, because the filter belongs to the OpenGL
    // texture and not to a handle.
    cell.setSmooth(false);
    EXPECT_FALSE(sheet.isSmooth());
    EXPECT_EQ(GL_NEAREST, boundFilter(sheet, GL_TEXTURE_MIN_FILTER));
    EXPECT_EQ(GL_NEAREST, boundFilter(sheet, GL_TEXTURE_MAG_FILTER));

    // The same value again does no GL work: the binding stays on another texture.
    GTexture other(solid(8, 8, qRgb(1, 2, 3)), 0);
    glBindTexture(GL_TEXTURE_2D, other.glName());
    sheet.setSmooth(false);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLint(other.glName()), bound);

    sheet.setSmooth(true);
    EXPECT_EQ(GL_LINEAR, boundFilter(cell, GL_TEXTURE_MIN_FILTER));
    // A null texture has nothing to filter, so the call is ignored and it goes on reporting
    // smooth.
    GTexture null;
    null.setSmooth(false);
    EXPECT_TRUE(null.isSmooth());
}

// A module reload replaces the view and its context while the game keeps its
// texture handles; releasing them must not delete what the new context has
// under the same numbers.
TEST(TextureContexts, OldTexturesNeverDeleteIntoANewContext)
{
    std::unique_ptr<GLTestView> first(new GLTestView);
    std::unique_ptr<GTexture> kept(new GTexture(solid(8, 8, qRgb(1, 2, 3)), 0));
    // The context goes while the handle is still alive, so the handle now holds a number that
    // means nothing.
    first.reset();

    GLTestView second;
    GTexture fresh(solid(8, 8, qRgb(4, 5, 6)), 0);
    // The case only has a point if both textures carry the same number: then a deletion by the old
    // handle would hit the fresh texture.
    ASSERT_EQ(kept->glName(), fresh.glName()) << "the new context should reuse the number";
    kept.reset();
    EXPECT_TRUE(glIsTexture(fresh.glName()));
}

// Handles kept in a global container are released after main has returned,
// when the toolkit's own statics are already gone and the view with them.
QList<GTexture> keptUntilExit;

// The test runs again as a program of its own, which keeps a texture in that container:
// the program must end as cleanly as it would without one.
TEST(TextureContexts, HandlesReleasedAtExitAfterTheirContext)
{
    static const char keeper[] = "BRIMVALE_KEEP_TEXTURE_UNTIL_EXIT";
    // The branch for the second run. The view is released before the function returns, so the
    // handle in the container outlives its context and is destroyed after main. The variable also
    // keeps the second run from starting a third.
    if (qEnvironmentVariableIsSet(keeper)) {
        std::unique_ptr<GLTestView> view(new GLTestView);
        keptUntilExit.append(GTexture(solid(8, 8, qRgb(1, 2, 3)), 0));
        ASSERT_FALSE(keptUntilExit.first().isNull());
        view.reset();
        return;
    }
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(keeper), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    // Puts the error output into the same stream, so the text shown on a failure holds both.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=TextureContexts.HandlesReleasedAtExitAfterTheirContext")});
    // Waits two minutes at most, so a program that hangs at its exit fails the test instead of
    // blocking it.
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program never ended";
    const QString output = QString::fromLocal8Bit(program.readAll());
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
    // The line about the passed test is printed before main returns, so it says nothing about the
    // release at exit. A crash there shows only in the exit status and the exit code.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "the program crashed at its exit";
    EXPECT_EQ(program.exitCode(), 0);
}

// Unlike the case above, the first context still exists when its texture is released, but it is
// not the current one. The release must not delete the same number in the second.
TEST(TextureContexts, ReleasedWhileAnotherContextIsCurrent)
{
    GLTestView first;
    std::unique_ptr<GTexture> kept(new GTexture(solid(8, 8, qRgb(1, 2, 3)), 0));
    GLTestView second;
    GTexture fresh(solid(8, 8, qRgb(4, 5, 6)), 0);
    ASSERT_EQ(kept->glName(), fresh.glName());
    kept.reset();
    EXPECT_TRUE(glIsTexture(fresh.glName()));
}

}
