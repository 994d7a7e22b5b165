#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/sound/gsound.h"
#include "engine/sound/gsoundbuffer.h"
#include "tests/engine/sound/soundfixture.h"

namespace {

QString outputFile;

// The left channel of what the wave writer recorded, in -1..1.
QVector<float> recordedSamples()
{
    QFile file(outputFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray wav = file.readAll();
    const int data = wav.indexOf("data");
    if (data < 0)
        return {};
    QVector<float> left;
    for (int at = data + 8; at + 4 <= wav.size(); at += 4) {
        const qint16 value = qint16(quint8(wav[at]) | (quint8(wav[at + 1]) << 8));
        left.append(value / 32768.0f);
    }
    return left;
}

// Root mean square of each window of the given length.
QVector<double> envelope(const QVector<float> &samples, int window)
{
    QVector<double> levels;
    for (int start = 0; start + window <= samples.size(); start += window) {
        double sum = 0;
        for (int i = start; i < start + window; ++i)
            sum += double(samples[i]) * samples[i];
        levels.append(std::sqrt(sum / window));
    }
    return levels;
}

struct Span { int first; int length; };

// Runs of consecutive windows whose level passes the test.
QVector<Span> runs(const QVector<double> &levels, const std::function<bool(double)> &inside)
{
    QVector<Span> result;
    for (int i = 0; i < levels.size(); ++i) {
        if (!inside(levels[i]))
            continue;
        if (!result.isEmpty() && result.last().first + result.last().length == i)
            ++result.last().length;
        else
            result.append({i, 1});
    }
    return result;
}

class SoundOutputTest : public SoundFixture
{
protected:
    // Closing the device finishes the recording.
    QVector<float> finishRecording()
    {
        delete system;
        system = nullptr;
        return recordedSamples();
    }
};

const int msWindow = 44; // about one millisecond at 44100 Hz

TEST_F(SoundOutputTest, HalfGainGivesHalfTheAmplitude)
{
    GSoundBuffer buffer(writeTestFile("tone.ogg", encodeOgg(sineSamples(300, 440.0, 0.4))));
    ASSERT_FALSE(buffer.isNull());
    for (float gain : {1.0f, 0.5f}) {
        ASSERT_NE(GSound::playOnce(buffer, gain), nullptr);
        ASSERT_TRUE(tickUntil([&] { return system->activeSounds().isEmpty(); }));
        tickFor(100);
    }
    const QVector<double> levels = envelope(finishRecording(), 10 * msWindow);
    ASSERT_FALSE(levels.isEmpty());
    const double loudest = *std::max_element(levels.begin(), levels.end());
    ASSERT_GT(loudest, 0.1);
    const QVector<Span> heard = runs(levels, [&](double l) { return l > 0.05 * loudest; });
    ASSERT_EQ(heard.size(), 2);
    double mean[2];
    for (int k = 0; k < 2; ++k) {
        // The middle of each sound, clear of its edges.
        const Span &r = heard[k];
        ASSERT_GT(r.length, 20);
        double sum = 0;
        for (int i = r.first + 5; i < r.first + r.length - 5; ++i)
            sum += levels[i];
        mean[k] = sum / (r.length - 10);
    }
    EXPECT_NEAR(mean[1] / mean[0], 0.5, 0.03);
}

TEST_F(SoundOutputTest, LoopingStreamRunsOnWithoutGapOrJump)
{
    // 44 whole periods of 440 Hz in 100 ms: the sound repeats seamlessly, so any
    // lost, doubled or silent stretch at a loop point or a refill shows up.
    GSound music;
    ASSERT_TRUE(music.load(writeTestFile("loop.ogg", encodeOgg(sineSamples(100, 440.0, 0.4))), false));
    music.setLoop(true);
    music.play();
    ASSERT_NE(music.source(), 0u);
    // Until more buffers have played out than the ring holds, so refilled ones are heard too:
    // 20 of about 90 ms, counted from the source rather than from the machine's milliseconds.
    int played = 0;
    ASSERT_TRUE(tickUntil([&] {
        played += sourceInt(music.source(), AL_BUFFERS_PROCESSED); // given back by this tick
        return played >= 20;
    }, 20000)) << played << " buffers played";
    music.stop();
    const QVector<float> samples = finishRecording();

    const QVector<double> levels = envelope(samples, 5 * msWindow);
    ASSERT_FALSE(levels.isEmpty());
    const double loudest = *std::max_element(levels.begin(), levels.end());
    ASSERT_GT(loudest, 0.1);
    const QVector<Span> heard = runs(levels, [&](double l) { return l > 0.5 * loudest; });
    ASSERT_EQ(heard.size(), 1) << "the loop fell silent";
    // 1.6 s at 5 ms a window: past the 1.45 s that the first filling of the ring holds.
    EXPECT_GT(heard[0].length, 320);

    // Every period between two rising zero crossings is 44100 / 440 samples long.
    const int from = (heard[0].first + 2) * 5 * msWindow;
    const int to = (heard[0].first + heard[0].length - 2) * 5 * msWindow;
    double previous = -1;
    double shortest = 1e9;
    double longest = 0;
    for (int i = from; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            const double crossing = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
            if (previous >= 0) {
                shortest = std::min(shortest, crossing - previous);
                longest = std::max(longest, crossing - previous);
            }
            previous = crossing;
        }
    }
    EXPECT_GT(shortest, 97.0);
    EXPECT_LT(longest, 103.5);
}

TEST_F(SoundOutputTest, StopThenPlayHearsTheWholeStreamFromItsStart)
{
    // 60 ms loud, then 140 ms quiet: a restart shows as a new loud start, and the
    // stream, decoded whole at once, must still be heard to its very end.
    QVector<float> samples = sineSamples(60, 440.0, 0.4);
    samples += sineSamples(140, 440.0, 0.08);
    GSound sound;
    ASSERT_TRUE(sound.load(writeTestFile("cue.ogg", encodeOgg(samples)), false));
    sound.play();
    // Stopped once its first buffer (about 90 ms) has played, the loud part and some of the
    // quiet one heard, however slowly the machine mixes.
    ASSERT_TRUE(tickUntil([&] { return sourceInt(sound.source(), AL_BUFFERS_PROCESSED) > 0; }));
    sound.stop();
    sound.play();
    ASSERT_NE(sound.source(), 0u);
    ASSERT_TRUE(tickUntil([&] { return sound.source() == 0; }));

    const QVector<double> levels = envelope(finishRecording(), 5 * msWindow);
    ASSERT_FALSE(levels.isEmpty());
    const double loudest = *std::max_element(levels.begin(), levels.end());
    ASSERT_GT(loudest, 0.1);
    const QVector<Span> loud = runs(levels, [&](double l) { return l > 0.6 * loudest; });
    const QVector<Span> heard = runs(levels, [&](double l) { return l > 0.02 * loudest; });
    ASSERT_EQ(loud.size(), 2);
    ASSERT_FALSE(heard.isEmpty());
    // The second run starts with the whole loud part...
    EXPECT_NEAR(loud[1].length * 5, 60, 15);
    // ...and the sound goes on for its full 200 ms before falling silent.
    const Span &last = heard.last();
    EXPECT_NEAR((last.first + last.length - loud[1].first) * 5, 200, 20);
}

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // OpenAL Soft reads its configuration once, when it is first used: give it a
    // file of its own that records the mix, unchanged, into this process's folder.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    outputFile = folder.filePath("output.wav");
    const QString config = folder.filePath("alsoft.conf");
    const QByteArray text = "[general]\n"
                            "drivers = wave\n"
                            "channels = stereo\n"
                            "sample-type = int16\n"
                            "frequency = 44100\n"
                            "output-limiter = false\n"
                            "dither = false\n"
                            "hrtf = false\n"
                            "[wave]\n"
                            "file = " + outputFile.toUtf8() + "\n";
    if (!writeFile(config, text))
        return 1;
    qputenv("ALSOFT_CONF", config.toUtf8());
    qputenv("ALSOFT_DRIVERS", "wave");
    return RUN_ALL_TESTS();
}
