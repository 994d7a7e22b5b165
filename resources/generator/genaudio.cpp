// Sound effects and the Ogg Vorbis writer.
#include "resources/generator/synth.h"

#include <QByteArray>
#include <QFile>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>
#include <algorithm>

namespace gen {

// Subtracts each channel's own mean, so left and right are centred on zero separately. An empty
// sound returns early, since the mean would divide by zero.
void removeDc(Stereo &s)
{
    if (s.size() == 0)
        return;
    double ml = 0, mr = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        ml += s.l[i];
        mr += s.r[i];
    }
    ml /= double(s.size());
    mr /= double(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] -= float(ml);
        s.r[i] -= float(mr);
    }
}

// Rotates a loop so that it begins where the signal is quiet and nearly flat. The order of the
// samples round the loop is unchanged; only the point where it is cut moves. A sound shorter than
// 2 * lead + 2 frames is left as it is.
void startAtQuietPoint(Stereo &s, size_t lead)
{
    const size_t n = s.size();
    if (n < 2 * lead + 2)
        return;
    size_t best = 0;
    double bestCost = 1e30;
    // Only the last `lead` frames and frame 0 are tried. With n = 1000 and lead = 100, j runs from
    // 900 to 1000, and j = 1000 wraps to i = 0, which means no rotation at all.
    for (size_t j = n - lead; j <= n; ++j) {
        size_t i = j % n, prev = (j - 1) % n;
        // The cost adds the level at the cut to four times the step from the frame before it, so a
        // small jump counts for more than a low level.
        double cost = std::fabs(s.l[i]) + std::fabs(s.r[i]) +
                      4 * (std::fabs(s.l[i] - s.l[prev]) + std::fabs(s.r[i] - s.r[prev]));
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    std::rotate(s.l.begin(), s.l.begin() + long(best), s.l.end());
    std::rotate(s.r.begin(), s.r.begin() + long(best), s.r.end());
}

// Applies one gain to both channels, so the stereo balance stays, and the loudest sample of either
// lands on `peak`. Silence is returned untouched, because there is no level to divide by.
void normalise(Stereo &s, double peak)
{
    float m = 0;
    for (size_t i = 0; i < s.size(); ++i)
        m = std::max(m, std::max(std::fabs(s.l[i]), std::fabs(s.r[i])));
    if (m <= 0)
        return;
    float k = float(peak / m);
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] *= k;
        s.r[i] *= k;
    }
}

// Compares the step from the last sample back to the first with the steps inside the loop. It
// needs at least two samples, because the median is read from the n - 1 steps between neighbours.
static void checkSeam(const QString &name, const std::vector<float> &x)
{
    size_t n = x.size();
    std::vector<float> steps(n - 1);
    for (size_t i = 0; i + 1 < n; ++i)
        steps[i] = std::fabs(x[i + 1] - x[i]);
    // The median ignores a few loud transients that would pull up a mean. Only the middle element
    // is needed, so a partial sort is enough.
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    float median = steps[steps.size() / 2];
    float seam = std::fabs(x[n - 1] - x[0]);
    // The constant term keeps a nearly silent loop, whose median is close to zero, from failing
    // over a tiny step. With a median of 0.01 the seam may jump by up to 0.032.
    if (seam > 3 * median + 2e-3f)
        fail(name, QString("loop seam jumps by %1 (median step %2)").arg(seam).arg(median));
}

// Encodes the sound, then opens the finished file again and checks what a player would decode.
// With `loop` set, the seam between the end and the start is checked too. Broken rules go to
// fail(), which main() counts at the end.
void writeOgg(const QString &name, const Stereo &s, bool loop)
{
    QFile file(outDir() + "/" + name);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(name, "could not be written");
        return;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, 0.4f) != 0) {
        fail(name, "the encoder refused 44100 Hz stereo");
        return;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", name.toUtf8().constData());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial per file keeps the bytes the same from build to build.
    ogg_stream_init(&os, int(seedOf(name) & 0x7fffffff));
    ogg_packet h, hc, hcode;
    // A Vorbis stream must open with these three header packets in this order: identification,
    // comments, codebooks.
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    auto writePage = [&] {
        file.write(reinterpret_cast<const char *>(og.header), og.header_len);
        file.write(reinterpret_cast<const char *>(og.body), og.body_len);
    };
    // Flushing here ends the header pages, so the first audio packet starts on a fresh page as the
    // Vorbis mapping into Ogg requires.
    while (ogg_stream_flush(&os, &og))
        writePage();
    auto drain = [&] {
        ogg_packet op;
        // Takes every block the encoder has ready, and passes its packets through the bitrate
        // stage into the Ogg stream. Pages are written only once they are full. It has to run
        // after each vorbis_analysis_wrote() call, including the last one.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og))
                    writePage();
            }
        }
    };
    const size_t chunk = 4096;
    for (size_t pos = 0; pos < s.size(); pos += chunk) {
        size_t n = std::min(chunk, s.size() - pos);
        float **buf = vorbis_analysis_buffer(&vd, int(n));
        for (size_t i = 0; i < n; ++i) {
            // Samples are held within full scale here, so a mix that runs over is clipped before
            // encoding and not left to the decoder.
            buf[0][i] = std::max(-1.f, std::min(1.f, s.l[pos + i]));
            buf[1][i] = std::max(-1.f, std::min(1.f, s.r[pos + i]));
        }
        vorbis_analysis_wrote(&vd, int(n));
        drain();
    }
    // Zero frames tells the encoder that the input has ended. It then releases the blocks it still
    // holds and marks the true end, without which the frame count checked below could not match.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    // The last page is usually not full, so pageout would keep it back; flush forces it out.
    while (ogg_stream_flush(&os, &og))
        writePage();
    // The block and the DSP state refer to the info structure, so that one is cleared last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out what QFile still buffers; the decoder below opens the same path and must
    // see the whole file.
    file.close();

    // Decode it again: one stream, 44100 Hz stereo, exactly the frames written.
    OggVorbis_File vf;
    QByteArray path = file.fileName().toLocal8Bit();
    if (ov_fopen(path.constData(), &vf) != 0) {
        fail(name, "does not decode");
        return;
    }
    vorbis_info *info = ov_info(&vf, -1);
    if (ov_streams(&vf) != 1 || info->channels != 2 || info->rate != kRate)
        fail(name, "is not one 44100 Hz stereo stream");
    if (ov_pcm_total(&vf, -1) != ogg_int64_t(s.size()))
        fail(name, QString("decodes to %1 frames, %2 were written").arg(ov_pcm_total(&vf, -1)).arg(s.size()));
    // The seam is measured on decoded samples because the codec is lossy: a seam that was smooth
    // in `s` may no longer be smooth in the file.
    if (loop) {
        std::vector<float> left, right;
        float **pcm;
        int section;
        long got;
        // Each call returns as many frames as it has, at most 4096, in buffers owned by the
        // decoder, so they are copied at once. Zero means the end and a negative value an error;
        // both stop the loop, and a short result then fails the length check.
        while ((got = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
            left.insert(left.end(), pcm[0], pcm[0] + got);
            right.insert(right.end(), pcm[1], pcm[1] + got);
        }
        if (left.size() != s.size())
            fail(name, "decoded length differs");
        else {
            checkSeam(name, left);
            checkSeam(name, right);
        }
    }
    ov_clear(&vf);
}

namespace {

// Rounds to the nearest whole frame: 0.06 s gives 2646 frames, and 0.3 ms is 13.23 frames, which
// gives 13.
size_t frames(double seconds) { return size_t(seconds * kRate + 0.5); }

// Short fades at both ends keep one-shot effects free of clicks.
void edges(Stereo &s, double inMs, double outMs)
{
    // Both ramps are linear and reach exactly zero on the outermost sample. A length of 0 ms gives
    // no frames, so that end is not faded at all.
    size_t a = frames(inMs / 1000), b = frames(outMs / 1000);
    for (size_t i = 0; i < a && i < s.size(); ++i) {
        float k = float(i) / a;
        s.l[i] *= k; s.r[i] *= k;
    }
    for (size_t i = 0; i < b && i < s.size(); ++i) {
        float k = float(i) / b;
        s.l[s.size() - 1 - i] *= k; s.r[s.size() - 1 - i] *= k;
    }
}

// Adds a sample to both channels at constant power: the squares of the two gains sum to 1 for any
// pan. Centre gives about 0.707 each, -1 is left only and 1 right only. Outside that range a
// square root would get a negative number. It adds to what is there, so voices can be layered.
void mono(Stereo &s, size_t i, double v, double pan = 0)
{
    s.l[i] += float(v * std::sqrt(0.5 * (1 - pan)));
    s.r[i] += float(v * std::sqrt(0.5 * (1 + pan)));
}

// High-passed noise gives the contact and a 2 kHz sine the tone. The noise dies about three times
// as fast (220 against 70), so the sine is what remains after the first few milliseconds.
Stereo click()
{
    Stereo s(frames(0.06));
    Rng rng(1);
    Biquad hp; hp.set(Biquad::HighPass, 2500, 0.7);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        ph += 2 * kPi * 2000 / kRate;
        double v = hp(rng.range(-1, 1)) * std::exp(-t * 220) * 0.8 + std::sin(ph) * std::exp(-t * 70) * 0.6;
        mono(s, i, v);
    }
    // The fades come before normalise(), so the peak is measured on the sound as it will be
    // written. The other way round, a fade over the loudest sample would leave the file below its
    // level.
    edges(s, 0.3, 8);
    normalise(s, 0.5);
    return s;
}

Stereo focusTick()
{
    Stereo s(frames(0.05));
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        ph += 2 * kPi * 3200 / kRate;
        // The second partial lies at 2.5 times the first, not at a whole multiple, which makes
        // this a tick more than a note.
        mono(s, i, (std::sin(ph) + 0.3 * std::sin(2.5 * ph)) * std::exp(-t * 110));
    }
    edges(s, 1, 8);
    normalise(s, 0.22);
    return s;
}

// A sine that slides from f0 to f1, with a band-pass at `formant` to colour it and a very short
// noise burst at the start. The same seed gives the same noise on every run.
Stereo pop(double f0, double f1, double dur, double formant, uint64_t seed, double peak)
{
    Stereo s(frames(dur));
    Rng rng(seed);
    Biquad bp; bp.set(Biquad::BandPass, formant, 3);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch covers about 63% of the way in the first 25 ms. For 600 to 150 Hz it has
        // reached about 316 Hz by then.
        double f = f1 + (f0 - f1) * std::exp(-t * 40);
        // The phase is summed step by step because the frequency changes; computing it as
        // frequency times time would bend the pitch wrongly.
        ph += 2 * kPi * f / kRate;
        // Dividing by `dur` makes the body fall to e^-5, under 1%, by the end of the sound
        // whatever its length.
        double body = std::sin(ph) * std::exp(-t * 5 / dur);
        double noise = rng.range(-1, 1) * std::exp(-t * 400);
        double wet = bp(body) * 1.5;
        mono(s, i, body * 0.8 + wet + noise * 0.5);
    }
    edges(s, 0.2, 15);
    normalise(s, peak);
    return s;
}

// Notes struck one after another, each ringing out: the last has rung down by the file's end
// instead of being cut while it still sounds.
Stereo chime(const std::vector<double> &notes, double step, double ring, double peak)
{
    // The last note starts after size - 1 steps and then rings in full: three notes with step 0.09
    // and ring 0.3 make 0.48 s. The list must hold at least one note, as the size is unsigned.
    Stereo s(frames(step * (notes.size() - 1) + ring));
    // the rate at which a note falls 40 dB over its ring
    const double decay = 40 / (20 * std::log10(std::exp(1.0))) / ring;
    for (size_t n = 0; n < notes.size(); ++n) {
        double f = noteFreq(notes[n]);
        size_t start = frames(step * n);
        // Notes move from left to right: -0.4, 0, 0.4 for three. A fifth note would get 1.2,
        // beyond the range mono() accepts, so four is the limit.
        double pan = -0.4 + 0.4 * n;
        for (size_t i = start; i < s.size(); ++i) {
            double t = double(i - start) / kRate;
            double env = std::exp(-t * decay) * std::min(1.0, t * 400);
            // The overtones carry a decay of their own on top of `env`, so they fade three and
            // four times as fast as the fundamental and the note grows purer as it rings.
            double v = std::sin(2 * kPi * f * t) + 0.35 * std::sin(2 * kPi * 2.0 * f * t) * std::exp(-t * 2 * decay) +
                       0.18 * std::sin(2 * kPi * 3.01 * f * t) * std::exp(-t * 3 * decay);
            mono(s, i, v * env, pan);
        }
    }
    edges(s, 0.2, 30);
    normalise(s, peak);
    return s;
}

// Debris: short grains of band-passed noise, each with a soft attack and a decay, scattered
// over the blast and thinning out. Band-limited and enveloped, they rattle instead of hissing.
void debris(Stereo &s, Rng &rng, double from, double until, double perSecond, double fade, double level)
{
    for (double t = from; t < until;) {
        // Draws a random gap with an exponential distribution, so grains fall irregularly as real
        // debris does. At 80 per second the mean gap starts at 12.5 ms and widens as the rate
        // fades. The factor 0.999 keeps the logarithm away from zero.
        t += -std::log(1 - rng.uniform() * 0.999) / (perSecond * std::exp(-(t - from) * fade));
        if (t >= until)
            break;
        const size_t start = frames(t);
        const double centre = rng.range(350, 1800), pan = rng.range(-0.7, 0.7);
        const double decay = rng.range(60, 160), attack = rng.range(0.001, 0.003);
        const double amp = level * rng.range(0.4, 1.0) * std::exp(-(t - from) * fade * 0.7);
        // A fresh filter for each grain, so nothing of the previous grain rings on into this one.
        Biquad bp;
        bp.set(Biquad::BandPass, centre, 2.5);
        // Five time constants after the attack the grain is below 1% of its level, so cutting it
        // there is not heard.
        const size_t len = frames(attack + 5 / decay);
        for (size_t i = 0; i < len && start + i < s.size(); ++i) {
            const double u = double(i) / kRate;
            const double env = (u < attack ? 0.5 - 0.5 * std::cos(kPi * u / attack) : 1) * std::exp(-u * decay);
            mono(s, start + i, bp(rng.range(-1, 1)) * env * amp * 3, pan);
        }
    }
}

// A blast heard on small speakers as well as large ones: the boom carries the weight, but a
// crack at the start, the roar of the burst and its debris sit where every speaker plays them.
Stereo blast(double dur, double peak, bool big, uint64_t seed)
{
    Stereo s(frames(dur));
    Rng rng(seed);
    Biquad lowL, lowR, highL, highR, crackL, crackR;
    highL.set(Biquad::HighPass, 160, 0.7);
    highR.set(Biquad::HighPass, 160, 0.7);
    crackL.set(Biquad::BandPass, 2200, 0.9);
    crackR.set(Biquad::BandPass, 2200, 0.9);
    double ph = 0, phBody = 0;
    const double kSecondBurst = 0.13;
    const double roarDecay = big ? 1.1 : 8.0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // The cutoff slides slowly from 5000 towards 500 Hz, so the coefficients are renewed only
        // every 32 frames, about 0.7 ms. Frame 0 is included, so both filters are set before their
        // first use.
        if (i % 32 == 0) {
            double cutoff = 500 + 4500 * std::exp(-t * (big ? 5 : 8));
            lowL.set(Biquad::LowPass, cutoff, 0.7);
            lowR.set(Biquad::LowPass, cutoff, 0.7);
        }
        double f = 42 + 90 * std::exp(-t * 18);
        ph += 2 * kPi * f / kRate;
        double boom = std::sin(ph) * std::exp(-t * (big ? 3 : 8));
        // the body: a falling thump an octave and a half over the boom
        double fb = 150 + 170 * std::exp(-t * 25);
        phBody += 2 * kPi * fb / kRate;
        double body = std::sin(phBody) * std::exp(-t * (big ? 12 : 18));
        double attack = std::min(1.0, t * 1000);
        double crackEnv = attack * std::exp(-t * 90) * (big ? 0.7 : 1.0);
        if (big && t >= kSecondBurst) {
            // the spikes go off a moment later: a second, smaller burst
            double u = t - kSecondBurst;
            crackEnv += std::min(1.0, u * 1000) * std::exp(-u * 60) * 0.6;
            body += std::sin(phBody * 1.3) * std::exp(-u * 14) * 0.6;
        }
        // The smoothstep term closes the roar over the last 45% of the sound. The big blast needs
        // it: with a decay of 1.1 its roar would still be at about a quarter of its level after
        // 1.2 s.
        double roarEnv = attack * std::exp(-t * roarDecay) * (1 - smoothstep(0.55 * dur, dur, t));
        // Separate noise for each side makes the roar and the crack wide, while boom and body are
        // the same in both channels and stay in the centre.
        double nl = rng.range(-1, 1), nr = rng.range(-1, 1);
        // The roar is high-passed at 160 Hz first, which leaves the lowest range to the boom.
        double l = boom * 0.55 + body * 0.5 + lowL(highL(nl)) * roarEnv * 1.6 + crackL(nl) * crackEnv * 2.2;
        double r = boom * 0.55 + body * 0.5 + lowR(highR(nr)) * roarEnv * 1.6 + crackR(nr) * crackEnv * 2.2;
        s.l[i] += float(l);
        s.r[i] += float(r);
    }
    if (big)
        debris(s, rng, 0.03, dur - 0.15, 80, 2.0, 0.8);
    else
        debris(s, rng, 0.02, dur - 0.2, 60, 5.0, 0.4);
    // the burst drives the mix into a soft limit: louder for its peak, and rougher
    for (size_t i = 0; i < s.size(); ++i) {
        s.l[i] = float(std::tanh(1.0 * s.l[i]));
        s.r[i] = float(std::tanh(1.0 * s.r[i]));
    }
    edges(s, 0.05, 60);
    normalise(s, peak);
    return s;
}

Stereo wah()
{
    // a falling "wah wah waaah", soft and a little comic
    const double notes[3] = {64, 62, 59};
    // The notes take 1.79 s of the 1.85 s file, so the last one ends by itself before the closing
    // fade matters.
    const double lens[3] = {0.42, 0.42, 0.95};
    Stereo s(frames(1.85));
    size_t start = 0;
    for (int n = 0; n < 3; ++n) {
        size_t len = frames(lens[n]);
        Biquad bp;
        double ph = 0;
        for (size_t i = 0; i < len && start + i < s.size(); ++i) {
            double t = double(i) / kRate;
            double bend = n == 2 ? -1.0 * smoothstep(0.2, 0.9, t) : 0;
            // The vibrato, 5.5 Hz and 0.12 of a note step deep, only fades in between 0.1 and 0.4
            // s, so each note starts steady. `bend` lets just the last note sag, by one step.
            double f = noteFreq(notes[n] + bend + 0.12 * std::sin(2 * kPi * 5.5 * t) * smoothstep(0.1, 0.4, t));
            ph += 2 * kPi * f / kRate;
            double saw = 0;
            // Twelve harmonics at 1/k come close to a sawtooth but put nothing above the twelfth,
            // so the folded-back tones of a plain saw do not arise.
            for (int k = 1; k <= 12; ++k) saw += std::sin(k * ph) / k;
            // The band opens from 500 to 1900 Hz by the middle of the note and closes again, and
            // this movement makes the "wah".
            if (i % 32 == 0) bp.set(Biquad::BandPass, 500 + 1400 * std::sin(kPi * std::min(1.0, t / lens[n])), 1.8);
            // Rises over 33 ms and falls over the last 83 ms of the note, so each note ends in
            // silence before the next begins.
            double env = std::min(1.0, t * 30) * std::min(1.0, (lens[n] - t) * 12);
            mono(s, start + i, bp(saw) * env);
        }
        start += len;
    }
    edges(s, 1, 40);
    normalise(s, 0.55);
    return s;
}

Stereo stoneHit()
{
    Stereo s(frames(0.13));
    Rng rng(9);
    Biquad b1, b2, click;
    b1.set(Biquad::BandPass, 1850, 12);
    b2.set(Biquad::BandPass, 3100, 10);
    // the contact click is low-passed: this plays on every ball eaten, so no hiss on top
    click.set(Biquad::LowPass, 3500, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        // One short noise burst strikes two narrow resonators, and their ringing at 1850 and 3100
        // Hz is the stone. The higher one is damped faster below.
        double x = rng.range(-1, 1) * std::exp(-t * 90);
        double v = b1(x) * 3.0 * std::exp(-t * 30) + b2(x) * 2.0 * std::exp(-t * 45) + click(x) * 0.2;
        mono(s, i, v);
    }
    edges(s, 0.1, 15);
    normalise(s, 0.45);
    return s;
}

Stereo turnClick()
{
    // the turn: a short knock of a small wooden block, sharp at once and gone within the move,
    // bright enough to be heard over the music at the low gain it is played with
    Stereo s(frames(0.09));
    Rng rng(11);
    Biquad hp;
    hp.set(Biquad::HighPass, 3000, 0.7);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double attack = std::min(1.0, t / 0.0008);
        // The partials are not whole multiples of 1250 Hz, as in a struck block, and the higher
        // ones die sooner. Only this part gets the 0.8 ms attack; the noise tick starts at full
        // level to keep the onset sharp.
        double knock = std::sin(2 * kPi * 1250 * t) * std::exp(-t * 24) +
                       0.5 * std::sin(2 * kPi * 2710 * t) * std::exp(-t * 60) +
                       0.25 * std::sin(2 * kPi * 4480 * t) * std::exp(-t * 110);
        double tick = hp(rng.range(-1, 1)) * std::exp(-t * 700);
        mono(s, i, std::tanh(1.3 * (knock * attack + tick * 0.8)));
    }
    // No fade in: it would blunt the attack.
    edges(s, 0, 25);
    normalise(s, 0.62);
    return s;
}

Stereo fanfare()
{
    // a bright major-chord stab with a little fall-off shimmer
    Stereo s(frames(0.9));
    const double chord[4] = {60, 64, 67, 72};
    for (int n = 0; n < 4; ++n) {
        double f = noteFreq(chord[n]);
        double pan = -0.5 + n / 3.0;
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kRate;
            double env = std::min(1.0, t * 120) * std::exp(-t * 3.2);
            double bright = std::exp(-t * 6);
            double v = 0;
            for (int k = 1; k <= 8; ++k)
                v += std::sin(2 * kPi * f * k * t * (1 + 0.0008 * n)) / k * (k == 1 ? 1 : bright);
            mono(s, i, v * env, pan);
        }
    }
    edges(s, 0.5, 60);
    normalise(s, 0.7);
    return s;
}

Stereo slowdown()
{
    Stereo s(frames(0.35));
    Biquad lp;
    lp.set(Biquad::LowPass, 1600, 0.9);
    double ph = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate, u = t / 0.35;
        // Falls two octaves evenly to the ear: 800 Hz at the start, 400 halfway and 200 at the
        // end.
        double f = 800 * std::pow(0.25, u);
        ph += 2 * kPi * f / kRate;
        // Turns the phase into a sawtooth between -1 and 1: a quarter of a cycle gives 0.5, three
        // quarters give -0.5.
        double saw = 2 * (ph / (2 * kPi) - std::floor(ph / (2 * kPi) + 0.5));
        // The half sine is zero at the start and almost zero at the end, so this sound needs no
        // edges() call.
        mono(s, i, lp(saw) * std::sin(kPi * u) * (1 - 0.5 * u));
    }
    normalise(s, 0.4);
    return s;
}

Stereo timeWarning()
{
    // exactly one second: beeps at 0 and 500 ms, silence at both ends of the loop
    Stereo s(44100);
    const double freqs[2] = {880, 660};
    for (int b = 0; b < 2; ++b) {
        // The beeps start at frames 40 and 22090, half a second apart, and the next pass of the
        // loop keeps that spacing. The second ends at 25618, so both ends of the file are zero and
        // the seam check sees no step.
        size_t start = size_t(b) * 22050 + 40, len = frames(0.08);
        for (size_t i = 0; i < len; ++i) {
            double t = double(i) / kRate;
            double env = std::sin(kPi * std::min(1.0, t / 0.08));
            env = std::min(1.0, env * 3);
            double v = std::sin(2 * kPi * freqs[b] * t) + 0.2 * std::sin(2 * kPi * 2 * freqs[b] * t);
            mono(s, start + i, v * env * std::sin(kPi * t / 0.08));
        }
    }
    normalise(s, 0.5);
    return s;
}

Stereo rolling()
{
    // Two seconds of a ball rolling, made periodic: the noise is filtered over three periods and
    // the last one kept, so its end runs into its start. The rumble alone would sit under the
    // music's bass, so a gritty band of the same noise carries it, swelling with each turn of
    // the ball (twelve to the loop), and a soft knock marks every turn.
    const size_t n = 88200, turn = n / 12;
    Rng rng(21);
    std::vector<double> noiseL(n), noiseR(n);
    // The noise is drawn once and reused in every pass; fresh noise in each would break the
    // period.
    for (size_t i = 0; i < n; ++i) { noiseL[i] = rng.range(-1, 1); noiseR[i] = rng.range(-1, 1); }
    Biquad aL, aR, bL, bR, gritL, gritR, knockBand;
    aL.set(Biquad::LowPass, 180, 0.7); aR.set(Biquad::LowPass, 180, 0.7);
    bL.set(Biquad::LowPass, 320, 0.7); bR.set(Biquad::LowPass, 320, 0.7);
    gritL.set(Biquad::BandPass, 900, 0.8); gritR.set(Biquad::BandPass, 900, 0.8);
    knockBand.set(Biquad::BandPass, 650, 4);
    Stereo s(n);
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < n; ++i) {
            double l = bL(aL(noiseL[i])), r = bR(aR(noiseR[i]));
            double gl = gritL(noiseL[i]), gr = gritR(noiseR[i]);
            size_t phase = i % turn;
            // A bump of 60 frames strikes the knock band at the start of each turn. Its decay has
            // dropped below 0.1% by frame 7350, so the restart on the next turn makes no jump.
            double knockExcite = phase < 60 ? std::sin(kPi * double(phase) / 60) : 0;
            double knock = knockBand(knockExcite) * std::exp(-double(phase) / 900);
            // The first two passes only let the filters settle, until their state at the end of a
            // period equals that at its start.
            if (pass == 2) {
                double swell = 0.55 + 0.45 * std::pow(std::sin(kPi * double(phase) / double(turn)), 2);
                double vl = l * 3 + gl * 0.8 * swell + knock * 1.5;
                double vr = r * 3 + gr * 0.8 * swell + knock * 1.5;
                s.l[i] = float(std::tanh(1.2 * vl));
                s.r[i] = float(std::tanh(1.2 * vr));
            }
        }
    // Centring comes before normalise(), because moving the signal afterwards would shift its
    // peak. No edges() here: a fade at the ends would be heard as a gap in every loop.
    removeDc(s);
    normalise(s, 0.8);
    return s;
}

} // namespace

// Each job builds its own sound from fixed seeds and captures nothing, so the worker threads can
// run them in any order.
void registerEffects()
{
    const QString g = "effects";
    addJob(g, "buttonclick.ogg", [] { writeOgg("buttonclick.ogg", click(), false); });
    addJob(g, "buttonfocus.ogg", [] { writeOgg("buttonfocus.ogg", focusTick(), false); });
    addJob(g, "chpok.ogg", [] { writeOgg("chpok.ogg", pop(600, 150, 0.15, 900, 3, 0.5), false); });
    addJob(g, "combo.ogg", [] { writeOgg("combo.ogg", chime({76, 79, 84}, 0.09, 0.3, 0.7), false); });
    addJob(g, "explosion.ogg", [] { writeOgg("explosion.ogg", blast(0.7, 0.56, false, 5), false); });
    addJob(g, "explosion2.ogg", [] { writeOgg("explosion2.ogg", blast(1.2, 0.44, true, 6), false); });
    addJob(g, "loose.ogg", [] { writeOgg("loose.ogg", wah(), false); });
    addJob(g, "stonehit.ogg", [] { writeOgg("stonehit.ogg", stoneHit(), false); });
    addJob(g, "move.ogg", [] { writeOgg("move.ogg", turnClick(), false); });
    addJob(g, "pamm.ogg", [] { writeOgg("pamm.ogg", fanfare(), false); });
    addJob(g, "slowdown.ogg", [] { writeOgg("slowdown.ogg", slowdown(), false); });
    // This one and rolling.ogg repeat, so they pass true and get the seam check; the one-shot
    // effects pass false.
    addJob(g, "timewarning.ogg", [] { writeOgg("timewarning.ogg", timeWarning(), true); });
    addJob(g, "rolling.ogg", [] { writeOgg("rolling.ogg", rolling(), true); });
    // Three variants of one pop that differ in pitch, length, formant and noise seed but share the
    // same peak, so none stands out in loudness.
    addJob(g, "hlop0.ogg", [] { writeOgg("hlop0.ogg", pop(900, 220, 0.14, 1200, 31, 0.45), false); });
    addJob(g, "hlop1.ogg", [] { writeOgg("hlop1.ogg", pop(650, 160, 0.17, 800, 32, 0.45), false); });
    addJob(g, "hlop2.ogg", [] { writeOgg("hlop2.ogg", pop(1200, 320, 0.12, 1700, 33, 0.45), false); });
}

} // namespace gen
