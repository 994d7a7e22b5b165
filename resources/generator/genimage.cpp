// Image helpers of the generator: noise, virtual-space painting, text, dilation and checked writers.
#include "resources/generator/gen.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QFileInfo>

namespace gen {

// Hashes the UTF-16 units of the text, not bytes. It does not change from run to run, as qHash
// may, so names give the same seeds in every build. Altering it alters the stream serials of the
// Ogg files.
uint64_t seedOf(const QString &text)
{
    uint64_t h = 1469598103934665603ull;   // FNV-1a
    for (QChar c : text) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

// A repeatable random value in [0, 1) for one lattice point. The casts to uint32_t give negative
// coordinates a defined value.
static double lattice(int x, int y, uint64_t seed)
{
    uint64_t h = seed ^ (uint64_t(uint32_t(x)) * 0x9E3779B97F4A7C15ull) ^ (uint64_t(uint32_t(y)) * 0xC2B2AE3D27D4EB4Full);
    h ^= h >> 29; h *= 0xBF58476D1CE4E5B9ull; h ^= h >> 32;
    // The top 53 bits are kept, as many as a double holds exactly, and divided by 2^53, so 1.0 is
    // never reached.
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

// Blends the values of the four lattice points around (x, y). A period px or py above zero makes
// the noise repeat after that many cells; zero leaves that axis without a period.
double valueNoise(double x, double y, int px, int py, uint64_t seed)
{
    double fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    double tx = x - fx, ty = y - fy;
    // Smooths the weight so that its slope is zero at the lattice points; plain linear blending
    // would show creases along the cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The second modulo handles negative cells: with p = 4, cell -1 gives -1, then 3. Cell 4 gives
    // 0, so the right edge of a tile uses the same values as its left edge.
    auto w = [](int v, int p) { return p > 0 ? ((v % p) + p) % p : v; };
    int x0 = w(ix, px), x1 = w(ix + 1, px), y0 = w(iy, py), y1 = w(iy + 1, py);
    double a = lattice(x0, y0, seed), b = lattice(x1, y0, seed);
    double c = lattice(x0, y1, seed), d = lattice(x1, y1, seed);
    return mix(mix(a, b, tx), mix(c, d, tx), ty);
}

double fractalNoise(double x, double y, int px, int py, int octaves, uint64_t seed)
{
    double sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the finer layers do not repeat the pattern of the
        // coarse one at a smaller scale.
        sum += amp * valueNoise(x, y, px, py, seed + uint64_t(o) * 7919);
        norm += amp;
        amp *= 0.5;
        x *= 2; y *= 2;
        // The period doubles along with the coordinates, so every octave repeats over the same
        // stretch of the picture and the sum still tiles.
        px = px > 0 ? px * 2 : 0;
        py = py > 0 ? py * 2 : 0;
    }
    // Dividing by the total weight, 1.75 for three octaves, keeps the result in the range of a
    // single layer. At least one octave is needed.
    return sum / norm;
}

// Blends all four channels, alpha included. The clamp keeps them valid for QColor when t lies
// outside 0 to 1.
QColor mixColor(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(clamp01(mix(a.redF(), b.redF(), t)), clamp01(mix(a.greenF(), b.greenF(), t)),
                            clamp01(mix(a.blueF(), b.blueF(), t)), clamp01(mix(a.alphaF(), b.alphaF(), t)));
}

// A factor above 1 brightens until each channel stops at full, which can shift the hue. Alpha is
// not scaled.
QColor scaled(const QColor &c, double k)
{
    return QColor::fromRgbF(clamp01(c.redF() * k), clamp01(c.greenF() * k), clamp01(c.blueF() * k), c.alphaF());
}

// A new QImage holds uninitialised memory, so this and the two helpers below fill it before anyone
// paints.
QImage newGrey(int w, int h)
{
    QImage img(w, h, QImage::Format_Grayscale8);
    img.fill(0);
    return img;
}

QImage newRgb(int w, int h, QColor fill)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

QImage newArgb(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// Lets callers draw in units of vw x vh whatever the pixel size: on a 1024 pixel wide picture with
// vw = 512, one unit is two pixels. The painter is left active, so the caller must end it before
// the picture is used.
void beginVirtual(QPainter &p, QImage &img, double vw, double vh)
{
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(img.width() / vw, img.height() / vh);
}

QString fontFile(const char *file)
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file);
}

QRawFont rawFont(const char *file, double px)
{
    // QRawFont is not shared between threads: each worker keeps its own.
    thread_local QHash<QString, QRawFont> cache;
    QString key = QString::fromLatin1(file) + QString::number(px);
    auto it = cache.find(key);
    if (it != cache.end())
        return *it;
    QRawFont font(fontFile(file), px);
    if (!font.isValid())
        fail(QString::fromLatin1(file), "font missing (install fonts-dejavu-core and fonts-dejavu-extra)");
    // A font that failed to load is cached as well, so each thread reports it once per size and
    // not for every text.
    cache.insert(key, font);
    return font;
}

// Joins the glyph outlines into one path that starts at x = 0 with its baseline at y = 0, so
// letters reach into negative y. `advance` may be null.
static QPainterPath textPath(const QString &text, double px, const char *file, double *advance)
{
    QRawFont font = rawFont(file, px);
    QPainterPath path;
    QVector<quint32> glyphs = font.glyphIndexesForString(text);
    QVector<QPointF> adv = font.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    double x = 0;
    for (int i = 0; i < glyphs.size(); ++i) {
        QPainterPath g = font.pathForGlyph(glyphs[i]);
        path.addPath(g.translated(x, 0));
        x += adv[i].x();
    }
    if (advance)
        *advance = x;
    return path;
}

QRectF textBounds(const QString &text, double px, const char *file)
{
    return textPath(text, px, file, nullptr).boundingRect();
}

// Centres the text on `c`: across by its drawn outline, and down by the capital height of the
// font. Words with and without descenders therefore share a baseline.
void drawText(QPainter &p, const QString &text, QPointF c, double px, const QBrush &fill, const char *file,
              double maxWidth, const QColor &outline, double outlineWidth)
{
    double advance = 0;
    QPainterPath path = textPath(text, px, file, &advance);
    QRectF box = path.boundingRect();
    double capHeight = rawFont(file, px).capHeight();
    double sx = 1;
    // Text that is too wide is squeezed sideways only: 200 units into 150 gives a factor of 0.75
    // and the same height. The width of the outline is not counted.
    if (maxWidth > 0 && box.width() > maxWidth)
        sx = maxWidth / box.width();
    QTransform t;
    // The steps act on the path in reverse order: first its middle moves to x = 0, then it is
    // squeezed about that point, then it is moved to its place.
    t.translate(c.x(), c.y() + capHeight / 2);
    t.scale(sx, 1);
    t.translate(-box.center().x(), 0);
    path = t.map(path);
    p.save();
    // The outline goes down first and the fill covers its inner half, so about half of
    // `outlineWidth` shows outside an opaque letter. The path is already squeezed, so the pen
    // keeps an even width.
    if (outline.isValid() && outlineWidth > 0) {
        p.setPen(QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

// Returns an opaque picture in which colour has spread from the visible pixels into the
// transparent ones, one pixel further in all eight directions per pass.
QImage dilatedColour(const QImage &input, int passes)
{
    QImage src = input.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    std::vector<float> r(size_t(w) * h), g(r.size()), b(r.size());
    std::vector<uint8_t> known(r.size());
    double sr = 0, sg = 0, sb = 0, n = 0;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * w + x;
            if (qAlpha(line[x]) >= 24) {   // faint texels carry too little colour to trust
                r[i] = qRed(line[x]); g[i] = qGreen(line[x]); b[i] = qBlue(line[x]);
                known[i] = 1;
                sr += r[i]; sg += g[i]; sb += b[i]; n += 1;
            }
        }
    }
    for (int pass = 0; pass < passes; ++pass) {
        // Pixels filled in this pass are marked in a copy, so they serve as sources only from the
        // next pass on. Otherwise colour would run along the scan direction within a single pass.
        std::vector<uint8_t> next = known;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * w + x;
                if (known[i])
                    continue;
                float ar = 0, ag = 0, ab = 0; int cnt = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= w || yy >= h)
                            continue;
                        size_t j = size_t(yy) * w + xx;
                        if (known[j]) { ar += r[j]; ag += g[j]; ab += b[j]; ++cnt; }
                    }
                if (cnt) {
                    r[i] = ar / cnt; g[i] = ag / cnt; b[i] = ab / cnt;
                    next[i] = 1;
                }
            }
        known.swap(next);
    }
    // Pixels out of reach of every pass get the mean of the trusted colours. If no pixel was
    // opaque enough, the sums stay zero and the picture is black.
    if (n > 0) { sr /= n; sg /= n; sb /= n; }
    QImage out(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * w + x;
            if (known[i])
                line[x] = qRgb(int(r[i] + 0.5f), int(g[i] + 0.5f), int(b[i] + 0.5f));
            else
                line[x] = qRgb(int(sr), int(sg), int(sb));
        }
    }
    return out;
}

// One byte per pixel taken from a 32-bit picture by `pick`.
template <class Pick>
static QImage greyFrom(const QImage &src, Pick pick)
{
    QImage out = newGrey(src.width(), src.height());
    for (int y = 0; y < src.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        uchar *o = out.scanLine(y);
        for (int x = 0; x < src.width(); ++x)
            o[x] = uchar(pick(line[x]));
    }
    return out;
}

QImage alphaMask(const QImage &input)
{
    return greyFrom(input.convertToFormat(QImage::Format_ARGB32), [](QRgb v) { return qAlpha(v); });
}

// Takes the red channel, not a weighted brightness, which is exact for pictures whose three
// channels are equal. A grey picture is returned as it is.
QImage toGrey(const QImage &img)
{
    if (img.format() == QImage::Format_Grayscale8)
        return img;
    return greyFrom(img.convertToFormat(QImage::Format_RGB32), [](QRgb v) { return qRed(v); });
}

// A power of two has a single bit set, so 8 & 7 is 0 while 12 & 11 is 8. Zero would pass the bit
// test and is excluded first.
bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

static QString pathOf(const QString &name) { return outDir() + "/" + name; }

static void checkTexture(const QString &name, const QImage &img)
{
    // The splash is a toolkit window, not a texture; every other picture must be a power of two.
    if (name == "splash.jpg")
        return;
    if (!isPowerOfTwo(img.width()) || !isPowerOfTwo(img.height()))
        fail(name, QString("size %1 x %2 is not a power of two").arg(img.width()).arg(img.height()));
}

// A broken rule is recorded and the work goes on, so one run can report several problems of the
// same picture. The file is read back to prove that it loads.
void writeJpeg(const QString &name, const QImage &img, int quality)
{
    checkTexture(name, img);
    if (quality < 95)
        fail(name, "JPEG quality below 95");
    // JPEG stores no transparency, so the alpha channel is dropped here.
    QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    if (!rgb.save(pathOf(name), "JPG", quality))
        fail(name, "could not be written");
    QImage back(pathOf(name));
    if (back.isNull() || back.size() != img.size())
        fail(name, "does not reload at its size");
}

void writeGreyJpeg(const QString &name, const QImage &grey, int quality)
{
    checkTexture(name, grey);
    // A colour source would be saved with three channels and would then fail the reload check
    // below.
    if (grey.format() != QImage::Format_Grayscale8)
        fail(name, "a mask must be written from a grey picture");
    if (!grey.save(pathOf(name), "JPG", quality))
        fail(name, "could not be written");
    QImage back(pathOf(name));
    if (back.isNull() || back.size() != grey.size())
        fail(name, "does not reload at its size");
    else if (back.format() != QImage::Format_Grayscale8)
        fail(name, "does not reload as a grey picture");
}

void writePng(const QString &name, const QImage &argb)
{
    checkTexture(name, argb);
    // The drawing format holds premultiplied colour; this turns it back into plain colour with
    // separate alpha, which is how PNG stores it.
    QImage img = argb.convertToFormat(QImage::Format_ARGB32);
    if (!img.save(pathOf(name), "PNG"))
        fail(name, "could not be written");
    QImage back(pathOf(name));
    // A palette or grey PNG would load without its alpha.
    if (back.isNull() || back.size() != argb.size() || back.depth() != 32 || !back.hasAlphaChannel())
        fail(name, "does not reload as 32-bit truecolour with alpha");
}

QImage reload(const QString &name) { return QImage(pathOf(name)); }

void checkSize(const QString &name, const QImage &img, int w, int h)
{
    if (img.width() != w || img.height() != h)
        fail(name, QString("is %1 x %2, must be %3 x %4").arg(img.width()).arg(img.height()).arg(w).arg(h));
}

// Checks that a border `margin` pixels wide inside every cw x ch cell stays dark, so that
// neighbouring cells do not show in each other.
void checkGutters(const QString &name, const QImage &img, int cw, int ch, int margin, int tolerance)
{
    QImage grey = toGrey(img);
    int worst = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        int cy = y % ch;
        bool rowEdge = cy < margin || cy >= ch - margin;
        for (int x = 0; x < grey.width(); ++x) {
            int cx = x % cw;
            // With cells 64 wide and a margin of 2, columns 0, 1, 62 and 63 of each cell are
            // tested. Only the brightest value found is kept, so a picture gives one report at
            // most.
            if (rowEdge || cx < margin || cx >= cw - margin)
                worst = std::max(worst, int(line[x]));
        }
    }
    if (worst > tolerance)
        fail(name, QString("cell gutter (%1 px) not clear: value %2").arg(margin).arg(worst));
}

} // namespace gen
