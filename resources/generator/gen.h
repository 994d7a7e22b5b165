// Shared pieces of the asset generator: the job registry, deterministic random numbers,
// image helpers and the writers that check what the game's loader relies on.
#pragma once

#include <QImage>
#include <QString>
#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QRawFont>
#include <cstdint>
#include <functional>
#include <vector>
#include <cmath>

class QPainter;

namespace gen {

constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- jobs
struct Job {
    QString group;   // "sprites", "screens", "effects" or "music"
    QString name;    // first file the job writes (for messages)
    std::function<void()> run;
};
std::vector<Job> &jobs();
void addJob(const QString &group, const QString &name, std::function<void()> run);
const QString &outDir();
void setOutDir(const QString &dir);
// Records a broken rule; the generator exits non-zero when any was recorded.
void fail(const QString &asset, const QString &what);
int failureCount();

void registerSprites();
void registerUi();
void registerScreens();
void registerEffects();
void registerMusic();

// ---------------------------------------------------------------- random numbers
// Our own generator and float conversion, so every standard library gives the same bytes.
class Rng {
public:
    explicit Rng(uint64_t seed) : s(seed) {}
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(next() % uint64_t(n)); }
private:
    uint64_t s;
};
uint64_t seedOf(const QString &text);

// Tileable value noise in [0, 1]: period px in x and py in y (in lattice cells).
double valueNoise(double x, double y, int px, int py, uint64_t seed);
double fractalNoise(double x, double y, int px, int py, int octaves, uint64_t seed);

inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smoothstep(double a, double b, double x) {
    double t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}
inline double mix(double a, double b, double t) { return a + (b - a) * t; }
QColor mixColor(const QColor &a, const QColor &b, double t);
QColor scaled(const QColor &c, double k);

// ---------------------------------------------------------------- images
QImage newGrey(int w, int h);          // Grayscale8, black
QImage newRgb(int w, int h, QColor fill = Qt::black);
QImage newArgb(int w, int h);          // ARGB32_Premultiplied, transparent
// A painter for a w x h picture shown over a virtual rectangle of vw x vh units (non-square pixels).
void beginVirtual(QPainter &p, QImage &img, double vw, double vh);
QRawFont rawFont(const char *file, double px);
QString fontFile(const char *file);
// Draws text centred on c with height in pixels of the painter's current space, as filled paths.
void drawText(QPainter &p, const QString &text, QPointF c, double px, const QBrush &fill,
              const char *file = "DejaVuSans-Bold.ttf", double maxWidth = 0,
              const QColor &outline = QColor(), double outlineWidth = 0);
QRectF textBounds(const QString &text, double px, const char *file = "DejaVuSans-Bold.ttf");

// Splits a straight or premultiplied ARGB picture into an opaque colour picture whose colour runs
// on past the silhouette (no dark fringes under linear filtering) and its grey mask.
QImage dilatedColour(const QImage &argb, int passes = 6);
QImage alphaMask(const QImage &argb);
QImage toGrey(const QImage &img);

bool isPowerOfTwo(int v);
// Writers: they check size, format and every global rule, then write and reload the file.
void writeJpeg(const QString &name, const QImage &img, int quality = 96);
void writeGreyJpeg(const QString &name, const QImage &grey, int quality = 97);
void writePng(const QString &name, const QImage &argb);
QImage reload(const QString &name);
void checkSize(const QString &name, const QImage &img, int w, int h);
// Pixels within `margin` of each cell border must stay at most `tolerance`.
void checkGutters(const QString &name, const QImage &grey, int cw, int ch, int margin, int tolerance);

// ---------------------------------------------------------------- sprites shared with the screens
QColor ballColour(int colour);              // colours 1 to 6
QImage ballFrame(int colour, int frame);    // 64 x 64 straight ARGB, its lighting not included
QImage ballLight();                         // 64 x 64 grey, additive highlight
QImage ballDark();                          // 64 x 64 grey, shading drawn black
QImage spikedFrame(int colour, int frame);  // 64 x 64 ARGB with baked lighting
QImage blowFrame(int frame);                // 64 x 64 ARGB
QImage wallArgb();                          // 16 x 64 ARGB
// A ball as the board shows it (sheet frame, shading, highlight, shadow) centred at c, d pixels wide.
void paintBall(QPainter &p, QPointF c, double d, int colour, int frame, bool shadow = true);
void paintSpiked(QPainter &p, QPointF c, double d, int colour, int frame, bool shadow = true);
void paintBlow(QPainter &p, QPointF c, double d, int frame);

// ---------------------------------------------------------------- puzzles (for thumbnails)
struct ThumbPuzzle {
    struct Ball { int x, y, colour; bool spiked; };
    struct Wall { int x, y, side; };
    QString name;
    int startX = 0, startY = 0, startDirection = 8;
    std::vector<Ball> balls;
    std::vector<Wall> walls;
};
ThumbPuzzle thumbnailPuzzle(int index);

// ---------------------------------------------------------------- sound
constexpr int kRate = 44100;
struct Stereo {
    std::vector<float> l, r;
    explicit Stereo(size_t n = 0) : l(n, 0.f), r(n, 0.f) {}
    size_t size() const { return l.size(); }
};
// Encodes 44100 Hz stereo Ogg Vorbis with a fixed serial and re-decodes it to check the stream.
void writeOgg(const QString &name, const Stereo &s, bool loop);
void normalise(Stereo &s, double peak);
// Takes out each channel's mean; for loops only, where a constant shift leaves the seam intact.
void removeDc(Stereo &s);
// Turns a loop round so that it starts at a quiet, flat point at most `lead` frames before its
// first beat: the codec rebuilds a stream's first samples least well when they start loud.
void startAtQuietPoint(Stereo &s, size_t lead);

} // namespace gen
