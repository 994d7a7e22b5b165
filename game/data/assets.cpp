/*
 * Fills the game's global textures and sounds from resource files. startDecodingAssets queues the
 * decoding on worker threads, and loadAssets then takes the results by name through decodedPicture
 * and loadSound, adds transparency, cuts sheets into frames and finally drops the decoder. A name
 * that was not decoded ahead, or was already taken, is read on the spot. buildFont and
 * loadHudTexture work outside this path and read their own files. Textures and sound buffers are
 * made on the calling thread, which must hold the OpenGL and OpenAL contexts.
 */
#include "game/data/assets.h"

#include "engine/graphics/gimage.h"
#include "engine/graphics/gpainter.h"

// The font picture is drawn by the asset generator to these very advances.
#include "game/data/fontmetrics.h"

#include <QHash>
#include <QRunnable>
#include <QStringList>
#include <QThreadPool>

#include <cmath>
#include <functional>
#include <future>
#include <memory>

// The eight frame pieces and the arrow are regions of one atlas, cut out in loadElements.
GTexture frameTopLeftTexture, frameTopTexture, frameTopRightTexture;
GTexture frameLeftTexture, frameRightTexture;
GTexture frameBottomLeftTexture, frameBottomTexture, frameBottomRightTexture;
GTexture arrowTexture;

GTexture buttonArcadeTexture, buttonPuzzleTexture, buttonRaceTexture;
GTexture buttonOptionsTexture, buttonScoreTexture, buttonQuitTexture;
GTexture buttonBackTexture, buttonPlayTexture, buttonTriangleTexture;
GTexture buttonArcadeScoreTexture, buttonRaceScoreTexture, buttonMainMenuTexture;
GTexture buttonRestartTexture, buttonRestartGreyTexture;

// Indexed by colour number, 1 to 6 for plain balls and 2 to 6 for spiked ones; slots without a
// picture stay empty.
SheetsByColour ballSheets(7);
SheetsByColour spikedBallSheets(7);
GTexture ballShadowTexture;
TextureFrames spikedShadowFrames(64);
// The splinter sheets are indexed by scale first: 3 is the full size, and each step down halves
// it, so 0 is an eighth. The coloured ones are then indexed by colour.
QVector<TextureFrames> splinterShadowSheets(4);
QVector<SheetsByColour> splinterSheets(4, SheetsByColour(7));
GTexture ballLightTexture, ballDarkTexture;
TextureFrames blowFrames(24);
GTexture progressMaskTexture;
GTexture wallTexture;
GTexture glowTexture;
GTexture shockTexture;
// Filled one theme at a time by loadHudTexture, not by loadAssets.
TextureFrames hudTextures(4);

GSoundBuffer buttonClickSound, buttonFocusSound, chpokSound, comboSound;
GSoundBuffer explosionSound, explosion2Sound, looseSound, stoneHitSound;
GSoundBuffer moveSound, pammSound, slowdownSound;
QVector<GSoundBuffer> hlopSounds(3);
// These two are sounds rather than buffers because loadSounds sets them to loop.
GSound timeWarningSound, rollingSound;

namespace {

// Indexed by colour number. The words become part of resource names, so changing one means
// renaming the files too.
const char *const colourWords[7] = {"", "black", "red", "green", "blue", "white", "yellow"};

// Both assetPictures and loadButtons walk this table, so a new row is decoded ahead and loaded
// without further changes.
const struct {
    const char *name;
    GTexture *texture;
} buttonPictures[] = {
    {"arcade", &buttonArcadeTexture},         {"puzzle", &buttonPuzzleTexture},
    {"race", &buttonRaceTexture},             {"options", &buttonOptionsTexture},
    {"score", &buttonScoreTexture},           {"quit", &buttonQuitTexture},
    {"back", &buttonBackTexture},             {"play", &buttonPlayTexture},
    {"triangle", &buttonTriangleTexture},     {"arcadescore", &buttonArcadeScoreTexture},
    {"racescore", &buttonRaceScoreTexture},   {"mainmenu", &buttonMainMenuTexture},
    {"restart", &buttonRestartTexture},       {"restartgrey", &buttonRestartGreyTexture},
};

// Serves assetSounds and loadSounds alike; the name is the resource name without ":/" and ".ogg".
const struct {
    const char *name;
    GSoundBuffer *buffer;
} effectSounds[] = {
    {"buttonclick", &buttonClickSound}, {"buttonfocus", &buttonFocusSound},
    {"chpok", &chpokSound},             {"combo", &comboSound},
    {"explosion", &explosionSound},     {"explosion2", &explosion2Sound},
    {"loose", &looseSound},             {"stonehit", &stoneHitSound},
    {"move", &moveSound},               {"pamm", &pammSound},
    {"slowdown", &slowdownSound},
};

// The pattern needs one %1, and the colour must lie in 0 to 6, as the index is not checked. For
// example, ":/ball%1.jpg" with colour 3 gives ":/ballgreen.jpg".
QString colourName(const char *pattern, int colour)
{
    return QString::fromLatin1(pattern).arg(QLatin1String(colourWords[colour]));
}

// The two pictures of the start, first, then every picture and sound loadAssets reads; the
// head-up displays a game loads when it first needs one, and the font has a loader of its own.
QStringList assetPictures()
{
    QStringList names = {":/splash.jpg", ":/logo0.jpg", ":/elements.jpg", ":/buttonmask.jpg", ":/ballmask.jpg",
                         ":/ballspikemask.jpg", ":/splintermask.jpg", ":/balllight.jpg",
                         ":/balldark.jpg", ":/blow.png", ":/progressmask.jpg", ":/wall.jpg",
                         ":/wallmask.jpg", ":/shock.jpg"};
    for (const auto &button : buttonPictures)
        names << QStringLiteral(":/button%1.jpg").arg(QLatin1String(button.name));
    for (int colour = 1; colour <= 6; ++colour)
        names << colourName(":/ball%1.jpg", colour);
    // Starts at 2 because black has neither a spiked sheet nor splinters.
    for (int colour = 2; colour <= 6; ++colour)
        names << colourName(":/ballspike%1.jpg", colour) << colourName(":/splinter%1.jpg", colour);
    return names;
}

QStringList assetSounds()
{
    QStringList names = {":/timewarning.ogg", ":/rolling.ogg"};
    for (const auto &effect : effectSounds)
        names << QStringLiteral(":/%1.ogg").arg(QLatin1String(effect.name));
    for (int i = 0; i < 3; ++i)
        names << QStringLiteral(":/hlop%1.ogg").arg(i);
    return names;
}

// The pictures and sounds decoded ahead on worker threads. Decoding needs neither the OpenGL
// nor the OpenAL context; making textures and buffers of them does, and stays on the thread
// that holds them. Each result is taken once.
class DecodedAhead
{
public:
    // Queues every listed file at once and returns without waiting. The lambdas copy the name,
    // since they may run after the loop variable has gone.
    DecodedAhead()
    {
        for (const QString &name : assetPictures())
            m_pictures.insert(name, decodeLater<GImage>([name] { return GImage(name); }));
        for (const QString &name : assetSounds())
            m_sounds.insert(name, decodeLater<GDecodedSound>([name] { return GSoundBuffer::decode(name); }));
    }
    // Blocks until every queued decode has finished, so destroying the object early costs the
    // remaining decoding time.
    ~DecodedAhead() { m_pool.waitForDone(); }

    // The picture as GImage(name) gives it, waiting for it when it is still being decoded.
    GImage picture(const QString &name)
    {
        auto it = m_pictures.find(name);
        // A name that is not listed, or was taken before, is decoded here on the calling thread.
        // Leaving a file out of the list therefore costs time but does not break loading.
        if (it == m_pictures.end())
            return GImage(name);
        // get() returns a reference into the shared state, so the image is copied out before the
        // entry that keeps that state alive is erased.
        const GImage image = it->get();
        m_pictures.erase(it);
        return image;
    }
    // Returns false and leaves `*sound` alone when nothing was decoded under this name. Unlike
    // picture(), it leaves the fallback to the caller.
    bool takeSound(const QString &name, GDecodedSound *sound)
    {
        auto it = m_sounds.find(name);
        if (it == m_sounds.end())
            return false;
        *sound = it->get();
        m_sounds.erase(it);
        return true;
    }

private:
    // Runs `decode` on the pool and hands back its future result. The future is a shared one
    // because QHash needs values that can be copied.
    template <typename T> std::shared_future<T> decodeLater(std::function<T()> decode)
    {
        // A std::promise can be moved but not copied; holding it through a shared pointer keeps
        // the lambda copyable and the promise alive until the worker has set it.
        auto promise = std::make_shared<std::promise<T>>();
        std::shared_future<T> result = promise->get_future().share();
        m_pool.start(QRunnable::create([promise, decode] { promise->set_value(decode()); }));
        return result;
    }

    // A pool of its own, so that waitForDone waits for these decodes and not for unrelated work in
    // the global pool.
    QThreadPool m_pool;
    QHash<QString, std::shared_future<GImage>> m_pictures;
    QHash<QString, std::shared_future<GDecodedSound>> m_sounds;
};

// Null before startDecodingAssets and after dropDecodedAssets; the loaders test it and read the
// files themselves when it is null.
std::unique_ptr<DecodedAhead> decodedAhead;

} // namespace

// Each decoded picture is handed out once, so a caller that needs it several times should keep its
// own copy; asking again decodes the file anew.
GImage decodedPicture(const QString &fileName)
{
    return decodedAhead ? decodedAhead->picture(fileName) : GImage(fileName);
}

namespace {

void loadSound(GSoundBuffer &buffer, const QString &name)
{
    GDecodedSound decoded;
    if (decodedAhead && decodedAhead->takeSound(name, &decoded))
        buffer.setDecoded(decoded);
    else
        buffer.load(name);
}

// Takes the same decoded-ahead route as the effects, but ends in a GSound.
void loadPreloadedSound(GSound &sound, const QString &name)
{
    GSoundBuffer buffer;
    loadSound(buffer, name);
    sound.setBuffer(buffer);
}

// Cell j of a sheet cut into `columns` x `rows` equal cells, left to right, top to bottom.
GTexture gridCell(const GTexture &sheet, int j, int columns, int rows)
{
    // Texture coordinates run from 0 to 1, so a cell's size is a fraction of the sheet and the
    // pixel size does not matter.
    const float w = 1.0f / float(columns);
    const float h = 1.0f / float(rows);
    // Cell 10 of an 8 x 4 sheet is column 2, row 1, which gives the corner (0.25, 0.25) and the
    // size 0.125 x 0.25.
    return sheet.subTexture(float(j % columns) * w, float(j / columns) * h, w, h);
}

// The 64 frames of an 8 x 8 sheet (ball sprites) ...
TextureFrames ballFrames(const GTexture &sheet)
{
    TextureFrames frames(64);
    for (int i = 0; i < 64; ++i)
        frames[i] = gridCell(sheet, i, 8, 8);
    return frames;
}

// ... and `count` cells of an 8 x 4 sheet (masks, splinters, the flash); past the 32nd
// the cells start over.
TextureFrames wideCells(const GTexture &sheet, int count)
{
    TextureFrames frames(count);
    // With a count of 64, frame 40 shows cell 8 again; with 24 the last row of the sheet is not
    // used.
    for (int i = 0; i < count; ++i)
        frames[i] = gridCell(sheet, i % 32, 8, 4);
    return frames;
}

GTexture smoothTexture(const QImage &image, int blendMode)
{
    GTexture texture(image, blendMode);
    texture.setSmooth(true);
    return texture;
}

// Alpha is taken before whiten() touches the pixels, so it comes from the picture's own
// brightness.
GTexture brightnessTexture(const QString &fileName, bool whiten, int blendMode)
{
    GImage image = decodedPicture(fileName);
    image.setAlphaFromBrightness(1.0f);
    if (whiten)
        image.whiten();
    return GTexture(image, blendMode);
}

void loadElements()
{
    GImage image = decodedPicture(QStringLiteral(":/elements.jpg"));
    image.setAlphaFromBrightness(1.0f);
    const GTexture atlas = smoothTexture(image, BlendAlpha);
    // The left column of the atlas splits at 0.45 and 0.5 and the right one at 0.25 and 0.3, so
    // the tall corner is at the top on the left and at the bottom on the right. The 0.05 strips
    // between them are the side edges. The regions must keep meeting without overlap if one of
    // them is changed.
    frameTopLeftTexture = atlas.subTexture(0.0f, 0.0f, 0.25f, 0.45f);
    frameBottomLeftTexture = atlas.subTexture(0.0f, 0.5f, 0.25f, 0.25f);
    frameTopRightTexture = atlas.subTexture(0.5f, 0.0f, 0.25f, 0.25f);
    frameBottomRightTexture = atlas.subTexture(0.5f, 0.3f, 0.25f, 0.45f);
    frameLeftTexture = atlas.subTexture(0.0f, 0.45f, 0.25f, 0.05f);
    frameRightTexture = atlas.subTexture(0.5f, 0.25f, 0.25f, 0.05f);
    frameTopTexture = atlas.subTexture(0.25f, 0.0f, 0.25f, 0.25f);
    frameBottomTexture = atlas.subTexture(0.25f, 0.5f, 0.25f, 0.25f);
    arrowTexture = atlas.subTexture(0.25f, 0.25f, 0.25f, 0.25f);
}

void loadButtons()
{
    // One mask shapes all the buttons, and it is fetched before the loop because a decoded picture
    // can be taken just once.
    const GImage mask = decodedPicture(QStringLiteral(":/buttonmask.jpg"));
    for (const auto &button : buttonPictures) {
        GImage image =
            decodedPicture(QStringLiteral(":/button%1.jpg").arg(QLatin1String(button.name)));
        image.setAlphaFromMask(mask, 1.0f);
        *button.texture = smoothTexture(image, BlendAlpha);
    }
}

// The splinter pictures at four scales, so that small splinters sample small textures.
void loadSplinters()
{
    // The mask and the colour pictures are working copies that shrink from one pass to the next,
    // so the loop has to start with the largest kind.
    GImage mask = decodedPicture(QStringLiteral(":/splintermask.jpg"));
    GImage colours[7];
    for (int colour = 2; colour <= 6; ++colour)
        colours[colour] = decodedPicture(colourName(":/splinter%1.jpg", colour));
    splinterShadowSheets.fill(TextureFrames(), 4);
    splinterSheets.fill(SheetsByColour(), 4);
    for (int kind = 3; kind >= 0; --kind) {
        // The alpha is set on a copy, because the mask itself is still needed below for the
        // colours and for the next halving.
        GImage shadow(mask);
        shadow.setAlphaFromBrightness(1.0f);
        splinterShadowSheets[kind] = wideCells(GTexture(shadow, BlendAlpha), 32);
        // The fill above left this list empty, so it needs its seven slots before it is indexed by
        // colour.
        splinterSheets[kind].resize(7);
        for (int colour = 2; colour <= 6; ++colour) {
            GImage image(colours[colour]);
            image.setAlphaFromMask(mask, 1.0f);
            splinterSheets[kind][colour] = wideCells(GTexture(image, BlendAlpha), 32);
        }
        if (kind == 0)
            break;
        // A null picture scales to a null one, so a missing file stays missing at every size.
        auto half = [](const QImage &image) {
            // Each size is made from the one before: a width of 512 would go to 256, 128 and 64.
            return image.scaled(image.width() / 2, image.height() / 2, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
        };
        // The mask and the colours are halved together, so that they still match when the mask is
        // applied in the next pass.
        mask = half(mask);
        for (int colour = 2; colour <= 6; ++colour)
            colours[colour] = half(colours[colour]);
    }
}

void loadSounds()
{
    for (const auto &effect : effectSounds)
        loadSound(*effect.buffer, QStringLiteral(":/%1.ogg").arg(QLatin1String(effect.name)));
    loadPreloadedSound(timeWarningSound, QStringLiteral(":/timewarning.ogg"));
    timeWarningSound.setLoop(true);
    loadPreloadedSound(rollingSound, QStringLiteral(":/rolling.ogg"));
    rollingSound.setLoop(true);
    hlopSounds.resize(3);
    for (int i = 0; i < 3; ++i)
        loadSound(hlopSounds[i], QStringLiteral(":/hlop%1.ogg").arg(i));
}

} // namespace

// Makes the 64 frames of one plain ball colour. The silhouette is read from the mask's alpha, so
// the caller must have set that first. If either picture is missing, the sheet keeps the alpha it
// came with.
void loadSpriteSheet(int colour, const QImage &mask, const QString &fileName)
{
    GImage sheet = decodedPicture(fileName);
    // The mask holds one frame; tiling it gives every frame of the sheet its silhouette.
    if (!sheet.isNull() && !mask.isNull() && mask.depth() == 32) {
        for (int y = 0; y < sheet.height(); ++y) {
            uchar *p = sheet.scanLine(y);
            // The remainder repeats the mask down the sheet: with a mask 64 pixels high, row 70
            // would use mask row 6. Columns repeat in the same way, and byte 3 of each four-byte
            // pixel is the alpha on a little-endian machine.
            const uchar *m = mask.constScanLine(y % mask.height());
            for (int x = 0; x < sheet.width(); ++x)
                p[4 * x + 3] = m[4 * (x % mask.width()) + 3];
        }
    }
    // Does nothing once the list has seven slots, so the other colours are kept.
    ballSheets.resize(7);
    ballSheets[colour] = ballFrames(smoothTexture(sheet, BlendAlpha));
}

// Here the silhouette comes from byte 0 of each mask pixel, blue on a little-endian machine, and
// not from the alpha as in loadSpriteSheet. The mask can therefore be passed as decoded. It must
// be as wide as the sheet, or the running index drifts out of step with the rows.
void loadSpikedSheet(int colour, const QImage &mask, const QString &fileName)
{
    GImage sheet = decodedPicture(fileName);
    // The mask is half the sheet's height: walking it again covers the second half, whose
    // frames share the silhouettes of the first.
    if (!sheet.isNull() && !mask.isNull() && mask.depth() == 32) {
        const qsizetype maskPixels = qsizetype(mask.width()) * mask.height();
        // Rows of 32-bit pixels have no padding in a QImage, so the whole mask can be read as one
        // run.
        const uchar *m = mask.constBits();
        qsizetype k = 0;
        for (int y = 0; y < sheet.height(); ++y) {
            uchar *p = sheet.scanLine(y);
            for (int x = 0; x < sheet.width(); ++x) {
                p[4 * x + 3] = m[4 * k];
                // A 512 x 256 mask would start over after 131072 pixels, exactly at sheet row 256.
                if (++k == maskPixels)
                    k = 0;
            }
        }
    }
    spikedBallSheets.resize(7);
    spikedBallSheets[colour] = ballFrames(smoothTexture(sheet, BlendAlpha));
}

// Draws a round white spot that fades to nothing at the edge; a larger `k` widens its solid core.
// For size 128 and k 1.4 the radius is 64: the value is clamped to full within about 18 pixels of
// the centre, and at distance 32 it is 0.7 cubed, or 0.343, which gives 87.
QImage makeGlowImage(int size, float k)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    const float r = float(size / 2);
    const int centre = size / 2;
    for (int y = 0; y < size; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const float d = std::sqrt(float((x - centre) * (x - centre) + (y - centre) * (y - centre)));
            // A new QImage holds undefined pixels, so the outside has to be written too. The test
            // also keeps a radius of 0 away from the division below.
            if (d >= r) {
                line[x] = 0;
                continue;
            }
            float v = (1.0f - d / r) * k;
            v = v * v * v;
            if (v > 1.0f)
                v = 1.0f;
            const int b = int(v * 255.0f);
            // In a premultiplied format four equal channels mean white at opacity b.
            line[x] = qRgba(b, b, b, b);
        }
    }
    return image;
}

// Builds the font from a picture of 16 x 8 cells, one for each character code below 128. The
// picture is not among those decoded ahead, so it is decoded here. The inner block frees the image
// before the glyphs are added.
GFont buildFont()
{
    GTexture texture;
    {
        GImage image(QStringLiteral(":/oz.jpg"));
        image.setAlphaFromBrightness(1.0f);
        image.whiten();
        texture = GTexture(image, BlendAlpha);
    }
    GFont font = GFont::fromTexture(texture);
    font.setBaseline(float(fontmetrics::kBaseline));
    for (int c = 0; c < 128; ++c) {
        const float advance = float(fontmetrics::advance(c));
        // 'A' is code 65, so column 1 and row 4, which gives u 0.0625 and v 0.5.
        const float u = float(c % 16) * 0.0625f;
        float v = float(c / 16) * 0.125f;
        float dv = 0.125f;
        // 'o' lies in row 6, which starts at 0.75. Starting at 0.755 with a height of 0.12 still
        // ends at 0.875, so just the top is trimmed.
        if (c == 'o') {
            // The cell's top edge touches the descender of the row above.
            v = 0.755f;
            dv = 0.12f;
        }
        // The advance is counted in cell widths, so an advance of 0.5 takes half a cell, 0.03125
        // of the texture.
        font.addGlyph(QChar(c), advance, u, v, advance * 0.0625f, dv);
    }
    return font;
}

// A theme outside 0 to 3 is ignored, and one already loaded is kept. A texture that is still null
// is tried again at the next call.
void loadHudTexture(int theme)
{
    if (theme < 0 || theme >= 4)
        return;
    hudTextures.resize(4);
    if (hudTextures[theme].isNull())
        hudTextures[theme].load(QStringLiteral(":/hud%1.jpg").arg(theme), BlendOpaque);
}

// Can be called well before loadAssets so that decoding overlaps other start-up work. A further
// call does nothing while the decoder exists, but after dropDecodedAssets it would decode
// everything again.
void startDecodingAssets()
{
    if (!decodedAhead)
        decodedAhead.reset(new DecodedAhead);
}

// Frees any results nobody took, after waiting for decodes still running.
void dropDecodedAssets()
{
    decodedAhead.reset();
}

void loadAssets()
{
    // Has no effect if decoding was started earlier; otherwise the workers begin here and the
    // calls below wait for each picture as they need it.
    startDecodingAssets();
    loadElements();
    loadButtons();

    GImage ballMask = decodedPicture(QStringLiteral(":/ballmask.jpg"));
    // Has to come before the loop, because loadSpriteSheet copies the mask's alpha.
    ballMask.setAlphaFromBrightness(1.0f);
    for (int colour = 1; colour <= 6; ++colour)
        loadSpriteSheet(colour, ballMask,
                        colourName(":/ball%1.jpg", colour));
    ballShadowTexture = GTexture(ballMask, BlendAlpha);
    // The sheets and the shadow are made, so the pixels can be released before the next large
    // pictures are taken.
    ballMask = GImage();

    GImage spikeMask = decodedPicture(QStringLiteral(":/ballspikemask.jpg"));
    for (int colour = 2; colour <= 6; ++colour)
        loadSpikedSheet(colour, spikeMask,
                        colourName(":/ballspike%1.jpg", colour));
    // Comes after the loop, unlike for the plain balls: loadSpikedSheet reads the mask's colour
    // bytes, and the alpha is needed just for the shadows.
    spikeMask.setAlphaFromBrightness(1.0f);
    // The mask has 32 cells for 64 frames, so frames 32 to 63 repeat the shadows of the first
    // half.
    spikedShadowFrames = wideCells(GTexture(spikeMask, BlendAlpha), 64);
    spikeMask = GImage();

    loadSplinters();

    // Starting at v 1 with a height of -1 turns the picture upside down without touching its
    // pixels; the dark overlay below is flipped in the same way.
    ballLightTexture = brightnessTexture(QStringLiteral(":/balllight.jpg"), true, BlendAdditive)
                           .subTexture(0.0f, 1.0f, 1.0f, -1.0f);
    ballDarkTexture = brightnessTexture(QStringLiteral(":/balldark.jpg"), false, BlendAlpha)
                          .subTexture(0.0f, 1.0f, 1.0f, -1.0f);
    blowFrames = wideCells(GTexture(decodedPicture(QStringLiteral(":/blow.png")), BlendAlpha), 24);
    progressMaskTexture = brightnessTexture(QStringLiteral(":/progressmask.jpg"), true, BlendAdditive);
    {
        GImage wall = decodedPicture(QStringLiteral(":/wall.jpg"));
        wall.setAlphaFromMask(decodedPicture(QStringLiteral(":/wallmask.jpg")), 1.0f);
        wallTexture = GTexture(wall, BlendAlpha);
    }
    glowTexture = GTexture(makeGlowImage(128, 1.4f), BlendAlpha);
    shockTexture = brightnessTexture(QStringLiteral(":/shock.jpg"), true, BlendAdditive);

    loadSounds();
    // Must stay last: a picture or sound loaded after this would be decoded on the calling thread.
    dropDecodedAssets();
}
