#include "screens/gamestyle.h"

#include "game/data/assets.h"
#include "game/data/drawhelpers.h"
#include "engine/host/gmod.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/gframe.h"
#include "engine/ui/glabel.h"
#include "engine/graphics/gpainter.h"
#include "engine/ui/gscrollbar.h"
#include "engine/ui/gslider.h"

#include <QRectF>

#include <GL/gl.h>

#include <algorithm>

GameStyle *gameStyle = nullptr;
GTextFormat labelTextFormat;

namespace {

// Qt alignment flags as the painter reads them.
const int AlignCentered = Qt::AlignHCenter | Qt::AlignVCenter;
const int AlignLeftCentered = Qt::AlignLeft | Qt::AlignVCenter;

// A pressed button's text shrinks to this share of its size; its frame stays.
const float PressedTextShare = 0.92f;

void drawString(GPainter &painter, const QRectF &rect, const QString &text, int alignment)
{
    painter.drawText(rect, text.constData(), alignment, text.size());
}

void shrinkTextFormat(GPainter &painter)
{
    const GTextFormat format = painter.textFormat();
    // The default format draws without a matrix of its own; scaling its zero sizes would
    // make the text vanish rather than shrink.
    if (format.isDefault())
        return;
    painter.setTextFormat(format.width() * PressedTextShare, format.height() * PressedTextShare,
                          format.slant());
}

}

GameStyle::GameStyle()
{
    gameStyle = this;
    labelTextFormat = GTextFormat(340, 180, 0.15f);
}

GameStyle::~GameStyle()
{
    // Glow queries after the style has gone read as unlit instead of touching freed memory.
    if (gameStyle == this)
        gameStyle = nullptr;
}

void GameStyle::holdGlow(GWidget *widget, bool held)
{
    if (!gameStyle)
        return;
    gameStyle->m_held.removeAll(widget);
    if (held)
        gameStyle->m_held.append(widget);
}

float GameStyle::glow(GWidget *widget)
{
    if (!gameStyle)
        return 0.0f;
    const auto it = gameStyle->glowTable.constFind(widget);
    if (it == gameStyle->glowTable.constEnd())
        return 0.0f;
    return float(it.value()) * 0.001f;
}

void GameStyle::draw(int kind, GWidget *widget)
{
    if (!widget)
        return;
    // A widget handed in under a kind it does not belong to draws nothing.
    switch (kind) {
    case Label:
        if (auto *label = dynamic_cast<GLabel *>(widget))
            drawLabel(label);
        break;
    case Button:
        if (auto *button = dynamic_cast<GButton *>(widget))
            drawButton(button);
        break;
    case CheckButton:
        if (auto *button = dynamic_cast<GButton *>(widget))
            drawCheckButton(button);
        break;
    case LineEdit:
        if (auto *edit = dynamic_cast<GFrame *>(widget))
            drawLineEdit(edit);
        break;
    case Slider:
        if (auto *slider = dynamic_cast<GSlider *>(widget))
            drawSlider(slider);
        break;
    case ScrollBarPart:
        if (auto *bar = dynamic_cast<GScrollBar *>(widget))
            drawScrollBar(bar);
        break;
    case Dialog:
        if (auto *dialog = dynamic_cast<GFrame *>(widget))
            drawDialog(dialog);
        break;
    default:
        break;
    }
}

void GameStyle::drawLabel(GLabel *label)
{
    GPainter painter;
    painter.setColor(1, 1, 1, 1);
    painter.setBlendMode(BlendAlpha);
    drawString(painter, QRectF(0, 0, label->width(), label->height()), label->text(),
               label->alignment());
}

void GameStyle::drawButton(GButton *button)
{
    const float g = glow(button);
    const float a = glowAlpha(g);
    const float s = glowScale(g);
    const int w = button->width();
    const int h = button->height();
    const int hw = w / 2;
    const int hh = h / 2;

    GPainter painter;
    if (!button->isEnabled())
        painter.setColor(0.6f, 0.6f, 0.6f, a);
    else if (button->isChecked())
        painter.setColor(0.8f, 1.0f, 0.8f, a);
    else
        painter.setColor(0.9f, 0.9f, 0.9f, a);

    glPushMatrix();
    glTranslatef(float(hw), float(hh), 0.0f);
    glScalef(s, s, 1.0f);
    // Framed over the even size, the corner 5/12 of the even height.
    if (button->framed)
        drawFrame(float(-hw), float(-hh), float(2 * hw), float(2 * hh), float(2 * hh) * 0.41666666f);
    const GTextFormat saved = painter.textFormat();
    if (button->isDown())
        shrinkTextFormat(painter);
    painter.setBlendMode(BlendAlpha);
    drawString(painter, QRectF(-hw, -hh, w, h), button->text(), AlignCentered);
    painter.setTextFormat(saved);
    glPopMatrix();
}

void GameStyle::drawCheckButton(GButton *button)
{
    const float g = glow(button);
    const float a = glowAlpha(g);
    const float s = glowScale(g);
    const int w = button->width();
    const int h = button->height();
    const int hh = h / 2;

    GPainter painter;
    // A checked check button shows its mark, not the pale green of a checked push button.
    if (!button->isEnabled())
        painter.setColor(0.6f, 0.6f, 0.6f, a);
    else
        painter.setColor(0.9f, 0.9f, 0.9f, a);

    // The left edge stays put and the button grows about its vertical centre.
    glPushMatrix();
    glTranslatef(0.0f, float(hh), 0.0f);
    glScalef(s, s, 1.0f);
    drawFrame(50.0f, float(-hh), float(h), float(h), 80.0f);
    painter.setBlendMode(BlendAlpha);
    const GTextFormat saved = painter.textFormat();
    if (button->isChecked()) {
        painter.setTextFormat(320, 160, 0);
        const QChar mark('x');
        drawCharInRect(QRect(50, -hh, h, h), &mark, AlignCentered);
        painter.setTextFormat(saved);
    }
    if (button->isDown())
        shrinkTextFormat(painter);
    drawString(painter, QRectF(300, -hh, w, h), button->text(), AlignLeftCentered);
    painter.setTextFormat(saved);
    glPopMatrix();
}

void GameStyle::drawLineEdit(GFrame *edit)
{
    // The line edit has drawn its own text, selection and caret; only the frame is left.
    if (!edit->framed || edit->borderWidth == 0)
        return;
    GPainter painter;
    painter.setColor(1, 1, 1, glowAlpha(glow(edit)));
    drawFrame(0, 0, float(edit->width()), float(edit->height()), float(edit->borderWidth));
}

void GameStyle::drawSlider(GSlider *slider)
{
    const float g = glow(slider);
    const int w = slider->width();
    const int h = slider->height();
    const int hw = w / 2;
    const int hh = h / 2;
    const int m = slider->margin;

    GPainter painter;
    painter.setColor(1, 1, 1, glowAlpha(g));
    glPushMatrix();
    glTranslatef(float(hw), float(hh), 0.0f);
    const float s = glowScale(g);
    glScalef(s, s, 1.0f);
    if (slider->framed && slider->borderWidth != 0)
        drawFrame(float(-hw), float(-hh), float(w), float(h), float(slider->borderWidth));
    painter.setBlendMode(BlendAlpha);
    // A slider without a range has no share to show. A value a caller stored past the range
    // (a music volume the store allows, say) draws as the range's end, not past the slider.
    const int value = qBound(slider->minimum, slider->value, slider->maximum);
    const float length =
        slider->maximum == 0 ? 0.0f : float((w - 2 * m) * value) / float(slider->maximum);
    painter.fillRect(float(m - hw), float(m - hh), length, float(h - 2 * m));
    glPopMatrix();
}

void GameStyle::drawScrollBar(GScrollBar *bar)
{
    // The parts are laid out as for a horizontal bar; a vertical one turns that layout a
    // quarter round, so (x, y) lands at (W - y, x). The widget walk restores the matrix.
    if (bar->orientation == Qt::Vertical) {
        rotateRadians(1.5707964f);
        glTranslatef(0.0f, -float(bar->width()), 0.0f);
    }
    const float a = glowAlpha(glow(bar));
    GPainter painter;
    auto partColor = [&painter, bar, a](int part) {
        GColor c = scrollPartColor(bar, part);
        c.alpha = a;
        painter.setColor(c);
    };

    partColor(GScrollBar::StartArrow);
    painter.drawTextureRect(QRectF(bar->subControlRect(GScrollBar::StartArrow)), arrowTexture);

    const QRect end = bar->subControlRect(GScrollBar::EndArrow);
    partColor(GScrollBar::EndArrow);
    painter.drawTextureRect(float(end.right()), float(end.top()), float(-end.width()),
                            float(end.height()), arrowTexture);

    const QRect thumb = bar->subControlRect(GScrollBar::Thumb);
    partColor(GScrollBar::Thumb);
    painter.setBlendMode(BlendAlpha);
    const QPoint topLeft = thumb.topLeft() + QPoint(20, 20);
    const QPoint bottomRight = thumb.bottomRight() - QPoint(20, 20);
    painter.fillRect(float(topLeft.x()), float(topLeft.y()), float(bottomRight.x() - topLeft.x()),
                     float(bottomRight.y() - topLeft.y()));
}

void GameStyle::drawDialog(GFrame *dialog)
{
    const int w = dialog->width();
    const int h = dialog->height();
    GPainter painter;
    painter.setColor(0.3f, 0.2f, 0.2f, 0.8f);
    painter.setBlendMode(BlendAlpha);
    painter.fillRect(40, 40, float(w - 80), float(h - 80));
    if (dialog->framed && dialog->borderWidth != 0) {
        painter.setColor(1, 1, 1, 1);
        drawFrame(0, 0, float(w), float(h), float(dialog->borderWidth));
    }
}

GColor scrollPartColor(GScrollBar *bar, int part)
{
    float v = 0.6f;
    if (bar->pressedPart != 0) {
        if (part == bar->pressedPart)
            v = 1.0f;
    } else if (part == bar->hoverPart) {
        v = 0.8f;
    }
    return GColor(v, v, v, 1.0f);
}

void updateGlowTable(QHash<GWidget *, int> &table, GWidget *focus, const QList<GWidget *> &held,
                     int dt)
{
    if (focus && !table.contains(focus))
        table.insert(focus, 0);
    // Keys are only compared, never followed: an entry of a widget deleted meanwhile simply
    // fades out.
    for (auto it = table.begin(); it != table.end();) {
        if (it.key() == focus || held.contains(it.key())) {
            it.value() = std::min(it.value() + 3 * dt, 1000);
            ++it;
        } else {
            it.value() -= dt;
            if (it.value() <= 0)
                it = table.erase(it);
            else
                ++it;
        }
    }
}

void GameStyle::updateGlow(GWidget *focus)
{
    // On the screen state's clock, as every animation: a test that steps that clock sees the
    // same glow on any machine. Past a second every level has settled; the bound keeps the
    // arithmetic small after a long stall, and a clock set back moves nothing.
    const qint64 elapsed = glowClock.lap();
    const int dt = int(std::min<qint64>(std::max<qint64>(elapsed, 0), 1000));
    updateGlowTable(glowTable, focus, m_held, dt);
}

void drawCursor()
{
    glTranslatef(GMod::cursorX(), GMod::cursorY(), 0);
    glPushMatrix();
    GPainter p;
    p.setColor(1, 1, 1, 1);
    glTranslatef(75, 200, 0);
    glRotatef(-135, 0, 0, 1);
    p.drawTexture(0, 0, 0, 200, 200, 200, 200, 0, arrowTexture);
    glPopMatrix();
}
