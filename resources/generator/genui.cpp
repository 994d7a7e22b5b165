// Interface pictures: the frame and arrow atlas, the round picture buttons and the game font.
#include "resources/generator/gen.h"
#include "game/data/fontmetrics.h"

#include <QPainter>
#include <QPainterPath>

namespace gen {

namespace {

// ---------------------------------------------------------------- buttons
enum class Icon { Chain, Maze, Clock, Gear, Star, Power, Left, Right, Triangle, Cup, House, Restart };

// A spec drives both the drawing and the job: file is the job name as well as the output name. An
// empty label switches buttonPicture to one large centred icon, and gold changes the rim colours
// alone. The label is read without a null check, so use "" for no text.
struct ButtonSpec {
    const char *file;
    const char *label;
    Icon icon;
    QColor hue;
    bool gold;
};

// This table must keep static lifetime, because the jobs made in registerUi hold references to its
// entries rather than copies.
const ButtonSpec kButtons[] = {
    {"buttonarcade.jpg", "ARCADE", Icon::Chain, QColor(226, 92, 36), false},
    {"buttonpuzzle.jpg", "PUZZLE", Icon::Maze, QColor(30, 150, 170), false},
    {"buttonrace.jpg", "RACE", Icon::Clock, QColor(60, 168, 60), false},
    {"buttonoptions.jpg", "OPTIONS", Icon::Gear, QColor(128, 82, 190), false},
    {"buttonscore.jpg", "SCORES", Icon::Star, QColor(214, 160, 30), false},
    {"buttonquit.jpg", "QUIT", Icon::Power, QColor(180, 40, 50), false},
    {"buttonback.jpg", "BACK", Icon::Left, QColor(60, 100, 170), false},
    {"buttonplay.jpg", "PLAY", Icon::Right, QColor(50, 160, 70), false},
    {"buttontriangle.jpg", "", Icon::Triangle, QColor(50, 150, 80), false},
    {"buttonarcadescore.jpg", "ARCADE", Icon::Cup, QColor(200, 80, 40), true},
    {"buttonracescore.jpg", "RACE", Icon::Clock, QColor(50, 140, 60), true},
    {"buttonmainmenu.jpg", "MENU", Icon::House, QColor(60, 100, 170), false},
    {"buttonrestart.jpg", "RESTART", Icon::Restart, QColor(220, 120, 30), false},
};

void drawIcon(QPainter &p, Icon icon, QPointF c, double s)
{
    // Icons are white shapes with a dark edge, drawn in a 1 x 1 box scaled by s.
    p.save();
    // Translate comes before scale, so c stays in the caller's units while the shapes below use
    // icon units. Pen widths are scaled too: an edge of 0.07 at s = 46 is about 3.2 units wide.
    p.translate(c);
    p.scale(s, s);
    QPen edge(QColor(0, 0, 0, 110), 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QColor white(255, 255, 255);
    // For closed shapes. The dark outline goes down first and the white fill then covers its inner
    // half, which leaves 0.035 showing around the shape. The other order would thin the white.
    auto fillEdge = [&](const QPainterPath &path) {
        p.setPen(edge);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawPath(path);
    };
    // For open lines, which have no area to fill. The same path is stroked twice, first 0.07 wider
    // in dark, so a rim of 0.035 remains on either side of the white line.
    auto strokeEdge = [&](const QPainterPath &path, double w) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0, 110), w + 0.07, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        p.setPen(QPen(white, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    switch (icon) {
    case Icon::Chain: {
        const QColor cols[4] = {QColor(230, 50, 50), QColor(60, 190, 80), QColor(60, 110, 235), QColor(245, 210, 40)};
        for (int i = 0; i < 4; ++i) {
            // The sine lifts the middle of the row into an arch, since y grows downwards: the four
            // centres lie at about 0.12, -0.07, -0.08 and 0.09.
            QPointF bc(-0.39 + i * 0.26, 0.12 - 0.22 * std::sin(i * 1.0));
            QRadialGradient g(bc + QPointF(-0.05, -0.05), 0.16);
            g.setColorAt(0, Qt::white);
            g.setColorAt(0.35, cols[i]);
            g.setColorAt(1, scaled(cols[i], 0.45));
            p.setPen(QPen(QColor(0, 0, 0, 120), 0.04));
            p.setBrush(g);
            p.drawEllipse(bc, 0.14, 0.14);
        }
        break;
    }
    case Icon::Maze: {
        // The walls share one path so that all the dark edges are laid before any white. Stroked
        // one by one, a later wall would draw its dark edge across an earlier one where they meet.
        QPainterPath path;
        path.moveTo(-0.42, -0.36); path.lineTo(0.42, -0.36); path.lineTo(0.42, 0.36); path.lineTo(-0.2, 0.36);
        path.moveTo(-0.42, -0.1); path.lineTo(-0.42, 0.36);
        path.moveTo(-0.15, -0.36); path.lineTo(-0.15, 0.12); path.lineTo(0.15, 0.12);
        path.moveTo(0.15, -0.12); path.lineTo(0.42, -0.12);
        strokeEdge(path, 0.1);
        break;
    }
    case Icon::Clock: {
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0.02), 0.36, 0.36);
        strokeEdge(ring, 0.1);
        QPainterPath hands;
        hands.moveTo(0, -0.22); hands.lineTo(0, 0.02); hands.lineTo(0.17, 0.12);
        hands.moveTo(-0.1, -0.44); hands.lineTo(0.1, -0.44);
        strokeEdge(hands, 0.09);
        break;
    }
    case Icon::Gear: {
        QPainterPath gear;
        const int teeth = 8;
        for (int i = 0; i < teeth * 4; ++i) {
            double a = (i / double(teeth * 4)) * 2 * kPi;
            // Four points make one tooth, two on the outer radius and two on the inner, so 8 teeth
            // take 32 points at 11.25 degree steps.
            double r = (i % 4 < 2) ? 0.42 : 0.31;
            QPointF pt(r * std::cos(a), r * std::sin(a));
            if (i == 0) gear.moveTo(pt); else gear.lineTo(pt);
        }
        gear.closeSubpath();
        gear.addEllipse(QPointF(0, 0), 0.13, 0.13);
        // With the odd-even rule the hub circle inside the outline counts as outside, so it stays
        // an open hole.
        gear.setFillRule(Qt::OddEvenFill);
        fillEdge(gear);
        break;
    }
    // Cup has no shape of its own and shares the star. Ten points 36 degrees apart alternate
    // between radius 0.44 and 0.19, starting at the top.
    case Icon::Star: case Icon::Cup: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            double a = -kPi / 2 + i * kPi / 5;
            double r = (i % 2) ? 0.19 : 0.44;
            QPointF pt(r * std::cos(a), r * std::sin(a) + 0.04);
            if (i == 0) star.moveTo(pt); else star.lineTo(pt);
        }
        star.closeSubpath();
        fillEdge(star);
        break;
    }
    case Icon::Power: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(-0.36, -0.32, 0.72, 0.72), 60);
        arc.arcTo(QRectF(-0.36, -0.32, 0.72, 0.72), 60, 300 - 60);
        arc.moveTo(0, -0.42); arc.lineTo(0, 0.0);
        strokeEdge(arc, 0.11);
        break;
    }
    case Icon::Left: case Icon::Right: {
        QPainterPath a;
        // One outline serves both arrows: k mirrors x, so the tip is at 0.44 for Right and at
        // -0.44 for Left.
        double k = icon == Icon::Left ? -1 : 1;
        a.moveTo(k * 0.44, 0); a.lineTo(k * 0.02, -0.34); a.lineTo(k * 0.02, -0.14); a.lineTo(k * -0.42, -0.14);
        a.lineTo(k * -0.42, 0.14); a.lineTo(k * 0.02, 0.14); a.lineTo(k * 0.02, 0.34); a.closeSubpath();
        fillEdge(a);
        break;
    }
    case Icon::Triangle: {
        QPainterPath t;
        // The corners average to x = -0.03, so the triangle looks centred although its bounding
        // box is shifted to the right.
        t.moveTo(-0.3, -0.45); t.lineTo(0.5, 0); t.lineTo(-0.3, 0.45); t.closeSubpath();
        fillEdge(t);
        break;
    }
    case Icon::House: {
        QPainterPath h;
        h.moveTo(0, -0.44); h.lineTo(0.44, -0.04); h.lineTo(0.3, -0.04); h.lineTo(0.3, 0.38); h.lineTo(0.08, 0.38);
        h.lineTo(0.08, 0.12); h.lineTo(-0.08, 0.12); h.lineTo(-0.08, 0.38); h.lineTo(-0.3, 0.38); h.lineTo(-0.3, -0.04);
        h.lineTo(-0.44, -0.04); h.closeSubpath();
        fillEdge(h);
        break;
    }
    case Icon::Restart: {
        QPainterPath arc;
        // Qt measures arc angles counter-clockwise from three o'clock. The arc runs from 100 to
        // 370 degrees, leaving the upper right open, and the head sits at the 100 degree end
        // pointing into that gap. Without arcMoveTo a straight line would join the origin to the
        // arc.
        arc.arcMoveTo(QRectF(-0.34, -0.34, 0.68, 0.68), 100);
        arc.arcTo(QRectF(-0.34, -0.34, 0.68, 0.68), 100, 270);
        strokeEdge(arc, 0.11);
        QPainterPath head;
        head.moveTo(-0.2, -0.5); head.lineTo(0.12, -0.33); head.lineTo(-0.18, -0.14); head.closeSubpath();
        fillEdge(head);
        break;
    }
    }
    p.restore();
}

QImage buttonPicture(const ButtonSpec &b, bool greyed)
{
    // Drawn at four times the size and shrunk, so edges and text stay smooth.
    const int S = 512;
    QImage img = newArgb(S, S);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in pixels of the final 128 x 128 picture.
    p.scale(S / 128.0, S / 128.0);
    QPointF c(64, 64);
    QColor hue = b.hue;
    // rim: brushed metal, gold on the score-window buttons
    QConicalGradient rim(c, 135);
    QColor m1 = b.gold ? QColor(255, 226, 120) : QColor(235, 238, 245);
    QColor m2 = b.gold ? QColor(150, 100, 20) : QColor(110, 115, 130);
    // The first and last stops must be the same colour, or a hard seam would show where the
    // conical gradient closes.
    rim.setColorAt(0, m1); rim.setColorAt(0.25, m2); rim.setColorAt(0.5, m1); rim.setColorAt(0.75, m2); rim.setColorAt(1, m1);
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, 63.5, 63.5);
    p.setBrush(QColor(0, 0, 0, 140));
    // The discs are stacked from the outside in. This one leaves a 7 px rim, and the face of
    // radius 55 then leaves 1.5 px of it as a dark groove.
    p.drawEllipse(c, 56.5, 56.5);
    // The centre is up and to the left of the button's, so the light seems to come from there.
    // Parts of the face more than 70 away keep the last, darkest colour.
    QRadialGradient face(QPointF(52, 40), 70);
    face.setColorAt(0, mixColor(hue, Qt::white, 0.35));
    face.setColorAt(0.55, hue);
    face.setColorAt(1, scaled(hue, 0.45));
    p.setBrush(face);
    p.drawEllipse(c, 55, 55);
    // glossy cap
    QLinearGradient gloss(0, 12, 0, 62);
    gloss.setColorAt(0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    // The ellipse ends at y = 58, a little before the gradient fades out at 62, so its lower edge
    // still has an alpha of about 12.
    p.drawEllipse(QRectF(24, 12, 80, 46));
    if (b.label[0]) {
        drawIcon(p, b.icon, QPointF(64, 44), 46);
        drawText(p, b.label, QPointF(64, 86), 25, Qt::white, "DejaVuSansCondensed-Bold.ttf", 92,
                 QColor(0, 0, 0, 170), 3.2);
    } else {
        drawIcon(p, b.icon, QPointF(64, 64), 80);
    }
    p.end();
    QImage out = img.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (greyed) {
        // The loop below reads and writes plain, unmultiplied channels, so the image is put in
        // that format first.
        out = out.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                QRgb v = out.pixel(x, y);
                // Brightness drops to 55 percent with a slight blue tint. White gives g = 140 and
                // a blue of about 147, so no channel can overflow. Alpha is kept, which leaves the
                // outline unchanged.
                int g = int(qGray(v) * 0.55);
                out.setPixel(x, y, qRgba(g, g, int(g * 1.05), qAlpha(v)));
            }
    }
    return out;
}

QImage buttonMask()
{
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The centre matches the button's, but the radius is 1 px less than the rim's 63.5, so the
    // mask's edge falls on painted rim and not on the background.
    p.drawEllipse(QPointF(64, 64), 62.5, 62.5);
    p.end();
    return toGrey(img.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- elements atlas
QImage elements()
{
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(4, 4);
    p.setBrush(Qt::NoBrush);
    // One continuous frame over 96 x 96: a bevelled band in the outer 11 px, so the stretched
    // pieces join and the frame stays clear of what it surrounds.
    auto band = [&](double inset, double width, int grey) {
        QPainterPath path;
        double r = 15 - inset * 0.6;
        path.addRoundedRect(QRectF(inset + width / 2, inset + width / 2, 96 - 2 * inset - width, 96 - 2 * inset - width), r, r);
        p.setPen(QPen(QColor(grey, grey, grey), width));
        p.drawPath(path);
    };
    // The order matters: the wide grey band is the base, and the two lighter lines are painted
    // over it at 1.5 to 4.5 and 8 to 10.5. Grey stays visible between them.
    band(1.5, 9.0, 120);
    band(1.5, 3.0, 255);
    band(8.0, 2.5, 200);
    // arrow pointing right (+u) in the centre cell, tail at its left, tip 2 px from its right
    QPainterPath arrow;
    arrow.moveTo(61, 48);
    arrow.lineTo(47, 37);
    arrow.lineTo(47, 43.5);
    arrow.lineTo(36, 43.5);
    arrow.lineTo(36, 52.5);
    arrow.lineTo(47, 52.5);
    arrow.lineTo(47, 59);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(150, 150, 150), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.end();
    return toGrey(img.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---------------------------------------------------------------- font
constexpr double kBaseline = fontmetrics::kBaseline * 64;   // 50.7 px below the cell top
constexpr double kEm = 46;

QImage fontPage()
{
    // Each glyph squeezed into its advance box, 1 px clear on either side.
    QImage page(1024, 512, QImage::Format_RGB32);
    page.fill(Qt::black);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    QRawFont font = rawFont("DejaVuSansCondensed-Bold.ttf", kEm);
    // The page is 16 x 8 cells of 64 px, indexed by character code: 'A' is 65, so column 1, row 4.
    // Codes up to 32 and code 127 stay black, as checkFont demands.
    for (int code = 33; code < 127; ++code) {
        QVector<quint32> idx = font.glyphIndexesForString(QString(QChar(code)));
        if (idx.isEmpty())
            continue;
        QPainterPath path = font.pathForGlyph(idx[0]);
        QRectF ink = path.boundingRect();
        if (ink.isEmpty())
            continue;
        int box = int(std::floor(fontmetrics::advance(code) * 64));
        // The glyph is centred in its box, so this keeps 1.2 px free at either side. Glyphs are
        // normally halved in width; with a box of 20 and ink 40 wide, 20 exceeds 17.6 and sx
        // becomes 0.44.
        double room = box - 2.4;
        double sx = 0.5;
        if (ink.width() * sx > room)
            sx = room / ink.width();
        // keep the top and bottom 2 px of the cell empty
        double sy = 1.0;
        // Scaling is about the baseline, so shrunk glyphs still line up with the rest. Ink
        // reaching 12 below it would end at 62.7, so sy becomes about 10.5 / 12 = 0.875. If the
        // top is too high as well, the smaller factor wins.
        if (kBaseline + ink.bottom() > 61.2) sy = std::min(sy, (61.2 - kBaseline) / ink.bottom());
        if (kBaseline + ink.top() < 2.8) sy = std::min(sy, (kBaseline - 2.8) / -ink.top());
        QTransform t;
        t.translate((code % 16) * 64 + box / 2.0, (code / 16) * 64 + kBaseline);
        t.scale(sx, sy);
        // Qt applies the last call first: the ink is centred on x = 0, then scaled, then moved to
        // the middle of its box and onto the baseline.
        t.translate(-ink.center().x(), 0);
        p.drawPath(t.map(path));
    }
    p.end();
    return toGrey(page);
}

// Looks for ink where a cell must be dark and reports the first bad glyph, then stops. It reads
// bytes directly, so the image must be 8 bit grey and at least 1024 x 512.
void checkFont(const QString &name, const QImage &grey, int tolerance)
{
    for (int code = 0; code < 128; ++code) {
        int cx = (code % 16) * 64, cy = (code / 16) * 64;
        int box = int(std::floor(fontmetrics::advance(code) * 64)) - 1;   // 1 px clear at the right
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // For codes without a picture the whole cell counts as margin. Otherwise it is the
                // top and bottom 2 rows and the columns from box on: an advance of 0.5 gives box
                // 31, so columns 31 to 63 must be dark.
                bool margin = y < 2 || y >= 62 || x >= box || code <= 32 || code == 127;
                if (margin)
                    worst = std::max(worst, int(grey.constScanLine(cy + y)[cx + x]));
            }
        if (worst > tolerance) {
            fail(name, QString("glyph %1 has ink outside its advance box or margins (%2)").arg(code).arg(worst));
            return;
        }
    }
}

} // namespace

void registerUi()
{
    const QString g = "sprites";
    addJob(g, "elements.jpg", [] { writeGreyJpeg("elements.jpg", elements()); });
    addJob(g, "buttonmask.jpg", [] { writeGreyJpeg("buttonmask.jpg", buttonMask(), 100); });
    // b refers to the table entry itself, so the reference captured below outlives the loop.
    for (const ButtonSpec &b : kButtons) {
        addJob(g, b.file, [&b] {
            QImage pic = buttonPicture(b, false);
            writeJpeg(b.file, dilatedColour(pic, 4), 96);
            // Restart is the one button with a greyed twin, written by the same job under a second
            // name.
            if (QString(b.file) == "buttonrestart.jpg")
                writeJpeg("buttonrestartgrey.jpg", dilatedColour(buttonPicture(b, true), 4), 96);
        });
    }
    addJob(g, "oz.jpg", [] {
        QImage page = fontPage();
        // The page is checked twice. As drawn it must be exactly black in the margins; read back
        // from the file it may reach 12, since JPEG compression leaves faint noise around sharp
        // edges.
        checkFont("oz.jpg", page, 0);
        writeGreyJpeg("oz.jpg", page, 98);
        checkFont("oz.jpg", toGrey(reload("oz.jpg")), 12);
    });
}

} // namespace gen
