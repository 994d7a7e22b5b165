// Screen pictures: the four play-screen themes, the full-screen backdrops, titles, portal banners,
// puzzle thumbnails and the help scenes.
#include "resources/generator/gen.h"

#include <QPainter>
#include <QPainterPath>

namespace gen {

namespace {

// Paints still pictures in two layers: a per-pixel function lays down the ground with its noise,
// then a QPainter draws plates, balls and letters over it. The large screens use a space of 4000
// by 3000 units squeezed into 1024 by 1024 texels, so a length covers fewer texels across than
// down and a circle is stored as an ellipse. Small colour and noise helpers feed the painters, and
// the registration function at the end wraps the painters in jobs that write JPEG files. Scatter
// and noise start from fixed seeds, and no painter here leaves state for the next.
constexpr double W = 4000, H = 3000;        // virtual screen
// Twelve cells of 212.5 make a board of 2550 units, from x 1035 to 3585 and y 215 to 2765. The
// pixel fill and the painted rim and grid both read these numbers, which keeps the lines on the
// cell borders.
constexpr double kBoardX = 1035, kBoardY = 215, kCellV = 212.5;

struct Rgb { double r, g, b; };
inline Rgb lerp(Rgb a, Rgb b, double t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
inline Rgb mul(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }
// Adding 0.5 before the cut to int rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. The
// clamp comes first so that a channel pushed past 1 by mul or an added glow cannot spill into its
// neighbour.
inline QRgb pack(Rgb c) { return qRgb(int(clamp01(c.r) * 255 + 0.5), int(clamp01(c.g) * 255 + 0.5), int(clamp01(c.b) * 255 + 0.5)); }
inline QColor qc(Rgb c) { return QColor(pack(c)); }

// Fills a 1024 x 1024 picture pixel by pixel from a function of virtual coordinates.
template <class F>
QImage fillVirtual(F f)
{
    QImage img(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < 1024; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        // Colours are sampled at pixel centres: column 0 asks for x 0.5 * 4000 / 1024 = 1.95 and
        // column 1023 for 3998.05, so f stays strictly inside the virtual screen.
        for (int x = 0; x < 1024; ++x)
            line[x] = pack(f((x + 0.5) * W / 1024, (y + 0.5) * H / 1024));
    }
    return img;
}

// The scale of the pattern is set by the caller's divisor: a larger one gives broader features,
// and different divisors for x and y stretch the pattern along one axis.
double n2(double x, double y, uint64_t seed, int oct = 4) { return fractalNoise(x, y, 0, 0, oct, seed); }

// ---------------------------------------------------------------- HUD themes
// Plate colours: light behind the dark score, dark behind the pale texts; the edge and caption colours.
struct Theme {
    Rgb light, dark, edge, caption;
};

Theme themeOf(int t)
{
    // The default branch is theme 3, here as well as in hudBackground and boardCell. A further
    // theme needs its own case in the three of them, or it falls back to the studio look.
    switch (t) {
    case 0: return {{0.93, 0.89, 0.78}, {0.08, 0.22, 0.34}, {0.55, 0.42, 0.28}, {0.95, 0.92, 0.82}};
    case 1: return {{0.90, 0.87, 0.80}, {0.17, 0.19, 0.23}, {0.40, 0.36, 0.33}, {0.95, 0.90, 0.80}};
    case 2: return {{0.91, 0.86, 0.70}, {0.17, 0.11, 0.07}, {0.35, 0.24, 0.13}, {0.92, 0.95, 0.78}};
    default: return {{0.84, 0.87, 0.92}, {0.05, 0.05, 0.09}, {0.85, 0.20, 0.75}, {0.55, 0.95, 1.00}};
    }
}

// Colour of the ground outside the board. The strip left of x 930 gets a calmer material because
// the text plates and the small serpent sit on it; it ends before the board's dark rim, which
// reaches out to x 975.
Rgb hudBackground(int t, double x, double y)
{
    // The seed offsets below keep the patterns apart across themes too: theme 0 uses 1001 and
    // 1002, theme 1 uses 1004 to 1006, theme 2 uses 1008 to 1010 and theme 3 uses 1012. Reusing an
    // offset can make two patterns line up.
    uint64_t s = 1000 + t;
    switch (t) {
    case 0: { // the sea with soft swell, driftwood on the left
        if (x < 930) {
            double plank = std::floor(y / 300);
            double grain = n2(x / 600 + plank * 3, y / 40, s + 1, 3);
            // Dividing x by 600 but y by 40 draws the grain out along the plank. The plank number
            // shifts the sample by 3 per plank, so the grain breaks at a joint instead of running
            // through it.
            double seam = smoothstep(0, 14, std::fmod(y, 300)) * (1 - smoothstep(286, 300, std::fmod(y, 300)));
            // The seam factor is 0 on a joint and climbs to 1 within 14 units on either side,
            // which makes the wood there 0.55 as bright as in the middle of a plank.
            Rgb wood = lerp({0.46, 0.36, 0.27}, {0.66, 0.56, 0.44}, grain);
            return mul(wood, 0.55 + 0.45 * seam);
        }
        double swell = n2(x / 500, y / 160, s + 2, 4);
        double deep = y / H;
        Rgb sea = lerp({0.20, 0.55, 0.66}, {0.07, 0.28, 0.45}, deep);
        // Cubing the swell keeps the pale colour to the crests: a swell of 0.5 mixes in 0.125 *
        // 0.8 = 0.1 of it, while 0.9 mixes in about 0.58.
        return lerp(sea, {0.55, 0.80, 0.85}, std::pow(swell, 3) * 0.8);
    }
    case 1: { // brick wall with slate panel on the left
        if (x < 930) {
            double n = n2(x / 90, y / 90, s + 3, 4);
            return lerp({0.22, 0.24, 0.28}, {0.32, 0.34, 0.39}, n);
        }
        double row = std::floor(y / 110);
        // Odd rows slide by 120, half of a brick's 240, which gives the staggered bond.
        double off = std::fmod(row, 2) * 120;
        double bx = std::fmod(x + off, 240), by = std::fmod(y, 110);
        // The joint is 16 units wide but 12 high because of the uneven squeeze: both come to about
        // 4.1 texels.
        double mortar = (bx < 16 || by < 12) ? 1 : 0;
        // One number for the whole brick, so its base tone is flat and only the finer noise varies
        // inside it. Across this screen the column differs by less than 31, so no two bricks share
        // a number through 17 and 31 cancelling out.
        double id = std::floor((x + off) / 240) * 17 + row * 31;
        double tone = valueNoise(id, 0.5, 0, 0, s + 4);
        Rgb brick = lerp({0.50, 0.22, 0.16}, {0.66, 0.34, 0.24}, tone);
        brick = mul(brick, 0.85 + 0.3 * n2(x / 40, y / 40, s + 5, 2));
        return mortar > 0 ? Rgb{0.55, 0.52, 0.47} : brick;
    }
    case 2: { // leaves and bark
        if (x < 930) {
            double grain = n2(x / 25, y / 500, s + 6, 4);
            return lerp({0.28, 0.18, 0.10}, {0.46, 0.31, 0.18}, grain);
        }
        double leaf = n2(x / 120, y / 120, s + 7, 5);
        // The fourth power leaves just the brightest patches: a noise value of 0.5 falls to 0.06.
        double spot = std::pow(n2(x / 60 + 9, y / 60, s + 8, 3), 4);
        return lerp(lerp({0.08, 0.20, 0.09}, {0.20, 0.40, 0.16}, leaf), {0.55, 0.70, 0.30}, spot * 0.7);
    }
    default: { // studio: deep violet with soft light and a few neon strips behind the glass
        // A broad bell of light centred near the middle of the board, which lies at 2310, 1490. It
        // fades towards the screen's edges.
        double glow = std::exp(-std::pow((x - 2300) / 2200, 2) - std::pow((y - 1500) / 1700, 2));
        double n = n2(x / 300, y / 300, s + 9, 3);
        Rgb c = lerp({0.04, 0.03, 0.08}, {0.16, 0.10, 0.26}, glow * 0.8 + n * 0.15);
        // The sum x * 0.5 + y makes slanted bands 900 units apart, and d1 is the distance from a
        // band's middle, 0 to 450. A narrow core of 0.35 and a wide halo of 0.12 are added, so the
        // middle gets 0.47 of the neon colour and d1 30 about 0.25.
        double d1 = std::fabs(std::fmod(x * 0.5 + y + 4000, 900) - 450);
        double strip = std::exp(-std::pow(d1 / 30, 2)) * 0.35 + std::exp(-std::pow(d1 / 160, 2)) * 0.12;
        // The colour alternates from band to band. The switch falls where d1 is 450 and the strip
        // has faded almost to zero, so no hard edge shows.
        Rgb neon = std::fmod(std::floor((x * 0.5 + y + 4000) / 900), 2) ? Rgb{1.0, 0.25, 0.8} : Rgb{0.2, 0.85, 1.0};
        return {c.r + strip * neon.r, c.g + strip * neon.g, c.b + strip * neon.b};
    }
    }
}

// Colour of one point inside cell cx, cy. Both indexes must be 0 to 11 and match x and y, since u
// and v are measured from that cell's corner. Rows count downwards here, unlike in the thumbnails
// and help scenes.
Rgb boardCell(int t, double x, double y, int cx, int cy)
{
    uint64_t s = 2000 + t;
    double u = (x - kBoardX) / kCellV - cx, v = (y - kBoardY) / kCellV - cy;   // 0..1 in the cell
    bool odd = (cx + cy) % 2;
    switch (t) {
    case 0: { // rippled wet sand
        // The ripple uses x itself and not the place in the cell, so it runs on across cell
        // borders; the noise term bends the lines. One wave is about 377 units, a little under two
        // cells.
        double ripple = 0.5 + 0.5 * std::sin(x / 60 + 3 * n2(x / 400, y / 400, s, 2));
        double n = n2(x / 50, y / 50, s + 1, 3);
        Rgb sand = odd ? Rgb{0.66, 0.57, 0.42} : Rgb{0.71, 0.62, 0.46};
        return mul(sand, 0.9 + 0.08 * ripple + 0.08 * n);
    }
    case 1: { // one cobble per cell, domed
        // The larger of the two offsets gives square rings, 0 at the centre and 1 on the cell's
        // border. The dome darkens late: at 0.5 it is still 0.96, at the border 0.65.
        double d = std::max(std::fabs(u - 0.5), std::fabs(v - 0.5)) * 2;
        double dome = 1 - 0.35 * std::pow(d, 3);
        // Light from the upper left: the top left corner gains 0.18 and the bottom right loses
        // 0.18.
        double shade = 1 + 0.18 * ((0.5 - u) + (0.5 - v));
        double tone = valueNoise(cx * 3.1, cy * 2.7, 0, 0, s + 2);
        Rgb stone = lerp({0.46, 0.44, 0.42}, {0.56, 0.53, 0.49}, tone);
        return mul(stone, dome * shade * (0.9 + 0.15 * n2(x / 30, y / 30, s + 3, 3)));
    }
    case 2: { // moss
        double n = n2(x / 45, y / 45, s + 4, 4);
        Rgb moss = odd ? Rgb{0.36, 0.45, 0.22} : Rgb{0.40, 0.50, 0.25};
        return mul(moss, 0.82 + 0.3 * n);
    }
    default: { // polished slate with a soft sheen
        double sheen = 0.06 * std::sin((x + y) / 500);
        Rgb slate = odd ? Rgb{0.33, 0.34, 0.45} : Rgb{0.37, 0.38, 0.50};
        return mul(slate, 0.95 + sheen + 0.06 * n2(x / 80, y / 80, s + 5, 2));
    }
    }
}

// Draws a raised plate centred on c, from the back forwards: the shifted shadow, the body with its
// edge, then a thin inner highlight. The light flag sets the shading and does not pick the fill; a
// dark fill gets a stronger lift at the top, 1.35 against 1.05, and a fainter highlight. The pen
// and brush stay changed afterwards.
void plate(QPainter &p, QPointF c, double w, double h, Rgb fill, Rgb edge, bool light)
{
    QRectF r(c.x() - w / 2, c.y() - h / 2, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(r.translated(18, 22), 50, 50);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, qc(mul(fill, light ? 1.05 : 1.35)));
    g.setColorAt(1, qc(mul(fill, light ? 0.88 : 0.85)));
    p.setBrush(g);
    p.setPen(QPen(qc(edge), 14));
    p.drawRoundedRect(r, 50, 50);
    p.setPen(QPen(QColor(255, 255, 255, light ? 120 : 40), 6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(16, 16, -16, -16), 36, 36);
}

// Builds one play screen from the ground up: per-pixel background and cells, then rim, grid,
// plates, serpent and meter channel, with the dark outer border last so that nothing is painted
// over it.
QImage hud(int t)
{
    Theme th = themeOf(t);
    QImage img = fillVirtual([t](double x, double y) {
        if (x >= kBoardX && x < kBoardX + 12 * kCellV && y >= kBoardY && y < kBoardY + 12 * kCellV) {
            // The division can round up to 12 just inside the far border, so the index is held to
            // 11.
            int cx = int((x - kBoardX) / kCellV), cy = int((y - kBoardY) / kCellV);
            return boardCell(t, x, y, std::min(cx, 11), std::min(cy, 11));
        }
        return hudBackground(t, x, y);
    });
    QPainter p;
    beginVirtual(p, img, W, H);
    // board rim and grid lines on the cell borders (about 2.5 texels)
    QRectF board(kBoardX, kBoardY, 12 * kCellV, 12 * kCellV);
    p.setBrush(Qt::NoBrush);
    // A pen straddles its line, so each rectangle is moved out by half the pen's width. This dark
    // rim covers 0 to 60 units outside the board and the coloured one 0 to 34, leaving a dark band
    // of 26 and no cell covered.
    p.setPen(QPen(QColor(0, 0, 0, 110), 60));
    p.drawRect(board.adjusted(-30, -30, 30, 30));
    p.setPen(QPen(qc(th.edge), 34));
    p.drawRect(board.adjusted(-17, -17, 17, 17));
    QColor grid = t == 3 ? QColor(120, 220, 255, 90) : QColor(0, 0, 0, t == 1 ? 120 : 60);
    for (int i = 1; i < 12; ++i) {
        // Upright lines are 10 units thick and level ones 8 to look alike in the texture: about
        // 2.6 and 2.7 texels.
        p.setPen(QPen(grid, 10));
        p.drawLine(QPointF(kBoardX + i * kCellV, kBoardY), QPointF(kBoardX + i * kCellV, kBoardY + 12 * kCellV));
        p.setPen(QPen(grid, 8));
        p.drawLine(QPointF(kBoardX, kBoardY + i * kCellV), QPointF(kBoardX + 12 * kCellV, kBoardY + i * kCellV));
    }
    if (t == 3) { // neon edge round the board
        p.setPen(QPen(QColor(255, 60, 200, 200), 12));
        p.drawRect(board.adjusted(-36, -36, 36, 36));
    }
    // text plates: light behind the dark score, dark behind the pale yellow texts
    plate(p, QPointF(400, 380), 740, 230, th.light, th.edge, true);
    plate(p, QPointF(400, 1180), 780, 220, th.dark, th.edge, false);
    plate(p, QPointF(400, 1460), 780, 220, th.dark, th.edge, false);
    plate(p, QPointF(400, 2600), 800, 440, th.dark, th.edge, false);
    QColor cap = qc(th.caption);
    drawText(p, "SCORE", QPointF(400, 185), 110, cap, "DejaVuSans-Bold.ttf", 0, QColor(0, 0, 0, 150), 16);
    // a short serpent between the plates
    const int colours[5] = {1, 2, 3, 4, 6};
    // The wave holds y between 740 and 860, in the gap between the score plate, which ends at 495,
    // and the next plate, which starts at 1070.
    for (int i = 0; i < 5; ++i)
        paintBall(p, QPointF(150 + i * 125, 800 + 60 * std::sin(i * 1.2)), 150, colours[i], i * 9);
    // meter channel, dark, with room for its caps
    QRectF channel(3790, 90, 205, 2670);
    p.setPen(QPen(qc(th.edge), 12));
    p.setBrush(QColor(8, 6, 14));
    p.drawRoundedRect(channel, 90, 90);
    // The turn by -90 degrees makes the caption read upwards, in the gap between the board's rim
    // at x 3645 and the meter channel at 3790. Without the restore, the border drawn below would
    // be turned as well.
    p.save();
    p.translate(3690, 1490);
    p.rotate(-90);
    drawText(p, "PROGRESS", QPointF(0, 0), 120, cap, "DejaVuSansCondensed-Bold.ttf", 0, QColor(0, 0, 0, 150), 16);
    p.restore();
    // the outer texels blend with the clamped edge: keep them dark
    p.setBrush(Qt::NoBrush);
    // Half of this pen falls outside the picture, so 8 units remain: about 2 texels at the sides
    // and 3 at the top and bottom.
    p.setPen(QPen(QColor(0, 0, 0, 200), 16));
    p.drawRect(QRectF(0, 0, W, H));
    p.end();
    return img;
}

// ---------------------------------------------------------------- shared backdrop pieces
QImage backdrop(uint64_t seed, Rgb top, Rgb bottom, bool bokeh)
{
    // The gradient runs from top to bottom and the broad noise varies its brightness around 1,
    // from 0.85 upwards, which breaks up the flat bands of a plain ramp.
    QImage img = fillVirtual([&](double x, double y) {
        Rgb c = lerp(top, bottom, y / H);
        double n = n2(x / 700, y / 700, seed, 3);
        return mul(c, 0.85 + 0.3 * n);
    });
    if (bokeh) {
        QPainter p;
        beginVirtual(p, img, W, H);
        // Seeded like the noise, so the lights are scattered differently on backdrops with
        // different seeds. An extra draw inside the loop would move the lights that follow.
        Rng rng(seed);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 40; ++i) {
            QPointF c(rng.range(0, W), rng.range(0, H));
            double r = rng.range(40, 180);
            // Picks from colours 2 to 6; colour 1 is what the serpents here use for their first
            // ball.
            QColor col = ballColour(2 + rng.below(5));
            col.setAlpha(int(rng.range(18, 50)));
            QRadialGradient g(c, r);
            g.setColorAt(0, col);
            // Same hue at zero alpha, so the disc melts into the ground without a rim.
            g.setColorAt(1, QColor(col.red(), col.green(), col.blue(), 0));
            p.setBrush(g);
            p.drawEllipse(c, r, r);
        }
        p.end();
    }
    return img;
}

void title(QPainter &p, const QString &text, QPointF c, double px, QColor a, QColor b)
{
    // a drop shadow, a dark rim, then letters lit from above
    QRawFont font = rawFont("DejaVuSans-Bold.ttf", px);
    // The gradient is fitted to the height of a capital and centred on c, so the full run from lit
    // to dark falls on the letters. The font size would be too tall a span and waste both ends.
    double cap = font.capHeight();
    QLinearGradient g(0, c.y() - cap / 2, 0, c.y() + cap / 2);
    g.setColorAt(0, mixColor(a, Qt::white, 0.3));
    g.setColorAt(0.45, a);
    g.setColorAt(1, b);
    drawText(p, text, c + QPointF(px * 0.03, px * 0.04), px, QColor(0, 0, 0, 150));
    drawText(p, text, c, px, g, "DejaVuSans-Bold.ttf", 0, QColor(30, 12, 36, 230), px * 0.08);
}

// Seat for a round button filling r. The radius comes from the width alone, so r should be square;
// the ring lies at 1.02 of that radius, just outside the button, and the glow reaches 1.35.
void pedestal(QPainter &p, QRectF r)
{
    // a warm glow, a soft contact shadow and a thin golden ring the round button sits in
    QPointF c = r.center();
    double rad = r.width() / 2;
    QRadialGradient g(c, rad * 1.35);
    g.setColorAt(0, QColor(255, 200, 120, 70));
    g.setColorAt(0.6, QColor(255, 170, 90, 30));
    g.setColorAt(1, QColor(255, 170, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rad * 1.35, rad * 1.35);
    QRadialGradient shade(c + QPointF(rad * 0.06, rad * 0.1), rad * 1.05);
    // With its first stop at 0.8 the shadow is even up to there and fades over the last fifth, so
    // the softness shows around the button's edge.
    shade.setColorAt(0.8, QColor(0, 0, 0, 70));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(shade);
    p.drawEllipse(c + QPointF(rad * 0.06, rad * 0.1), rad * 1.05, rad * 1.05);
    p.setBrush(Qt::NoBrush);
    // The ring grows with the button but does not drop below 12 units: radius 400 gives 14, while
    // radius 200 would give 7 and takes 12.
    p.setPen(QPen(QColor(255, 215, 130, 150), std::max(12.0, rad * 0.035)));
    p.drawEllipse(c, rad * 1.02, rad * 1.02);
}

void darkPanel(QPainter &p, QRectF r, int alpha = 170)
{
    p.setPen(QPen(QColor(255, 255, 255, 60), 10));
    p.setBrush(QColor(6, 4, 16, alpha));
    p.drawRoundedRect(r, 60, 60);
}

QImage mainWindow()
{
    QImage img = backdrop(11, {0.10, 0.12, 0.32}, {0.03, 0.03, 0.10}, true);
    QPainter p;
    beginVirtual(p, img, W, H);
    title(p, "Brimvale", QPointF(2000, 480), 620, QColor(255, 236, 150), QColor(235, 130, 40));
    const QRectF buttons[6] = {QRectF(1570, 1500, 800, 800), QRectF(520, 1050, 650, 650), QRectF(2770, 1050, 650, 650),
                               QRectF(670, 2300, 400, 400), QRectF(1770, 2450, 400, 400), QRectF(2870, 2300, 400, 400)};
    for (const QRectF &r : buttons)
        pedestal(p, r);
    // a serpent of balls winding along the bottom edge, clear of the buttons
    for (int i = 0; i < 22; ++i) {
        // Ball 0 takes colour 1. After it, stepping by 3 modulo 5 gives 5, 3, 6, 4, 2 and round
        // again, so neighbours differ.
        double x = 120 + i * 180;
        double y = 2920 - 40 * std::sin(i * 0.6);
        paintBall(p, QPointF(x, y), 170, i == 0 ? 1 : 2 + (i * 3) % 5, i * 5);
    }
    p.end();
    return img;
}

QImage creditsWindow()
{
    QImage img = backdrop(12, {0.14, 0.08, 0.26}, {0.03, 0.02, 0.08}, true);
    QPainter p;
    beginVirtual(p, img, W, H);
    title(p, "Credits", QPointF(2000, 300), 380, QColor(255, 240, 170), QColor(230, 140, 50));
    darkPanel(p, QRectF(260, 560, 3480, 1800), 200);
    pedestal(p, QRectF(1750, 2400, 500, 500));
    for (int i = 0; i < 6; ++i) {
        // Two mirrored rows, x 300 to 1300 and 3700 down to 2700, leave the middle free for the
        // button's seat.
        paintBall(p, QPointF(300 + i * 200, 2700), 170, 1 + i, i * 10);
        paintBall(p, QPointF(3700 - i * 200, 2700), 170, 6 - i, i * 10 + 5);
    }
    p.end();
    return img;
}

QImage puzzleWindow()
{
    QImage img = backdrop(13, {0.06, 0.18, 0.24}, {0.02, 0.05, 0.08}, true);
    QPainter p;
    beginVirtual(p, img, W, H);
    title(p, "Puzzles", QPointF(2000, 200), 300, QColor(200, 255, 240), QColor(60, 190, 180));
    darkPanel(p, QRectF(600, 350, 2850, 2280), 190);
    darkPanel(p, QRectF(900, 2600, 2200, 370), 210);
    pedestal(p, QRectF(100, 1400, 500, 500));
    pedestal(p, QRectF(3400, 1400, 500, 500));
    p.end();
    return img;
}

QImage scoreWindow()
{
    QImage img = backdrop(14, {0.20, 0.06, 0.12}, {0.04, 0.02, 0.05}, false);
    QPainter p;
    beginVirtual(p, img, W, H);
    // the additive title picture lands on this dark band
    p.setPen(Qt::NoPen);
    // Pure black adds nothing, so the title's colours come out as scoreTitle painted them; a
    // lighter band would wash them out.
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(QRectF(1150, -60, 1700, 480), 80, 80);
    darkPanel(p, QRectF(250, 420, 3500, 1880), 210);
    for (int i = 0; i < 10; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, i % 2 ? 10 : 22));
        // Ten stripes of 170 from y 600 end at 2300, exactly the panel's lower edge.
        p.drawRect(QRectF(300, 600 + i * 170, 3400, 170));
    }
    for (int i = 0; i < 5; ++i) {
        paintBall(p, QPointF(250 + i * 170, 200 + 40 * std::sin(i)), 160, 2 + i, i * 11);
        paintBall(p, QPointF(3750 - i * 170, 200 + 40 * std::sin(i)), 160, 6 - i, i * 11 + 3);
    }
    p.end();
    return img;
}

QImage vnScreen()
{
    QImage img = backdrop(15, {0.05, 0.16, 0.30}, {0.02, 0.05, 0.12}, true);
    QPainter p;
    beginVirtual(p, img, W, H);
    drawText(p, "More games from Ventora", QPointF(2000, 360), 230, QColor(255, 245, 220), "DejaVuSans-Bold.ttf", 3600,
             QColor(0, 0, 0, 170), 24);
    darkPanel(p, QRectF(2180, 740, 1450, 300), 120);
    darkPanel(p, QRectF(2340, 1600, 1450, 1180), 120);
    darkPanel(p, QRectF(80, 1690, 2210, 350), 120);
    darkPanel(p, QRectF(220, 2420, 1030, 430), 120);
    p.end();
    return img;
}

QImage logo()
{
    QImage img(1024, 1024, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p;
    beginVirtual(p, img, W, H);
    // The glow ends in the same black as the fill, and past its radius the last colour carries on,
    // so no circle shows.
    QRadialGradient glow(QPointF(2000, 1400), 1500);
    glow.setColorAt(0, QColor(30, 40, 70));
    glow.setColorAt(1, QColor(0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRect(QRectF(0, 0, W, H));
    drawText(p, "Quandrix", QPointF(2000, 1350), 560, QColor(215, 228, 245), "DejaVuSans-Bold.ttf", 0,
             QColor(70, 120, 200), 26);
    drawText(p, "presents", QPointF(2000, 1950), 200, QColor(160, 175, 200), "DejaVuSans.ttf");
    p.end();
    return img;
}

QImage splash()
{
    // Painted at its final size, one unit per pixel, without the virtual squeeze. The job that
    // writes it reads the file back and checks these two numbers, so a new size must be changed
    // there too.
    QImage img(466, 203, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 203);
    g.setColorAt(0, QColor(32, 40, 96));
    g.setColorAt(1, QColor(8, 8, 28));
    p.fillRect(img.rect(), g);
    for (int i = 0; i < 9; ++i)
        paintBall(p, QPointF(40 + i * 48, 152 + 6 * std::sin(i * 0.9)), 40, i == 0 ? 1 : 2 + i % 5, i * 7);
    drawText(p, "Brimvale", QPointF(233, 70), 64, QColor(255, 220, 120), "DejaVuSans-Bold.ttf", 0, QColor(60, 20, 0), 4);
    drawText(p, QString::fromUtf8("loading\u2026"), QPointF(405, 188), 13, QColor(200, 205, 230), "DejaVuSans.ttf");
    p.end();
    return img;
}

QImage scoreTitle(const QString &text)
{
    QImage img(512, 128, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // bright gold letters on black: the picture is added to the screen
    QLinearGradient g(0, 40, 0, 92);
    // The ramp covers y 40 to 92, 26 either side of the text's centre at 66, so the letters take
    // up its whole range.
    g.setColorAt(0, QColor(255, 246, 190));
    g.setColorAt(0.5, QColor(255, 200, 70));
    g.setColorAt(1, QColor(230, 120, 20));
    drawText(p, text, QPointF(256, 66), 70, g, "DejaVuSans-Bold.ttf", 470, QColor(110, 50, 0), 6);
    p.end();
    return img;
}

// A banner designed at vw x vh units and squeezed into w x h texels.
QImage banner(int w, int h, double vw, double vh, const QString &text, QColor a, QColor b, bool balls, double textSize = 0.46)
{
    // The virtual size carries the shape the banner is designed for, and the texel size need not
    // match it. For 930 by 330 units in 256 by 64 texels, a unit is 0.28 texels across but 0.19
    // down, and letters and frame are squeezed alike.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p;
    beginVirtual(p, img, vw, vh);
    QLinearGradient g(0, 0, 0, vh);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(0, 0, vw, vh));
    p.setPen(QPen(QColor(255, 255, 255, 150), vh * 0.04));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(vw * 0.035, vh * 0.08, vw * 0.93, vh * 0.84), vh * 0.2, vh * 0.2);
    double textX = vw / 2, maxW = vw * 0.8;
    if (balls) {
        for (int i = 0; i < 3; ++i)
            paintBall(p, QPointF(vh * (0.45 + i * 0.5), vh / 2), vh * 0.5, 2 + i, i * 9, false);
        // Makes room for the balls. With 2130 by 250 units the last ball is centred at 362.5; the
        // text moves to 1215 with at most 1580 units, so it starts no further left than 425.
        textX = vw / 2 + vh * 0.6;
        maxW = vw - vh * 2.2;
    }
    drawText(p, text, QPointF(textX, vh / 2), vh * textSize, Qt::white, "DejaVuSans-Bold.ttf", maxW, QColor(0, 0, 0, 150), vh * 0.05);
    p.end();
    return img;
}

QImage moreGames()
{
    QImage img(256, 256, QImage::Format_RGB32);
    QPainter p;
    beginVirtual(p, img, 1330, 1060);
    QLinearGradient g(0, 0, 0, 1060);
    g.setColorAt(0, QColor(40, 70, 140));
    g.setColorAt(1, QColor(12, 20, 50));
    p.fillRect(QRectF(0, 0, 1330, 1060), g);
    Rng rng(77);
    for (int i = 0; i < 14; ++i) {
        // Centres stay above y 640, which keeps the pile over the caption at 850.
        QPointF c(rng.range(170, 1160), rng.range(160, 640));
        if (rng.below(4) == 0)
            paintSpiked(p, c, rng.range(110, 170), 2 + rng.below(5), rng.below(32));
        else
            paintBall(p, c, rng.range(120, 200), 1 + rng.below(6), rng.below(64));
    }
    drawText(p, "More games", QPointF(665, 850), 190, QColor(255, 240, 180), "DejaVuSans-Bold.ttf", 1100,
             QColor(0, 0, 0, 180), 20);
    p.setPen(QPen(QColor(255, 255, 255, 140), 16));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(50, 45, 1230, 970), 60, 60);
    p.end();
    return img;
}

// ---------------------------------------------------------------- puzzle thumbnails
QImage thumbnail(int index)
{
    // Draws the board at four times its size and shrinks it at the end, which smooths the tiny
    // shapes. After scale(4, 4) one unit is one pixel of the finished 128 by 128 picture.
    const ThumbPuzzle pz = thumbnailPuzzle(index);
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(QColor(14, 14, 22));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    // Puzzle rows count from the bottom, so y is flipped: cell 0, 0 lies at 4, 114. Twelve cells
    // of 10 and a margin of 4 on both sides add up to 128.
    auto cell = [](int x, int y) { return QRectF(4 + 10 * x, 4 + 10 * (11 - y), 10, 10); };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            p.fillRect(cell(x, y).adjusted(0.3, 0.3, -0.3, -0.3), (x + y) % 2 ? QColor(38, 40, 56) : QColor(44, 46, 64));
    for (const auto &b : pz.balls) {
        QRectF r = cell(b.x, b.y);
        QColor c = ballColour(b.colour);
        if (b.spiked) {
            QPainterPath star;
            for (int i = 0; i < 16; ++i) {
                // Sixteen points, 22.5 degrees apart, alternate between radius 4.8 and 2.3 and so
                // form eight spikes.
                double a = i * kPi / 8, rr = (i % 2) ? 2.3 : 4.8;
                QPointF pt = r.center() + QPointF(rr * std::cos(a), rr * std::sin(a));
                if (i == 0) star.moveTo(pt); else star.lineTo(pt);
            }
            star.closeSubpath();
            p.setPen(QPen(QColor(230, 230, 240), 0.6));
            p.setBrush(c);
            p.drawPath(star);
        } else {
            QRadialGradient g(r.center() - QPointF(1.2, 1.2), 4.5);
            g.setColorAt(0, mixColor(c, Qt::white, 0.5));
            g.setColorAt(1, c);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(r.center(), 3.9, 3.9);
        }
    }
    p.setPen(QPen(QColor(250, 230, 160), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (const auto &w : pz.walls) {
        QRectF r = cell(w.x, w.y);
        // Side 1 is left, 2 right and 4 bottom; other values draw the top. Since cell has already
        // flipped the rows, the rectangle's bottom is the board's lower side.
        switch (w.side) {
        case 1: p.drawLine(r.topLeft(), r.bottomLeft()); break;
        case 2: p.drawLine(r.topRight(), r.bottomRight()); break;
        case 4: p.drawLine(r.bottomLeft(), r.bottomRight()); break;
        default: p.drawLine(r.topLeft(), r.topRight()); break;
        }
    }
    // the tail ball on the start cell and an arrow for the start direction
    QRectF s = cell(pz.startX, pz.startY);
    p.setPen(QPen(QColor(200, 200, 210), 0.8));
    p.setBrush(QColor(60, 60, 66));
    p.drawEllipse(s.center(), 3.9, 3.9);
    // The direction codes match the wall sides. Rotation is clockwise on screen because y grows
    // downwards, so 90 points down and the default of -90 up.
    double a = pz.startDirection == 1 ? 180 : pz.startDirection == 2 ? 0 : pz.startDirection == 4 ? 90 : -90;
    p.save();
    p.translate(s.center());
    p.rotate(a);
    QPainterPath arrow;
    // The arrow starts at the cell's border, 5 units from its centre, and its tip reaches 4.5 into
    // the next cell.
    arrow.moveTo(9.5, 0); arrow.lineTo(5.0, -3.2); arrow.lineTo(5.0, 3.2); arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(arrow);
    p.restore();
    p.end();
    return img.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// ---------------------------------------------------------------- help scenes
// A mini board: cells of 44 px over a 256 x 256 picture, row 0 at the bottom.
constexpr double kHelpCell = 44;
// Centre of a cell in pixels: 0, 0 gives 40, 216 and 4, 4 gives 216, 40. Fractions and values off
// the board work too; the scenes use them for half steps and for a ball still below the edge.
QPointF helpCell(double x, double y) { return QPointF(18 + (x + 0.5) * kHelpCell, 238 - (y + 0.5) * kHelpCell); }

QImage helpBoard()
{
    QImage img(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            int cx = int((x - 18) / kHelpCell), cy = int((238 - y) / kHelpCell);
            bool inside = x >= 18 && x < 238 && y >= 18 && y < 238;
            double n = n2(x / 12.0, y / 12.0, 4242, 3);
            // The two sand tones are those of theme 0 in boardCell, so the help board matches that
            // play screen.
            Rgb c = inside ? mul((cx + cy) % 2 ? Rgb{0.66, 0.57, 0.42} : Rgb{0.71, 0.62, 0.46}, 0.9 + 0.15 * n)
                           : mul(Rgb{0.10, 0.26, 0.38}, 0.85 + 0.3 * n);
            img.setPixel(x, y, pack(c));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.2));
    for (int i = 1; i < 5; ++i) {
        p.drawLine(QPointF(18 + i * kHelpCell, 18), QPointF(18 + i * kHelpCell, 238));
        p.drawLine(QPointF(18, 18 + i * kHelpCell), QPointF(238, 18 + i * kHelpCell));
    }
    p.setPen(QPen(QColor(85, 65, 45), 3));
    p.setBrush(Qt::NoBrush);
    // A pen of 3 centred on this rectangle covers 15 to 18 and 238 to 241, so the frame touches
    // the cells without covering them.
    p.drawRect(QRectF(16.5, 16.5, 223, 223));
    p.end();
    return img;
}

// Position in cells, not pixels. The scenes list a serpent from tail to head, so back() is the
// head and the first entry has colour 1.
struct Seg { double x, y; int colour; };

void drawSerpent(QPainter &p, const std::vector<Seg> &segs, int frame)
{
    // The roll moves on by 6 per frame, and 13 per ball keeps neighbours out of step. It wraps at
    // 64: frame 2, ball 5 gives 12 + 65 = 77, hence 13.
    for (size_t i = 0; i < segs.size(); ++i)
        paintBall(p, helpCell(segs[i].x, segs[i].y), kHelpCell, segs[i].colour, (frame * 6 + int(i) * 13) % 64);
}

// Angle 0 points right, -90 up, 90 down and 180 left. The triangle begins 26.4 px from c, beyond
// the 22 px to the cell's border, so it lies in the cell the head is about to enter.
void headArrow(QPainter &p, QPointF c, double angleDeg)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    QPainterPath a;
    a.moveTo(kHelpCell * 0.95, 0); a.lineTo(kHelpCell * 0.6, -9); a.lineTo(kHelpCell * 0.6, 9); a.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPath(a);
    p.restore();
}

// A pressed key is yellow, and its cap, gloss and label sink by 2 px together. With textPx at 0
// the label is half the key's height, 28 px on a key of 56.
void keyCap(QPainter &p, QRectF r, const QString &label, bool pressed, double textPx = 0)
{
    p.setPen(QPen(QColor(40, 40, 50), 2));
    p.setBrush(pressed ? QColor(255, 210, 90) : QColor(225, 228, 235));
    p.drawRoundedRect(r.translated(0, pressed ? 2 : 0), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(QRectF(r.x() + 4, r.y() + 3 + (pressed ? 2 : 0), r.width() - 8, r.height() * 0.35), 4, 4);
    drawText(p, label, r.center() + QPointF(0, pressed ? 2 : 0), textPx > 0 ? textPx : r.height() * 0.5,
             QColor(40, 40, 50), "DejaVuSans-Bold.ttf", r.width() - 10);
}

// The codes for pressed belong to this function alone; they differ from the puzzles' directions,
// where 1 is left and 4 is down.
void arrowKeys(QPainter &p, QPointF origin, int pressed)   // 0 none, 1 up, 2 right, 3 left, 4 down
{
    const double k = 30;
    keyCap(p, QRectF(origin.x() + k, origin.y(), k - 3, k - 3), QString::fromUtf8("\u25b2"), pressed == 1, 12);
    keyCap(p, QRectF(origin.x(), origin.y() + k, k - 3, k - 3), QString::fromUtf8("\u25c0"), pressed == 3, 12);
    keyCap(p, QRectF(origin.x() + k, origin.y() + k, k - 3, k - 3), QString::fromUtf8("\u25bc"), pressed == 4, 12);
    keyCap(p, QRectF(origin.x() + 2 * k, origin.y() + k, k - 3, k - 3), QString::fromUtf8("\u25b6"), pressed == 2, 12);
}

void crash(QPainter &p, QPointF c, int frame) { paintBlow(p, c, kHelpCell * 2.6, frame); }

void meter(QPainter &p, double fill, bool red, const QString &caption)
{
    QRectF tube(160, 30, 46, 196);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 8, 20));
    p.drawRoundedRect(tube.adjusted(-8, -8, 8, 8), 30, 30);
    if (fill > 0) {
        // The bar grows from the bottom: 0.3 of the 196 px tube is 58.8, so its top lies at 167.2.
        // At 0 the block is skipped and the tube stays empty.
        double h = tube.height() * fill;
        QRectF bar(tube.x() + 6, tube.bottom() - h, tube.width() - 12, h);
        QLinearGradient g(bar.topLeft(), bar.topRight());
        QColor c = red ? QColor(255, 40, 30) : QColor(200, 40, 255);
        g.setColorAt(0, scaled(c, 0.5));
        g.setColorAt(0.5, mixColor(c, Qt::white, 0.45));
        g.setColorAt(1, scaled(c, 0.5));
        p.setBrush(g);
        p.drawRoundedRect(bar, 14, 14);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 230, 245), 3));
    p.drawRoundedRect(tube, 23, 23);
    for (int k = 1; k < 10; ++k)
        p.drawLine(QPointF(146, tube.bottom() - tube.height() * k / 10), QPointF(156, tube.bottom() - tube.height() * k / 10));
    // An empty caption asks for the figure instead, rounded to whole percent, so a product a hair
    // below 30 still reads 30.
    if (caption.isEmpty())
        drawText(p, QString::number(int(fill * 100 + 0.5)) + " %", QPointF(80, 128), 28, Qt::white, "DejaVuSans-Bold.ttf", 110,
                 QColor(0, 0, 0, 160), 3);
    else
        // kept clear of the tick marks at x 146
        drawText(p, caption, QPointF(76, 128), 30, QColor(255, 235, 120), "DejaVuSans-Bold.ttf", 116, QColor(90, 20, 0), 5);
}

// Draws one step of a help page. Pages 6, 8 and 10 show a meter or keys on a dark backdrop, the
// others the mini board. f runs from 0 to 2, and in the board scenes the lists usually move on one
// cell per step; a page without a case yields its bare ground.
QImage helpScene(int page, int frame)   // frame 1 to 3
{
    QImage img = page == 6 || page == 10 || page == 8 ? backdrop(20 + page, {0.12, 0.12, 0.30}, {0.04, 0.04, 0.10}, false)
                                                          .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                                    : helpBoard();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int f = frame - 1;
    switch (page) {
    case 1: { // steering: up, up, then right
        // The colours keep their place in the list while the positions change, so the same serpent
        // seems to move. In the last step the arrow and the lit key both turn right.
        std::vector<Seg> s = {{1, 0, 1}, {1, 1, 3}, {1, 2, 2}};
        if (f >= 1) s = {{1, 1, 1}, {1, 2, 3}, {1, 3, 2}};
        if (f >= 2) s = {{1, 2, 1}, {1, 3, 3}, {2, 3, 2}};
        drawSerpent(p, s, f);
        headArrow(p, helpCell(s.back().x, s.back().y), f >= 2 ? 0 : -90);
        arrowKeys(p, QPointF(140, 150), f >= 2 ? 2 : 1);
        break;
    }
    case 2: { // eating a ball
        std::vector<Seg> s = {{0, 1, 1}, {1, 1, 4}, {2, 1, 3}};
        if (f == 0) paintBall(p, helpCell(4, 1), kHelpCell, 2, 0);
        if (f == 1) { s = {{1, 1, 1}, {2, 1, 4}, {3, 1, 3}}; paintBall(p, helpCell(4, 1), kHelpCell, 2, 0); }
        // The tail stays where it was in the step before and the eaten ball of colour 2 becomes
        // the new head, so the serpent grows from three to four at the front.
        if (f == 2) s = {{1, 1, 1}, {2, 1, 4}, {3, 1, 3}, {4, 1, 2}};
        drawSerpent(p, s, f);
        headArrow(p, helpCell(s.back().x, s.back().y), 0);
        break;
    }
    case 3: { // a spiked ball is deadly
        std::vector<Seg> s = {{0, 2, 1}, {1, 2, 5}, {2, 2, 6}};
        if (f >= 1) s = {{1, 2, 1}, {2, 2, 5}, {3, 2, 6}};
        paintSpiked(p, helpCell(4, 2), kHelpCell, 2, f * 10);
        drawSerpent(p, s, f);
        if (f < 2) headArrow(p, helpCell(s.back().x, s.back().y), 0);
        // The serpent stays at its second position, and the blast sits on the border between the
        // head in column 3 and the spiked ball in column 4.
        if (f == 2) crash(p, helpCell(3.5, 2), 5);
        break;
    }
    case 4: { // biting its own body
        std::vector<Seg> s = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 1, 4}, {3, 2, 5}, {2, 2, 6}};
        // The head has come round to stand right above the tail in cell 1, 1, so the next step
        // down is the bite.
        if (f >= 1) s = {{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {3, 2, 4}, {2, 2, 5}, {1, 2, 6}};
        drawSerpent(p, s, f);
        if (f == 0) headArrow(p, helpCell(2, 2), 180);
        if (f == 1) headArrow(p, helpCell(1, 2), 90);
        if (f == 2) { headArrow(p, helpCell(1, 2), -90); crash(p, helpCell(1, 1.5), 5); }
        break;
    }
    case 5: { // three in a row explode: the green head joins two greens on the board
        // The tail starts in row -1, below the board. In the last step the head, colour 3, has
        // reached row 3 beside the two waiting balls; the three are left out and blasts take their
        // cells, while the two balls behind have moved up one.
        std::vector<Seg> s5 = {{4, -1, 1}, {4, 0, 2}, {4, 1, 3}};
        if (f == 1) s5 = {{4, 0, 1}, {4, 1, 2}, {4, 2, 3}};
        if (f == 2) s5 = {{4, 1, 1}, {4, 2, 2}};
        if (f < 2) {
            paintBall(p, helpCell(2, 3), kHelpCell, 3, 5);
            paintBall(p, helpCell(3, 3), kHelpCell, 3, 20);
        }
        p.save();
        // Hides the part of the serpent still outside the board. The arrow and blasts are drawn
        // after the restore and are not clipped.
        p.setClipRect(QRectF(18, 18, 220, 220));
        drawSerpent(p, s5, f);
        p.restore();
        if (f < 2)
            headArrow(p, helpCell(4, s5.back().y), -90);
        else
            for (int x = 2; x <= 4; ++x)
                paintBlow(p, helpCell(x, 3), kHelpCell * 2.0, 3 + x);
        break;
    }
    case 6: meter(p, f == 0 ? 0.3 : f == 1 ? 0.7 : 1.0, false, f == 2 ? "LEVEL UP" : ""); break;
    // The meter runs backwards here: it turns red from the second step and is empty in the third,
    // when the caption replaces the figure.
    case 10: meter(p, f == 0 ? 0.6 : f == 1 ? 0.2 : 0.0, f >= 1, f == 2 ? "-1 life" : ""); break;
    case 8:
        keyCap(p, QRectF(28, 60, 200, 56), "SPACE", false);
        keyCap(p, QRectF(78, 150, 100, 56), "ESC", false);
        break;
    case 9: { // the board's edge
        std::vector<Seg> s = {{4, 1, 1}, {4, 2, 2}, {4, 3, 6}};
        if (f >= 1) s = {{4, 2, 1}, {4, 3, 2}, {4, 4, 6}};
        drawSerpent(p, s, f);
        if (f < 2) headArrow(p, helpCell(4, s.back().y), -90);
        if (f == 2) crash(p, helpCell(4, 4.25), 5);
        break;
    }
    case 12: { // a wall
        QImage wall = wallArgb();
        QImage wallC = dilatedColour(wall);
        QImage bar(16, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 16; ++x) {
                // Colour is taken from one picture and alpha from the other, for the first 16 by
                // 64 pixels.
                QRgb c = wallC.pixel(x, y);
                bar.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), qAlpha(wall.pixel(x, y))));
            }
        // The shifted copies go down in a pass of their own, so none of them covers a bar drawn in
        // place. Column 3.5 is the border between cells 3 and 4, at x 194.
        for (int y = 1; y <= 3; ++y) {
            QPointF c = helpCell(3.5, y);
            p.drawImage(QRectF(c.x() - kHelpCell / 3 + 4, c.y() - kHelpCell / 2 + 4, kHelpCell * 2 / 3, kHelpCell), bar,
                        QRectF(0, 0, 16, 64));
        }
        for (int y = 1; y <= 3; ++y) {
            QPointF c = helpCell(3.5, y);
            p.drawImage(QRectF(c.x() - kHelpCell / 3, c.y() - kHelpCell / 2, kHelpCell * 2 / 3, kHelpCell), bar);
        }
        std::vector<Seg> s = {{0, 2, 1}, {1, 2, 4}, {2, 2, 5}};
        // The serpent advances 0.6 of a cell, not a whole one: the wall is two thirds of a cell
        // wide, so its left side is at about 3.17, and a head in column 3 would sink into it.
        if (f >= 1) s = {{0.6, 2, 1}, {1.6, 2, 4}, {2.6, 2, 5}};
        drawSerpent(p, s, f);
        if (f < 2) headArrow(p, helpCell(s.back().x, 2), 0);
        if (f == 2) crash(p, helpCell(3.2, 2), 5);
        break;
    }
    }
    p.end();
    return img;
}

} // namespace

// Adds the jobs and paints nothing itself. A job carries the name of the first file it writes,
// though some write several: the score titles share one, as do the small banners and the three
// steps of a help page.
void registerScreens()
{
    const QString g = "screens";
    // The number is captured by value because the job runs after this loop has ended. Writing past
    // theme 3 would repeat the studio look.
    for (int t = 0; t < 4; ++t)
        addJob(g, QString("hud%1.jpg").arg(t), [t] { writeJpeg(QString("hud%1.jpg").arg(t), hud(t), 95); });
    addJob(g, "splash.jpg", [] { writeJpeg("splash.jpg", splash(), 95); checkSize("splash.jpg", reload("splash.jpg"), 466, 203); });
    addJob(g, "logo0.jpg", [] { writeJpeg("logo0.jpg", logo(), 95); });
    addJob(g, "mainwindow.jpg", [] { writeJpeg("mainwindow.jpg", mainWindow(), 95); });
    addJob(g, "creditswindow.jpg", [] { writeJpeg("creditswindow.jpg", creditsWindow(), 95); });
    addJob(g, "puzzlewindow.jpg", [] { writeJpeg("puzzlewindow.jpg", puzzleWindow(), 95); });
    addJob(g, "scorewindow.jpg", [] { writeJpeg("scorewindow.jpg", scoreWindow(), 95); });
    addJob(g, "vn_screen.jpg", [] { writeJpeg("vn_screen.jpg", vnScreen(), 95); });
    addJob(g, "scorewindowarcade.jpg", [] {
        writeJpeg("scorewindowarcade.jpg", scoreTitle("Arcade Scores"), 96);
        writeJpeg("scorewindowrace.jpg", scoreTitle("Race Scores"), 96);
    });
    addJob(g, "vn_moregames.jpg", [] {
        writeJpeg("vn_moregames.jpg", moreGames(), 96);
        writeJpeg("vn_backtomenu.jpg", banner(256, 64, 930, 330, "Back to menu", QColor(70, 130, 210), QColor(20, 50, 110), false), 96);
        writeJpeg("vn_ventora.jpg", banner(512, 64, 2130, 250, "Ventora", QColor(240, 150, 50), QColor(150, 60, 10), true), 96);
        // At 32 texels high the usual 0.46 would leave letters of about 15 texels; 0.86 gives
        // 27.5.
        writeJpeg("vn_cindral.jpg", banner(256, 32, 1330, 200, "Cindral", QColor(90, 190, 120), QColor(20, 90, 50), false, 0.86), 97);
    });
    // Numbers are padded to two digits, puzzle00 to puzzle19. Each index is looked up in the
    // game's catalogue, so it must hold at least twenty puzzles.
    for (int i = 0; i < 20; ++i)
        addJob(g, QString("puzzle%1.jpg").arg(i, 2, 10, QChar('0')), [i] {
            writeJpeg(QString("puzzle%1.jpg").arg(i, 2, 10, QChar('0')), thumbnail(i), 96);
        });
    // These pages have three steps each. Page 8 shows the same keys whatever the step, so it is
    // registered below with one picture; 7 and 11 have no case in helpScene.
    const int pages[9] = {1, 2, 3, 4, 5, 6, 9, 10, 12};
    for (int page : pages)
        addJob(g, QString("help_%1_1.jpg").arg(page), [page] {
            for (int f = 1; f <= 3; ++f)
                writeJpeg(QString("help_%1_%2.jpg").arg(page).arg(f), helpScene(page, f), 95);
        });
    addJob(g, "help_8_1.jpg", [] { writeJpeg("help_8_1.jpg", helpScene(8, 1), 95); });
}

} // namespace gen
