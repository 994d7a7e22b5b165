#ifndef BRIMVALE_TESTS_PAINTRECORDFIXTURE_H
#define BRIMVALE_TESTS_PAINTRECORDFIXTURE_H

// The record and still-layer suites' fixtures: scenes drawn straight away, recorded, replayed
// and presented through the still layer in the painter suites' test view, read back whole.

#include <QImage>
#include <QRect>
#include <QVector>

#include <functional>

#include <gtest/gtest.h>

#include "engine/graphics/gpainter.h"
#include "engine/graphics/gpaintrecord.h"
#include "engine/graphics/gstilllayer.h"
#include "tests/engine/graphics/painter/painterfixture.h"

using Scene = std::function<void(GPainter &)>;

// Every pixel of the view, bottom row first.
inline QVector<quint32> pixels(GLTestView &view)
{
    glFinish();
    QVector<quint32> all(view.width() * view.height());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, view.width(), view.height(), GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    return all;
}

inline GTexture solidTexture(QRgb colour, int blendMode)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return GTexture(image, blendMode);
}

// Opaque in its left half, see-through on the right, one texel a quarter of the picture.
inline GTexture halfTexture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? qRgba(255, 200, 0, 255) : qRgba(0, 80, 255, 40));
    GTexture texture(image, BlendAlphaCut);
    texture.setSmooth(false);
    return texture;
}

class PaintRecordTest : public PainterFixture
{
protected:
    void TearDown() override
    {
        GPainter::endRecording();
        GStillLayer::setEnabled(true);
    }

    // The scene drawn straight away, from a cleared view and a painter in its starting state.
    QVector<quint32> drawn(const Scene &scene)
    {
        SetUp();
        scene(p);
        return pixels(view);
    }
    GPaintRecord recorded(const Scene &scene)
    {
        SetUp();
        GPaintRecord record;
        GPainter::beginRecording(&record);
        scene(p);
        GPainter::endRecording();
        return record;
    }
};

// Frames presented through the still layer as a view presents them, each compared with the
// same frame sent draw by draw.
class StillLayerTest : public PaintRecordTest
{
protected:
    // Presents the scene's frame through the layer; expects the pixels of sending it whole.
    // Given a viewport, both are drawn in that part of the view.
    GStillLayer::FrameReport present(const Scene &scene, const char *what,
                                     const QRect &viewport = QRect())
    {
        const auto inViewport = [&] {
            if (viewport.isValid())
                glViewport(viewport.x(), viewport.y(), viewport.width(), viewport.height());
        };
        const GPaintRecord frame = recorded(scene);
        inViewport();
        frame.replay(0, frame.size());
        const QVector<quint32> expected = pixels(view);
        view.begin();
        inViewport();
        layer.present(frame);
        EXPECT_EQ(pixels(view), expected) << what;
        return layer.lastFrame();
    }

    GStillLayer layer;
};

inline Scene backgroundAndSquare(const GTexture &background, int squareX)
{
    return [=](GPainter &p) {
        p.setColor(1, 1, 1, 1);
        p.drawTextureRect(0, 0, 64, 64, background);
        p.setBlendMode(BlendAlpha);
        p.setColor(0, 1, 0, 0.5f);
        p.fillRect(8, 8, 20, 20);
        p.setColor(1, 1, 0, 1);
        p.fillRect(float(squareX), 40, 10, 10);
    };
}

#endif
