#ifndef GSTILLLAYER_H
#define GSTILLLAYER_H

#include <QRect>

#include <memory>

#include "engine/graphics/gpaintrecord.h"

class GGLContextTag;

// The still beginning of a run of frames: the draws that several frames in a row start with,
// drawn once into a texture the size of the window and from then on put back as that one
// picture, pixel for pixel. A still menu then costs one unfiltered picture and its cursor a
// frame instead of a background, its buttons and its texts; a moving board, one picture and
// what moves. Each frame's draws are compared with the ones the picture was made from, so a
// change anywhere in them is drawn at once.
class GStillLayer
{
public:
    GStillLayer();
    ~GStillLayer();
    GStillLayer(const GStillLayer &) = delete;
    GStillLayer &operator=(const GStillLayer &) = delete;

    // Draws the frame into the current buffer with the current context's projection and
    // viewport: from the picture where the frame begins with the draws it holds, then the
    // rest draw by draw.
    void present(const GPaintRecord &frame);
    // The same with the viewport and projection the caller has read already.
    void present(const GPaintRecord &frame, const QRect &viewport, const float projection[16]);
    // Lets the picture go; the next frames draw everything until a new one is made.
    void drop();

    // Off, every frame is drawn draw by draw (to compare with, or where copying the frame
    // buffer is broken).
    static void setEnabled(bool enabled);
    static bool isEnabled();

    struct FrameReport
    {
        int commands = 0;    // the frame's draws
        int fromLayer = 0;   // how many of them the picture stood in for
        bool made = false;   // whether the picture was made (again) in this frame
    };
    FrameReport lastFrame() const { return m_report; }

private:
    bool worthHolding(const GPaintRecord &frame, int from, int to, const float projection[16],
                      const QRectF &viewport) const;
    bool makePicture(int pictureWidth, int pictureHeight);
    void drawPicture() const;

    GPaintRecord m_previous;   // the frame before, to find what frames have in common
    GPaintRecord m_held;       // the draws the picture holds
    bool m_holding = false;
    quint64 m_generation = 0;
    QRect m_viewport;
    float m_projection[16] = {};
    unsigned int m_texture = 0;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    std::unique_ptr<GGLContextTag> m_context;   // where the texture lives
    int m_lastCommon = 0;
    // Frames since the picture was last made, and how many must pass before it is made again:
    // a picture let go soon after it was made doubles the wait, one kept a while resets it.
    int m_sinceMade = 1 << 20;
    int m_wait = 0;
    FrameReport m_report;
};

#endif
