// Board sprites: balls rolled frame by frame, spiked balls, splinters, the flash, the shock ring,
// the wall bar and the glass over the progress meter.
#include "resources/generator/gen.h"

#include <QPainter>
#include <QPainterPath>

namespace gen {

namespace {

constexpr double kCell = 64.0;
constexpr double kBallR = 30.2;          // ball silhouette radius; 1 px and more stays clear
constexpr double kSpikeBodyR = 22.0;     // spiked ball body; with the spikes about 50 px and more
const char *kColourWords[7] = {"", "black", "red", "green", "blue", "white", "yellow"};

struct Vec3 { double x, y, z; };
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 norm(Vec3 a) { double l = std::sqrt(dot(a, a)); return {a.x / l, a.y / l, a.z / l}; }

// Light from the upper left and in front; image y grows downward.
const Vec3 kLight = norm({-0.55, -0.62, 0.75});

struct Rgb { double r, g, b; };
inline Rgb rgbOf(const QColor &c) { return {c.redF(), c.greenF(), c.blueF()}; }
inline Rgb lerp(Rgb a, Rgb b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
inline QRgb toArgb(Rgb c, double a)
{
    return qRgba(int(clamp01(c.r) * 255 + 0.5), int(clamp01(c.g) * 255 + 0.5), int(clamp01(c.b) * 255 + 0.5),
                 int(clamp01(a) * 255 + 0.5));
}

struct BallLook { Rgb base, band, spot; };
BallLook ballLook(int colour)
{
    switch (colour) {
    case 1: return {{0.23, 0.23, 0.25}, {0.50, 0.50, 0.54}, {0.42, 0.42, 0.46}};
    case 2: return {{0.80, 0.12, 0.12}, {0.98, 0.62, 0.55}, {0.50, 0.04, 0.06}};
    case 3: return {{0.14, 0.66, 0.22}, {0.66, 0.94, 0.62}, {0.05, 0.38, 0.12}};
    case 4: return {{0.16, 0.32, 0.86}, {0.62, 0.76, 1.00}, {0.06, 0.14, 0.50}};
    case 5: return {{0.82, 0.82, 0.84}, {0.66, 0.72, 0.84}, {0.60, 0.62, 0.68}};
    default: return {{0.92, 0.78, 0.12}, {1.00, 0.95, 0.62}, {0.70, 0.45, 0.04}};
    }
}

// The ball's surface in its own frame: flat colour, a tilted band and a few spots, so that the
// roll shows from every heading.
Rgb surface(const BallLook &look, Vec3 p)
{
    static const Vec3 bandAxis = norm({0.62, 0.48, 0.62});
    static const Vec3 spots[5] = {norm({0.62, 0.48, 0.62}), norm({-0.62, -0.48, -0.62}), norm({0.1, -0.9, 0.5}),
                                  norm({-0.8, 0.3, 0.3}), norm({0.4, 0.6, -0.7})};
    double d = std::fabs(dot(p, bandAxis));
    double band = 1 - smoothstep(0.16, 0.22, d);
    Rgb c = lerp(look.base, look.band, band);
    for (int i = 0; i < 5; ++i) {
        double s = dot(p, spots[i]);
        double spot = smoothstep(0.93, 0.955, s);
        c = lerp(c, i < 2 ? look.base : look.spot, spot);
        // a thin ring round the two band poles makes them read as discs
        if (i < 2)
            c = lerp(c, look.spot, (smoothstep(0.90, 0.915, s) - smoothstep(0.93, 0.945, s)) * 0.8);
    }
    return c;
}

// Renders a 64 x 64 sprite with n x n samples per pixel, centred on (32, 32). inside(px, py) says
// whether a sample is covered; the colour is the mean of colour(px, py) over the covered samples
// (over all samples where none is covered), so the edge keeps the sprite's own colour.
template <class Inside, class Colour>
QImage supersample(Inside inside, Colour colour, int n = 4)
{
    QImage img(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < 64; ++x) {
            Rgb in{0, 0, 0}, all{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    double px = x + (sx + 0.5) / n - 32.0, py = y + (sy + 0.5) / n - 32.0;
                    Rgb c = colour(px, py);
                    bool hit = inside(px, py);
                    Rgb &acc = hit ? in : all;
                    acc.r += c.r; acc.g += c.g; acc.b += c.b;
                    covered += hit;
                }
            Rgb mean = covered ? Rgb{in.r / covered, in.g / covered, in.b / covered}
                               : Rgb{all.r / (n * n), all.g / (n * n), all.b / (n * n)};
            line[x] = toArgb(mean, double(covered) / (n * n));
        }
    }
    return img;
}

// A disc of radius rad; f(nx, ny) colours the unit disc, samples outside it take the rim's colour.
template <class F>
QImage renderDisc(double rad, F f)
{
    return supersample([rad](double px, double py) { return px * px + py * py < rad * rad; },
                       [rad, &f](double px, double py) {
                           double nx = px / rad, ny = py / rad, rr = nx * nx + ny * ny;
                           if (rr >= 1) { double l = std::sqrt(rr) * 1.0001; nx /= l; ny /= l; }
                           return f(nx, ny);
                       });
}

QImage discMask(double rad)
{
    return alphaMask(renderDisc(rad, [](double, double) { return Rgb{1, 1, 1}; }));
}

QImage sheetOf(const std::function<QImage(int)> &frame, int cols, int rows, int cw, int ch)
{
    QImage sheet(cols * cw, rows * ch, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (int i = 0; i < cols * rows; ++i)
        p.drawImage((i % cols) * cw, (i / cols) * ch, frame(i));
    p.end();
    return sheet;
}

// ---------------------------------------------------------------- spiked balls
constexpr int kSpikes = 12;

double spikeAngle(int j) { return (15.0 + 30.0 * j) * kPi / 180; }

double spikeLength(int j, int k)
{
    // Spikes at angle a and -a pulse together, so the silhouette stays symmetric about the
    // horizontal axis (the sprite is mirrored, its shadow is not).
    int pair = std::min(j, kSpikes - 1 - j);
    double phase = 2 * kPi * (k % 32) / 32.0 + pair * kPi / 3;
    return 27.0 + 3.9 * (0.5 + 0.5 * std::cos(phase));
}

// Returns 0 outside, 1 on the body, 2 on a spike; along/side give the spike coordinates.
int spikedShape(double px, double py, int k, int *spike = nullptr, double *side = nullptr, double *along = nullptr)
{
    double r = std::hypot(px, py);
    if (r < kSpikeBodyR)
        return 1;
    for (int j = 0; j < kSpikes; ++j) {
        double a = spikeAngle(j);
        double ax = std::cos(a), ay = std::sin(a);
        double t = px * ax + py * ay, s = -px * ay + py * ax;
        double len = spikeLength(j, k), t0 = kSpikeBodyR - 4;
        if (t < t0 || t > len)
            continue;
        double half = 6.0 * std::pow((len - t) / (len - t0), 0.9);
        if (std::fabs(s) < half) {
            if (spike) *spike = j;
            if (side) *side = half > 0 ? s / half : 0;
            if (along) *along = (t - t0) / (len - t0);
            return 2;
        }
    }
    return 0;
}

Rgb spikedColour(int colour, int k, double px, double py)
{
    const BallLook look = ballLook(colour);
    int j = 0; double side = 0, along = 0;
    int part = spikedShape(px, py, k, &j, &side, &along);
    double pulse = 0.5 + 0.5 * std::sin(2 * kPi * (k % 32) / 32.0);
    if (part == 2) {
        // polished steel, lit on the side facing the upper left, warmed by the ball's colour
        // a steel cone: its lit flank faces the upper left, a sharp glint runs along it
        double a = spikeAngle(j);
        double litSign = (-std::sin(a) * kLight.x + std::cos(a) * kLight.y) > 0 ? -1 : 1;
        double shade = 0.5 + 0.5 * side * litSign;
        double glint = std::exp(-std::pow((side - 0.4 * litSign) / 0.22, 2));
        double v = (0.2 + 0.55 * shade + 0.45 * glint) * (0.85 + 0.25 * along);
        Rgb steel{v * 0.95, v * 0.97, v * 1.03};
        return lerp(steel, look.base, 0.1);
    }
    double rad = kSpikeBodyR;
    double nx = px / rad, ny = py / rad, rr = nx * nx + ny * ny;
    if (rr >= 1) { double l = std::sqrt(rr) * 1.0001; nx /= l; ny /= l; rr = 1; }
    Vec3 n{nx, ny, std::sqrt(std::max(0.0, 1 - rr))};
    double lambert = std::max(0.0, dot(n, kLight));
    Vec3 h = norm({kLight.x, kLight.y, kLight.z + 1});
    double spec = std::pow(std::max(0.0, dot(n, h)), 40);
    // a darker collar where the spikes sit and a core that glows with the pulse
    Rgb base = look.base;
    if (colour == 5) base = {0.78, 0.78, 0.80};
    double collar = smoothstep(0.72, 0.95, std::sqrt(rr));
    Rgb c{base.r * (0.30 + 0.80 * lambert), base.g * (0.30 + 0.80 * lambert), base.b * (0.30 + 0.80 * lambert)};
    c = lerp(c, {base.r * 0.25, base.g * 0.25, base.b * 0.25}, collar * 0.7);
    double glow = (1 - smoothstep(0.0, 0.55, std::sqrt(rr))) * (0.12 + 0.18 * pulse);
    c = {c.r + glow * look.band.r, c.g + glow * look.band.g, c.b + glow * look.band.b};
    c = {c.r + spec * 0.9, c.g + spec * 0.9, c.b + spec * 0.9};
    // four studs facing the viewer
    static const double studs[4][2] = {{-0.42, 0.05}, {0.38, -0.2}, {0.05, 0.45}, {0.1, -0.55}};
    for (const auto &sd : studs) {
        double d = std::hypot(nx - sd[0], ny - sd[1]);
        double stud = 1 - smoothstep(0.09, 0.13, d);
        double shine = 1 - smoothstep(0.0, 0.06, std::hypot(nx - sd[0] + 0.03, ny - sd[1] + 0.03));
        c = lerp(c, {0.55 + 0.4 * shine, 0.56 + 0.4 * shine, 0.6 + 0.4 * shine}, stud);
    }
    return c;
}

QImage spikedImage(int colour, int k, bool maskOnly)
{
    return supersample([k](double px, double py) { return spikedShape(px, py, k) != 0; },
                       [=](double px, double py) { return maskOnly ? Rgb{1, 1, 1} : spikedColour(colour, k, px, py); });
}

// ---------------------------------------------------------------- splinters
QPainterPath shardPath()
{
    // A curved piece of shell: a convex outer arc and a broken inner edge, about 20 px across.
    QPainterPath path;
    path.moveTo(-10.5, 1.5);
    path.cubicTo(-8.5, -6.5, 2.0, -10.5, 10.0, -4.0);
    path.lineTo(7.0, -1.0);
    path.lineTo(8.0, 3.0);
    path.lineTo(2.5, 2.0);
    path.lineTo(0.0, 6.5);
    path.lineTo(-4.0, 3.0);
    path.closeSubpath();
    return path;
}

QImage splinterCell(int colour, int j, bool maskOnly)
{
    QImage img(32 * 4, 32 * 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    p.translate(16, 16);
    p.rotate(j * 11.25);
    QPainterPath path = shardPath();
    if (maskOnly) {
        p.fillPath(path, Qt::white);
    } else {
        BallLook look = ballLook(colour);
        QColor base = QColor::fromRgbF(look.base.r, look.base.g, look.base.b);
        QColor light = QColor::fromRgbF(look.band.r, look.band.g, look.band.b);
        QLinearGradient g(0, -10, 0, 6);
        g.setColorAt(0, light);
        g.setColorAt(0.35, base);
        g.setColorAt(1, scaled(base, 0.55));
        p.fillPath(path, g);
        QPainterPath rim;
        rim.moveTo(-10.5, 1.5);
        rim.cubicTo(-8.5, -6.5, 2.0, -10.5, 10.0, -4.0);
        p.setPen(QPen(mixColor(light, Qt::white, 0.5), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setClipPath(path);
        p.drawPath(rim);
    }
    p.end();
    return img.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------- flash
Rgb blowColour(double heat)
{
    // white-yellow when hot, through orange to a dull red ember
    if (heat > 0.75) return lerp({1.0, 0.86, 0.45}, {1.0, 0.99, 0.9}, (heat - 0.75) / 0.25);
    if (heat > 0.4) return lerp({1.0, 0.55, 0.15}, {1.0, 0.86, 0.45}, (heat - 0.4) / 0.35);
    return lerp({0.55, 0.12, 0.05}, {1.0, 0.55, 0.15}, heat / 0.4);
}

} // namespace

QColor ballColour(int colour)
{
    BallLook l = ballLook(colour);
    return QColor::fromRgbF(l.base.r, l.base.g, l.base.b);
}

QImage ballFrame(int colour, int frame)
{
    const BallLook look = ballLook(colour);
    double th = frame * 2 * kPi / 64;
    double c = std::cos(th), s = std::sin(th);
    return renderDisc(kBallR, [&](double nx, double ny) {
        double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
        // turning by th about the vertical axis carries the front of the ball toward +u
        Vec3 body{nx * c - nz * s, ny, nx * s + nz * c};
        return surface(look, body);
    });
}

QImage ballLight()
{
    QImage out = newGrey(64, 64);
    QImage cover = discMask(kBallR - 0.4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double px = (x + 0.5 - 32) / kBallR, py = (y + 0.5 - 32) / kBallR;
            double d = std::hypot(px + 0.4, py + 0.4);
            double r = std::hypot(px, py);
            double spot = std::exp(-std::pow(d / 0.17, 2)) * 0.95 + std::exp(-std::pow(d / 0.42, 2)) * 0.28;
            double rim = smoothstep(0.72, 0.97, r) * std::max(0.0, (px + py) / (r + 1e-9)) * 0.22;
            double v = clamp01(spot + rim) * cover.pixelColor(x, y).redF();
            out.scanLine(y)[x] = uchar(v * 255 + 0.5);
        }
    return out;
}

QImage ballDark()
{
    QImage out = newGrey(64, 64);
    QImage cover = discMask(kBallR - 0.2);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double nx = (x + 0.5 - 32) / kBallR, ny = (y + 0.5 - 32) / kBallR, rr = nx * nx + ny * ny;
            if (rr >= 1) { double l = std::sqrt(rr); nx /= l; ny /= l; rr = 1; }
            Vec3 n{nx, ny, std::sqrt(1 - rr)};
            // wrapped lighting keeps the terminator soft; the limb darkens all round
            double wrap = clamp01(0.5 + 0.5 * dot(n, kLight));
            double crescent = 0.85 * std::pow(1 - wrap, 1.4);
            double limb = 0.35 * std::pow(1 - n.z, 2) * (1 - wrap * 0.8);
            double v = 1 - (1 - crescent) * (1 - limb);
            out.scanLine(y)[x] = uchar(clamp01(v) * cover.pixelColor(x, y).redF() * 255 + 0.5);
        }
    return out;
}

QImage spikedFrame(int colour, int frame) { return spikedImage(colour, frame % 32, false); }

QImage blowFrame(int f)
{
    // A fireball that swells fast, throws soft rays, cools from white through orange to a red
    // glow and thins out; shown four times enlarged, so every shape is soft.
    QImage img(64, 64, QImage::Format_ARGB32);
    const double t = f / 23.0;
    const double grow = 1 - (1 - t) * (1 - t) * (1 - t);
    const double rc = 9 + 15 * grow;                      // fireball radius
    const double fade = std::pow(1 - t, 1.5);              // zero on the held last frame
    const double flare = std::exp(-t * 5);                 // the first frames' white flare
    const uint64_t seed = 0xB10Bull;
    for (int y = 0; y < 64; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < 64; ++x) {
            double px = x + 0.5 - 32, py = y + 0.5 - 32;
            double r = std::hypot(px, py);
            double phi = std::atan2(py, px) / (2 * kPi) + 0.5;   // 0..1 round the centre
            // a billowing rim: the edge radius wanders with the angle and drifts with time
            double edge = rc * (0.82 + 0.3 * fractalNoise(phi * 7, t * 2.5, 7, 0, 3, seed));
            double body = 1 - smoothstep(edge - 5 - 3 * t, edge + 2, r);
            double billow = 0.65 + 0.5 * fractalNoise(px / 6 + 11, py / 6 - t * 3, 0, 0, 3, seed + 3);
            double core = std::exp(-std::pow(r / (4 + 9 * grow), 2)) * (0.4 + 1.4 * flare);
            double rays = std::pow(fractalNoise(phi * 16, 0.5, 16, 0, 2, seed + 9), 3) * 3.0 *
                          std::exp(-std::pow(r / (rc * 1.25), 2)) * (0.3 + 0.7 * flare);
            double window = 1 - smoothstep(25, 30.5, r);
            double a = clamp01(body * billow * 1.1 + core + rays) * fade * window;
            double heat = clamp01(core * (1.2 - 0.9 * t) + body * billow * (0.75 - 0.7 * t) + rays * 0.5 * (1 - t));
            line[x] = toArgb(blowColour(heat), a);
        }
    }
    return img;
}

QImage wallArgb()
{
    // 16 x 64 for a bar 141.7 units thick and 212.5 long; the bar is the middle 9 px.
    QImage img(16, 64, QImage::Format_ARGB32);
    uint64_t seed = 0x3A11ull;
    for (int y = 0; y < 64; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < 16; ++x) {
            double u = (x + 0.5 - 8.0) / 4.5;   // -1 .. 1 across the bar
            double cover = 0;
            for (int s = 0; s < 4; ++s) {
                double su = (x + (s + 0.5) / 4 - 8.0) / 4.5;
                cover += std::fabs(su) < 1 ? 0.25 : 0;
            }
            double uc = std::max(-1.0, std::min(1.0, u));
            // a bronze bar seen from above: a bright bevel toward the light, a dark one away from
            // it, so it reads on light and dark boards alike
            double bevel = uc < -0.45 ? mix(1.7, 1.0, (uc + 1) / 0.55) : (uc > 0.45 ? mix(0.72, 0.3, (uc - 0.45) / 0.55) : 0.8);
            // along v the grain repeats every 64 px, so wall segments join without a seam
            double grain = 0.9 + 0.18 * fractalNoise(x / 6.0, y / 8.0, 0, 8, 2, seed);
            double v = bevel * grain;
            // darker than every board, with a bright bevel, so it also stands out on the pale sand
            Rgb stone{0.54 * v, 0.40 * v, 0.26 * v};
            line[x] = toArgb(stone, cover);
        }
    }
    return img;
}

void paintBall(QPainter &p, QPointF c, double d, int colour, int frame, bool shadow)
{
    QImage colourFrame = ballFrame(colour, frame);
    QImage dark = ballDark(), light = ballLight();
    QImage darkArgb(64, 64, QImage::Format_ARGB32), lightArgb(64, 64, QImage::Format_ARGB32_Premultiplied);
    QImage shadowArgb(64, 64, QImage::Format_ARGB32);
    QImage mask = discMask(kBallR);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            darkArgb.setPixel(x, y, qRgba(0, 0, 0, dark.scanLine(y)[x]));
            int l = light.scanLine(y)[x];
            lightArgb.setPixel(x, y, qRgba(l, l, l, l));
            shadowArgb.setPixel(x, y, qRgba(0, 0, 0, int(mask.scanLine(y)[x] * 0.3)));
        }
    if (shadow)
        p.drawImage(QRectF(c.x() - 0.5 * d, c.y() - 0.5 * d + 0.1 * d, 1.2 * d, 1.2 * d), shadowArgb);
    p.drawImage(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), colourFrame);
    p.drawImage(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), darkArgb);
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.drawImage(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), lightArgb);
    p.restore();
}

void paintSpiked(QPainter &p, QPointF c, double d, int colour, int frame, bool shadow)
{
    double s = d * 1.28;
    QImage img = spikedImage(colour, frame % 32, false);
    if (shadow) {
        QImage sh = spikedImage(colour, frame % 32, true);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sh.setPixel(x, y, qRgba(0, 0, 0, int(qAlpha(sh.pixel(x, y)) * 0.3)));
        p.drawImage(QRectF(c.x() - 0.5 * s, c.y() - 0.5 * s + 0.1 * s, 1.2 * s, 1.2 * s), sh);
    }
    p.drawImage(QRectF(c.x() - s / 2, c.y() - s / 2, s, s), img);
}

void paintBlow(QPainter &p, QPointF c, double d, int frame)
{
    p.drawImage(QRectF(c.x() - d / 2, c.y() - d / 2, d, d), blowFrame(frame));
}

// A sheet mask must keep its cell gutters clear, before and after JPEG coding.
static void writeSheetMask(const QString &name, const QImage &mask, int cw, int ch, int margin)
{
    checkGutters(name, mask, cw, ch, margin, 0);
    writeGreyJpeg(name, mask, 100);
    checkGutters(name, toGrey(reload(name)), cw, ch, margin, 3);
}

void registerSprites()
{
    const QString g = "sprites";
    addJob(g, "ballmask.jpg", [] {
        writeSheetMask("ballmask.jpg", discMask(kBallR), 64, 64, 1);
    });
    for (int colour = 1; colour <= 6; ++colour)
        addJob(g, QString("ball%1.jpg").arg(kColourWords[colour]), [colour] {
            QString name = QString("ball%1.jpg").arg(kColourWords[colour]);
            QImage sheet = sheetOf([colour](int i) { return ballFrame(colour, i); }, 8, 8, 64, 64);
            writeJpeg(name, dilatedColour(sheet, 2), 96);
            checkSize(name, reload(name), 512, 512);
        });
    addJob(g, "balllight.jpg", [] {
        QImage img = ballLight();
        checkGutters("balllight.jpg", img, 64, 64, 1, 0);
        writeGreyJpeg("balllight.jpg", img);
    });
    addJob(g, "balldark.jpg", [] {
        QImage img = ballDark();
        checkGutters("balldark.jpg", img, 64, 64, 1, 0);
        writeGreyJpeg("balldark.jpg", img);
    });
    addJob(g, "ballspikemask.jpg", [] {
        QImage sheet = sheetOf([](int k) { return spikedImage(2, k, true); }, 8, 4, 64, 64);
        QImage mask = alphaMask(sheet);
        // the shadow is drawn unmirrored under a mirrored sprite: each silhouette must be symmetric
        for (int k = 0; k < 32; ++k)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) {
                    int cx = (k % 8) * 64, cy = (k / 8) * 64;
                    int a = mask.scanLine(cy + y)[cx + x], b = mask.scanLine(cy + 63 - y)[cx + x];
                    if (std::abs(a - b) > 1) {
                        fail("ballspikemask.jpg", QString("frame %1 is not symmetric about its horizontal axis").arg(k));
                        return;
                    }
                }
        writeSheetMask("ballspikemask.jpg", mask, 64, 64, 1);
    });
    for (int colour = 2; colour <= 6; ++colour)
        addJob(g, QString("ballspike%1.jpg").arg(kColourWords[colour]), [colour] {
            QString name = QString("ballspike%1.jpg").arg(kColourWords[colour]);
            // The second half of the sheet repeats the first: each frame is drawn once.
            std::vector<QImage> frames;
            for (int k = 0; k < 32; ++k)
                frames.push_back(spikedImage(colour, k, false));
            QImage sheet = sheetOf([&frames](int i) { return frames[size_t(i % 32)]; }, 8, 8, 64, 64);
            writeJpeg(name, dilatedColour(sheet, 4), 96);
        });
    addJob(g, "splintermask.jpg", [] {
        QImage sheet = sheetOf([](int j) { return splinterCell(2, j, true); }, 8, 4, 32, 32);
        writeSheetMask("splintermask.jpg", alphaMask(sheet), 32, 32, 4);
    });
    for (int colour = 2; colour <= 6; ++colour)
        addJob(g, QString("splinter%1.jpg").arg(kColourWords[colour]), [colour] {
            QString name = QString("splinter%1.jpg").arg(kColourWords[colour]);
            QImage sheet = sheetOf([colour](int j) { return splinterCell(colour, j, false); }, 8, 4, 32, 32);
            writeJpeg(name, dilatedColour(sheet, 6), 96);
        });
    addJob(g, "blow.png", [] {
        QImage sheet = sheetOf([](int f) { return f < 24 ? blowFrame(f) : QImage(64, 64, QImage::Format_ARGB32); }, 8, 4, 64, 64);
        QPainter p(&sheet);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(0, 192, 512, 64, Qt::transparent);   // row 3 stays empty
        p.end();
        QImage alpha = alphaMask(sheet);
        checkGutters("blow.png", alpha, 64, 64, 1, 0);
        double sum = 0;
        for (int y = 128; y < 192; ++y)
            for (int x = 448; x < 512; ++x)
                sum += alpha.scanLine(y)[x];
        if (sum / (64 * 64 * 255.0) > 0.02)
            fail("blow.png", "the last frame, held to the end, is not almost transparent");
        writePng("blow.png", sheet);
    });
    addJob(g, "shock.jpg", [] {
        QImage img = newGrey(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                double px = x + 0.5 - 64, py = y + 0.5 - 64;
                double r = std::hypot(px, py);
                double phi = std::atan2(py, px) / (2 * kPi) + 0.5;
                double streak = fractalNoise(phi * 18, r / 10.0, 18, 0, 2, 0x5C0Cull);
                double ring = std::exp(-std::pow((r - 54.4) / 4.2, 2));
                double halo = 0.3 * std::exp(-std::pow((r - 49) / 8.0, 2));
                double v = (ring + halo) * (0.35 + 0.85 * streak) * (1 - smoothstep(60, 63, r)) * smoothstep(28, 40, r);
                img.scanLine(y)[x] = uchar(clamp01(v) * 255 + 0.5);
            }
        writeGreyJpeg("shock.jpg", img);
    });
    addJob(g, "wall.jpg", [] {
        QImage argb = wallArgb();
        writeJpeg("wall.jpg", dilatedColour(argb, 8), 97);
        writeGreyJpeg("wallmask.jpg", alphaMask(argb), 100);
        checkSize("wall.jpg", reload("wall.jpg"), 16, 64);
        checkSize("wallmask.jpg", reload("wallmask.jpg"), 16, 64);
    });
    addJob(g, "progressmask.jpg", [] {
        // 150 x 2550 units over 128 x 1024 texels; the tube is centred on column 85 (x 3900).
        QImage img(128, 1024, QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p;
        beginVirtual(p, img, 150, 2550);
        p.translate(-3800, -100);
        QPainterPath tube;
        tube.addRoundedRect(QRectF(3854, 124, 92, 2700), 46, 46);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(90, 90, 110), 24));
        p.drawPath(tube);
        p.setPen(QPen(QColor(235, 235, 245), 11));
        p.drawPath(tube);
        // tick marks every tenth of the bar (y 2740 down to 140)
        for (int k = 1; k < 10; ++k) {
            double y = 2740 - 260.0 * k;
            p.setPen(QPen(QColor(200, 200, 215), k == 5 ? 22 : 16, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(k == 5 ? 3812 : 3822, y), QPointF(3846, y));
        }
        p.end();
        writeGreyJpeg("progressmask.jpg", toGrey(img));
    });
}

} // namespace gen
