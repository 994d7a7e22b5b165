#ifndef GFRAMEPACER_H
#define GFRAMEPACER_H

// How long the tick waits after a frame before it draws the next.
//
// Where the driver synchronises swaps to the display, the swap itself blocks until the
// display's next refresh, so a frame from the start of its tick to the end of its swap takes
// a whole refresh period and the wait comes out as 0: nothing changes there. Where it does
// not (a granted swap interval of 0, software rendering, some drivers, a remote display) the
// swap returns at once and the frame takes only its drawing time; the tick then waits out the
// rest of the period instead of drawing the same picture again and again.
//
// The frames keep the display's beat: a tick that the event loop ran late is followed by a
// shorter wait, so the frame rate stays the display's as long as a frame and the lateness fit
// in one period. A frame that takes the period or longer starts a new beat where it ends.
class GFramePacer
{
public:
    static constexpr double defaultRefreshHz = 60.0;

    // The display's refresh rate; 0, a negative or an implausible rate counts as unknown and
    // gives 60 Hz.
    void setRefreshRate(double hz);
    double refreshRate() const { return m_refreshHz; }
    double periodMs() const { return 1000.0 / m_refreshHz; }

    // The tick that started at startMs swapped its frame at endMs (milliseconds on one steady
    // clock): the whole milliseconds to wait before the next tick, rounded down so that the
    // frame rate never falls below the display's.
    int waitAfterFrame(double startMs, double endMs);
    // Forgets the beat, as after a stop.
    void reset() { m_dueMs = -1.0; }

private:
    double m_refreshHz = defaultRefreshHz;
    double m_dueMs = -1.0;   // when the coming tick was due to start; -1 before the first
};

#endif
