// The four music themes: a small step sequencer over a circular buffer, so each theme is a whole
// number of bars that loops without a seam.
#include "resources/generator/synth.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gen {

namespace {

enum class Voice { Pluck, Pad, Bass, SawBass, Piano, Organ, Marimba, Flute, Arp, Lead };

// One note or drum hit of a theme. The pieces are synthesised side by side, each into a buffer
// of its own, and then added into the loop one after another in the order the theme wrote
// them: every sample of the loop is the same sum, in the same order, as when each piece was
// played straight into it, so the bytes stay the same.
struct Piece {
    long start = 0;                         // the piece's first frame in the loop
    long frames = 0;
    std::function<void(Piece &)> render;    // fills l and r
    std::vector<float> l, r;

    // What the loop buffer's add would add at frame i of the piece.
    void put(long i, double v, double pan)
    {
        l[size_t(i)] = float(v * std::sqrt(0.5 * (1 - pan)));
        r[size_t(i)] = float(v * std::sqrt(0.5 * (1 + pan)));
    }
};

struct Song {
    LoopBuffer buf;
    long beat;          // frames per beat
    Rng rng;
    std::vector<Piece> pieces;
    Song(long beatFrames, int bars, uint64_t seed) : buf(size_t(beatFrames) * 4 * bars), beat(beatFrames), rng(seed) {}

    // A piece of `frames` frames from `start` whose synthesis draws `draws` random numbers: it
    // gets the generator as it stands, and the theme's generator moves on past them, so the
    // next piece draws exactly what it drew when the pieces were played one by one.
    void addPiece(long start, long frames, long draws, std::function<void(Piece &, Rng &)> render)
    {
        Piece p;
        p.start = start;
        p.frames = frames;
        Rng own = rng;
        p.render = [own, render](Piece &piece) mutable { render(piece, own); };
        for (long k = 0; k < draws; ++k)
            rng.next();
        pieces.push_back(std::move(p));
    }

    // One note: start in beats, length in beats.
    void note(Voice v, double midi, double start, double len, double amp, double pan)
    {
        long s0 = long(start * beat);
        double f = noteFreq(midi);
        double dur = len * beat / kRate;
        double tail = v == Voice::Pad ? 1.2 : v == Voice::Pluck || v == Voice::Piano || v == Voice::Marimba ? 1.6 : 0.25;
        long n = long((dur + tail) * kRate);
        // The phase, then one number per frame for the flute's breath.
        addPiece(s0, n, 1 + (v == Voice::Flute ? n : 0), [=](Piece &p, Rng &r) {
            double ph = r.uniform() * 2 * kPi;
            for (long i = 0; i < n; ++i) {
                double t = double(i) / kRate;
                double rel = t < dur ? 1.0 : std::exp(-(t - dur) * (v == Voice::Pad ? 4 : 18));
                double x = 0, w = 2 * kPi * f * t + ph;
                switch (v) {
                case Voice::Pluck:
                    x = (std::sin(w) + 0.5 * std::sin(2 * w) * std::exp(-t * 6) + 0.25 * std::sin(3 * w) * std::exp(-t * 9)) *
                        std::exp(-t * 3.2) * std::min(1.0, t * 300);
                    break;
                case Voice::Pad: {
                    double env = std::min(1.0, t / 0.5) * rel;
                    for (int k = 1; k <= 5; ++k)
                        x += (std::sin(k * w * 1.0025) + std::sin(k * w * 0.9975)) / (k * k);
                    x *= env * 0.5;
                    break;
                }
                case Voice::Bass:
                    x = (std::sin(w) + 0.3 * std::sin(2 * w) + 0.1 * std::sin(3 * w)) * std::exp(-t * 2.5) * std::min(1.0, t * 200) * rel;
                    break;
                case Voice::SawBass: {
                    double cutoff = 300 + 2200 * std::exp(-t * 10);
                    for (int k = 1; k <= 16; ++k) {
                        double fk = k * f;
                        x += std::sin(k * w) / k / (1 + std::pow(fk / cutoff, 4));
                    }
                    x *= std::min(1.0, t * 300) * rel * 0.8;
                    break;
                }
                case Voice::Piano:
                    for (int k = 1; k <= 6; ++k)
                        x += std::sin(k * w * (1 + 0.0004 * k * k)) / (k * 1.3) * std::exp(-t * (1.6 + 1.4 * k));
                    x *= std::min(1.0, t * 500) * rel;
                    break;
                case Voice::Organ:
                    x = (std::sin(w) + 0.5 * std::sin(2 * w) + 0.3 * std::sin(4 * w)) * std::min(1.0, t * 80) * rel * 0.5;
                    break;
                case Voice::Marimba:
                    x = (std::sin(w) + 0.35 * std::sin(4 * w) * std::exp(-t * 25) + 0.1 * std::sin(10 * w) * std::exp(-t * 60)) *
                        std::exp(-t * 6) * std::min(1.0, t * 600);
                    break;
                case Voice::Flute: {
                    double vib = 1 + 0.004 * std::sin(2 * kPi * 5 * t) * smoothstep(0.15, 0.4, t);
                    w = 2 * kPi * f * t * vib + ph;
                    x = (std::sin(w) + 0.12 * std::sin(2 * w) + 0.05 * std::sin(3 * w)) * std::min(1.0, t / 0.06) * rel +
                        0.02 * r.range(-1, 1) * std::min(1.0, t / 0.06) * rel;
                    break;
                }
                case Voice::Arp:
                    for (int k = 1; k <= 7; k += 2)
                        x += std::sin(k * w) / k;
                    x *= std::exp(-t * 9) * std::min(1.0, t * 400) * rel * 0.7;
                    break;
                case Voice::Lead:
                    x = (std::sin(w + 0.8 * std::sin(2 * w) * std::exp(-t * 3))) * std::min(1.0, t / 0.02) * std::exp(-t * 1.2) * rel;
                    break;
                }
                p.put(i, x * amp, pan);
            }
        });
    }

    void kick(double start, double amp)
    {
        long s0 = long(start * beat);
        long n = long(0.35 * kRate);
        addPiece(s0, n, 0, [=](Piece &p, Rng &) {
            double ph = 0;
            for (long i = 0; i < n; ++i) {
                double t = double(i) / kRate;
                ph += 2 * kPi * (45 + 90 * std::exp(-t * 30)) / kRate;
                p.put(i, std::sin(ph) * std::exp(-t * 9) * amp * std::min(1.0, t * 2000), 0);
            }
        });
    }
    // A drum hit of filtered noise, `seconds` long: `sample` turns the time and the filtered
    // noise into the frame's value.
    void noiseHit(double start, double seconds, Biquad::Kind kind, double freq, double q, double pan,
                  std::function<double(double t, double noise)> sample)
    {
        long s0 = long(start * beat);
        long n = long(seconds * kRate);
        addPiece(s0, n, n, [=](Piece &p, Rng &r) {
            Biquad filter;
            filter.set(kind, freq, q);
            for (long i = 0; i < n; ++i) {
                double t = double(i) / kRate;
                p.put(i, sample(t, filter(r.range(-1, 1))), pan);
            }
        });
    }
    void snare(double start, double amp, double pan = 0.1)
    {
        noiseHit(start, 0.2, Biquad::BandPass, 2500, 0.8, pan, [=](double t, double noise) {
            double x = noise * std::exp(-t * 22) * 1.4 + std::sin(2 * kPi * 185 * t) * std::exp(-t * 30) * 0.5;
            return x * amp;
        });
    }
    void hat(double start, double amp, double pan, double decay = 60, double freq = 8000)
    {
        noiseHit(start, 0.12, Biquad::HighPass, freq, 0.7, pan, [=](double t, double noise) {
            return noise * std::exp(-t * decay) * amp * std::min(1.0, t * 3000);
        });
    }
    void shaker(double start, double amp, double pan)
    {
        noiseHit(start, 0.09, Biquad::BandPass, 6000, 1.5, pan, [=](double t, double noise) {
            double env = std::min(1.0, t / 0.015) * std::exp(-t * 40);
            return noise * env * amp;
        });
    }

    // Synthesises the pieces on every core and adds each into the loop, in the theme's order,
    // as soon as it and those before it are done. Workers stay at most `ahead` pieces in front
    // of the adding, so only that many buffers are held at a time.
    void play()
    {
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        const size_t ahead = 32 * size_t(threads);
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<char> done(pieces.size(), 0);
        size_t next = 0, added = 0;
        auto work = [&] {
            for (;;) {
                size_t k;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] { return next >= pieces.size() || next < added + ahead; });
                    if (next >= pieces.size())
                        return;
                    k = next++;
                }
                Piece &p = pieces[k];
                p.l.assign(size_t(p.frames), 0.f);
                p.r.assign(size_t(p.frames), 0.f);
                p.render(p);
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    done[k] = 1;
                }
                changed.notify_all();
            }
        };
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back(work);
        const long n = long(buf.s.size());
        for (size_t k = 0; k < pieces.size(); ++k) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return done[k] != 0; });
            }
            Piece &p = pieces[k];
            // The loop buffer's wrap-round, taken once per piece.
            size_t at = size_t(((p.start % n) + n) % n);
            for (long i = 0; i < p.frames; ++i) {
                buf.s.l[at] += p.l[size_t(i)];
                buf.s.r[at] += p.r[size_t(i)];
                if (++at == size_t(n))
                    at = 0;
            }
            p = Piece();
            {
                std::lock_guard<std::mutex> lock(mutex);
                added = k + 1;
            }
            changed.notify_all();
        }
        for (std::thread &t : pool)
            t.join();
        pieces.clear();
    }

    // Every theme ends alike: the room, no DC (it would click at the seam once shifted), the loop
    // started where it is quietest so the codec's restart is not heard, then the level.
    Stereo finish(double wet, double feedback)
    {
        play();
        room(wet, feedback);
        removeDc(buf.s);
        startAtQuietPoint(buf.s, 1024);
        normalise(buf.s, 0.89);
        return buf.s;
    }

    // A soft room: a few feedback delays run round the loop twice, the second pass kept.
    void room(double wet, double feedback)
    {
        const size_t n = buf.s.size();
        const size_t delays[4] = {1499, 2003, 2633, 3253};
        Stereo out(n);
        // The two channels have rooms of their own: one runs beside the other.
        auto channel = [&](int ch) {
            std::vector<float> &x = ch ? buf.s.r : buf.s.l;
            std::vector<float> acc(n, 0.f);
            for (int d = 0; d < 4; ++d) {
                size_t len = delays[d] + size_t(ch) * 37;
                std::vector<float> line(len, 0.f);
                size_t pos = 0;
                float lpState = 0;
                for (int pass = 0; pass < 2; ++pass)
                    for (size_t i = 0; i < n; ++i) {
                        float y = line[pos];
                        lpState = 0.6f * lpState + 0.4f * y;
                        line[pos] = x[i] + float(feedback) * lpState;
                        if (++pos == len)
                            pos = 0;
                        if (pass == 1)
                            acc[i] += y * 0.25f;
                    }
            }
            for (size_t i = 0; i < n; ++i)
                (ch ? out.r : out.l)[i] = x[i] + float(wet) * acc[i];
        };
        std::thread right(channel, 1);
        channel(0);
        right.join();
        buf.s = out;
    }
};

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

double pitch(int root, const int *scale, int degree)
{
    int oct = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int d = degree - oct * 7;
    return root + 12 * oct + scale[d];
}

// A melody motif: beat offsets, lengths and scale steps above the chord's root.
struct Motif { std::vector<double> at, len; std::vector<int> step; std::vector<bool> strong; };

Motif makeMotif(Rng &rng, int bars, double density)
{
    Motif m;
    const int chordTones[3] = {0, 2, 4};
    int cur = chordTones[rng.below(3)] + 7;
    for (int b = 0; b < bars; ++b)
        for (double beat = 0; beat < 4;) {
            double len = rng.uniform() < density ? 0.5 : (rng.uniform() < 0.6 ? 1.0 : 1.5);
            if (beat + len > 4) len = 4 - beat;
            bool strong = std::fmod(beat, 2.0) == 0;
            if (rng.uniform() < 0.15 && !strong) { beat += len; continue; }   // a breath
            int move = rng.below(5) - 2;
            cur += move;
            if (strong) {   // strong beats land on chord tones
                int best = cur, dist = 99;
                for (int o = 0; o < 3; ++o)
                    for (int tone : chordTones) {
                        int c = tone + 7 * o;
                        if (std::abs(c - cur) < dist) { dist = std::abs(c - cur); best = c; }
                    }
                cur = best;
            }
            cur = std::max(4, std::min(13, cur));
            m.at.push_back(b * 4 + beat);
            m.len.push_back(len);
            m.step.push_back(cur);
            m.strong.push_back(strong);
            beat += len;
        }
    return m;
}

// Plays a motif over bars starting at `bar`, each note measured from that bar's chord root.
void playMotif(Song &s, const Motif &m, int bar, const std::vector<int> &prog, int root, const int *scale, Voice v,
               double amp, double pan, int octave = 0, int shift = 0)
{
    for (size_t i = 0; i < m.at.size(); ++i) {
        int b = bar + int(m.at[i] / 4);
        int chord = prog[size_t(b) % prog.size()];
        int deg = m.step[i];
        if (m.strong[i]) {   // strong beats move to the nearest tone of the bar's chord
            int best = deg, dist = 99;
            for (int c = deg - 3; c <= deg + 3; ++c) {
                int rel = ((c - chord) % 7 + 7) % 7;
                if ((rel == 0 || rel == 2 || rel == 4) && std::abs(c - deg) < dist) { dist = std::abs(c - deg); best = c; }
            }
            deg = best;
        }
        s.note(v, pitch(root, scale, deg + shift) + 12 * octave, bar * 4 + m.at[i], m.len[i] * 0.92, amp, pan);
    }
}

void chordNotes(Song &s, Voice v, int root, const int *scale, int degree, double start, double len, double amp,
                int baseOctave)
{
    for (int k = 0; k < 3; ++k)
        s.note(v, pitch(root, scale, degree + 2 * k) + 12 * baseOctave, start, len, amp, -0.5 + 0.5 * k);
}

Stereo theme0()
{
    // seashore and menu: calm and airy, 84 bpm, 16 bars
    Song s(31500, 16, 100);
    const std::vector<int> prog = {0, 5, 3, 4, 0, 5, 1, 4, 3, 4, 2, 5, 1, 4, 0, 0};
    const int root = 62;   // D major
    Motif a = makeMotif(s.rng, 2, 0.35), b = makeMotif(s.rng, 2, 0.5);
    for (int bar = 0; bar < 16; ++bar) {
        int c = prog[size_t(bar)];
        chordNotes(s, Voice::Pad, root, kMajor, c, bar * 4, 4, 0.10, -1);
        s.note(Voice::Bass, pitch(root, kMajor, c) - 24, bar * 4, 2.5, 0.32, 0);
        s.note(Voice::Bass, pitch(root, kMajor, c + 4) - 24, bar * 4 + 2.5, 1.5, 0.22, 0);
        const int arp[8] = {0, 2, 4, 7, 9, 7, 4, 2};
        for (int k = 0; k < 8; ++k)
            s.note(Voice::Pluck, pitch(root, kMajor, c + arp[k]), bar * 4 + k * 0.5, 0.5, 0.10, k % 2 ? 0.45 : -0.45);
        for (int k = 0; k < 4; ++k)
            s.shaker(bar * 4 + k + 0.5, 0.10, 0.3);
        if (bar % 2 == 0) s.kick(bar * 4, 0.25);
    }
    for (int ph = 0; ph < 8; ++ph) {
        playMotif(s, ph == 2 || ph == 6 ? b : a, ph * 2, prog, root, kMajor, Voice::Flute, 0.16, 0.1);
        if (ph >= 4)   // the second half answers in thirds
            playMotif(s, ph == 6 ? b : a, ph * 2, prog, root, kMajor, Voice::Pluck, 0.09, -0.3, 0, -2);
    }
    return s.finish(0.45, 0.55);
}

Stereo theme1()
{
    // town: upbeat, 120 bpm, 24 bars of bass, piano chords and snappy drums
    Song s(22050, 24, 200);
    const std::vector<int> prog = {0, 3, 4, 0, 5, 1, 4, 4, 0, 3, 4, 5, 3, 4, 0, 0, 5, 3, 1, 4, 0, 3, 4, 0};
    const int root = 65;   // F major
    Motif a = makeMotif(s.rng, 2, 0.55), b = makeMotif(s.rng, 2, 0.65);
    for (int bar = 0; bar < 24; ++bar) {
        int c = prog[size_t(bar)];
        for (int k = 0; k < 4; ++k) {
            s.note(Voice::Bass, pitch(root, kMajor, c + (k == 2 ? 4 : 0)) - 24, bar * 4 + k, 0.8, 0.34, 0);
            if (k % 2 == 1)
                chordNotes(s, Voice::Piano, root, kMajor, c, bar * 4 + k + 0.0, 0.6, 0.11, -1);
            bool breakdown = bar >= 16 && bar < 20;   // drums thin out for four bars
            if (k % 2 == 0) s.kick(bar * 4 + k, breakdown ? 0.25 : 0.42);
            if (k % 2 && !breakdown) s.snare(bar * 4 + k, 0.30);
            s.hat(bar * 4 + k + 0.5, 0.10, 0.35);
            if (!breakdown) s.hat(bar * 4 + k, 0.06, 0.35);
        }
        chordNotes(s, Voice::Organ, root, kMajor, c, bar * 4, 4, 0.045, 0);
    }
    for (int ph = 0; ph < 12; ++ph)
        playMotif(s, ph % 4 == 2 ? b : a, ph * 2, prog, root, kMajor, Voice::Lead, 0.17, -0.1);
    return s.finish(0.25, 0.45);
}

Stereo theme2()
{
    // forest: light and woody, 100 bpm, 20 bars of marimba, flute-like lead and shaker
    Song s(26460, 20, 300);
    const std::vector<int> prog = {0, 3, 5, 4, 0, 3, 1, 4, 5, 3, 0, 4, 5, 3, 1, 4, 0, 3, 4, 0};
    const int root = 67;   // G major
    Motif a = makeMotif(s.rng, 2, 0.45), b = makeMotif(s.rng, 2, 0.55);
    for (int bar = 0; bar < 20; ++bar) {
        int c = prog[size_t(bar)];
        const int pat[8] = {0, 4, 2, 4, 7, 4, 2, 4};
        for (int k = 0; k < 8; ++k)
            s.note(Voice::Marimba, pitch(root, kMajor, c + pat[k]) - 12, bar * 4 + k * 0.5, 0.5, 0.16, k % 2 ? 0.3 : -0.3);
        s.note(Voice::Marimba, pitch(root, kMajor, c) - 24, bar * 4, 1.5, 0.30, 0);
        s.note(Voice::Marimba, pitch(root, kMajor, c + 4) - 24, bar * 4 + 2, 1.5, 0.22, 0);
        for (int k = 0; k < 8; ++k)
            s.shaker(bar * 4 + k * 0.5, k % 2 ? 0.12 : 0.07, -0.2);
        s.hat(bar * 4 + 1, 0.08, 0.4, 25, 3000);   // a woody knock
        s.hat(bar * 4 + 3, 0.08, 0.4, 25, 3000);
        chordNotes(s, Voice::Pad, root, kMajor, c, bar * 4, 4, 0.05, -1);
    }
    for (int ph = 0; ph < 10; ++ph)
        playMotif(s, ph % 4 == 2 ? b : a, ph * 2, prog, root, kMajor, Voice::Flute, 0.17, 0.15);
    return s.finish(0.35, 0.5);
}

Stereo theme3()
{
    // studio: electronic, 126 bpm, 32 bars of saw bass, arpeggiator and four-on-the-floor
    Song s(21000, 32, 400);
    const std::vector<int> prog = {0, 5, 2, 6, 0, 5, 2, 6, 3, 5, 6, 4, 0, 5, 2, 6};
    const int root = 57;   // A minor
    Motif a = makeMotif(s.rng, 2, 0.6), b = makeMotif(s.rng, 2, 0.7);
    for (int bar = 0; bar < 32; ++bar) {
        int c = prog[size_t(bar) % prog.size()];
        for (int k = 0; k < 8; ++k)
            s.note(Voice::SawBass, pitch(root, kMinor, c) - 24 + (k == 3 || k == 7 ? 12 : 0), bar * 4 + k * 0.5, 0.4, 0.22, 0);
        const int arp[4] = {0, 2, 4, 7};
        for (int k = 0; k < 16; ++k)
            s.note(Voice::Arp, pitch(root, kMinor, c + arp[(k + bar) % 4]) + 12 * (k % 8 < 4 ? 0 : 1), bar * 4 + k * 0.25, 0.22,
                   0.09, std::sin(k * 0.8) * 0.6);
        bool breakdown = bar >= 24 && bar < 28;   // four bars of pads and arpeggio only
        for (int k = 0; k < 4 && !breakdown; ++k) {
            // kick and bass sit a little back, so the arpeggio carries the theme
            s.kick(bar * 4 + k, 0.42);
            s.hat(bar * 4 + k + 0.5, 0.13, 0.25, 45);
            if (k % 2) s.snare(bar * 4 + k, 0.22, -0.1);
        }
        chordNotes(s, Voice::Pad, root, kMinor, c, bar * 4, 4, breakdown ? 0.09 : 0.05, 0);
    }
    for (int ph = 0; ph < 16; ++ph)
        if (ph >= 4 && ph % 8 != 7)
            playMotif(s, ph % 4 == 3 ? b : a, ph * 2, prog, root, kMinor, Voice::Lead, 0.13, 0.0);
    return s.finish(0.22, 0.45);
}

} // namespace

void registerMusic()
{
    const QString g = "music";
    addJob(g, "theme0.ogg", [] { writeOgg("theme0.ogg", theme0(), true); });
    addJob(g, "theme1.ogg", [] { writeOgg("theme1.ogg", theme1(), true); });
    addJob(g, "theme2.ogg", [] { writeOgg("theme2.ogg", theme2(), true); });
    addJob(g, "theme3.ogg", [] { writeOgg("theme3.ogg", theme3(), true); });
}

} // namespace gen
