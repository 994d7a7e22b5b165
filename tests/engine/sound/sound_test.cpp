#include <AL/al.h>
#include <gtest/gtest.h>
#include <memory>

#include "engine/sound/gsound.h"
#include "engine/sound/gsoundbuffer.h"
#include "tests/engine/sound/soundfixture.h"

namespace {

class SoundTest : public SoundFixture
{
protected:
    // A looping stream of 100 ms: longer than one ring buffer, so the loop point
    // falls inside a buffer.
    QString loopFile() { return writeTestFile("loop.ogg", encodeOgg(sineSamples(100, 440.0, 0.5))); }
    QString shortFile() { return writeTestFile("short.ogg", encodeOgg(sineSamples(60, 440.0, 0.5))); }
    QString mediumFile() { return writeTestFile("medium.ogg", encodeOgg(sineSamples(300, 440.0, 0.5))); }

    // Loads the file into the sound, makes it loop and starts it; returns its source.
    static ALuint startLooping(GSound &sound, const QString &file, bool preload)
    {
        EXPECT_TRUE(sound.load(file, preload));
        sound.setLoop(true);
        sound.play();
        EXPECT_NE(sound.source(), 0u);
        return sound.source();
    }
};

TEST_F(SoundTest, PlayWhilePlayingNeitherRestartsNorRequeues)
{
    for (bool preload : {true, false}) {
        SCOPED_TRACE(preload ? "preloaded" : "streamed");
        GSound sound;
        const ALuint source = startLooping(sound, mediumFile(), preload);
        ASSERT_NE(source, 0u);
        const int queued = sourceInt(source, AL_BUFFERS_QUEUED);
        ASSERT_TRUE(tickUntil([&] { return sourceInt(source, AL_SAMPLE_OFFSET) > 2000; }));
        const int offset = sourceInt(source, AL_SAMPLE_OFFSET);

        sound.play();
        EXPECT_EQ(sound.source(), source);
        EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), queued);
        EXPECT_GE(sourceInt(source, AL_SAMPLE_OFFSET), offset);
        EXPECT_EQ(system->activeSounds().count(&sound), 1);
    }
}

TEST_F(SoundTest, StopThenPlayStartsAStreamAgainFromItsStart)
{
    GSound sound;
    ASSERT_TRUE(sound.load(mediumFile(), false));
    sound.play();
    // 300 ms of stereo is 52920 bytes: three full ring buffers and a part.
    ASSERT_EQ(sourceInt(sound.source(), AL_BUFFERS_QUEUED), 4);
    const ALuint first = sound.source();
    ASSERT_TRUE(tickUntil([&] { return sourceInt(first, AL_SAMPLE_OFFSET) > 0; })) << "it never played";
    sound.stop();
    EXPECT_EQ(sound.source(), 0u);
    EXPECT_TRUE(system->activeSounds().isEmpty());
    EXPECT_FALSE(sound.isNull());

    sound.play();
    ASSERT_NE(sound.source(), 0u);
    EXPECT_EQ(sourceInt(sound.source(), AL_BUFFERS_QUEUED), 4);
    EXPECT_EQ(sourceInt(sound.source(), AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(SoundTest, NonLoopingStreamPlaysOutItsQueueThenStops)
{
    GSound sound;
    ASSERT_TRUE(sound.load(mediumFile(), false));
    sound.play();
    const ALuint source = sound.source();
    ASSERT_NE(source, 0u);
    // The whole stream was decoded at once; it must still be heard to its end, so
    // every one of its four buffers is played before the sound stops.
    int played = 0;
    ASSERT_TRUE(tickUntil([&] {
        if (sound.source())
            played += sourceInt(source, AL_BUFFERS_PROCESSED); // given back by this tick
        return sound.source() == 0;
    }));
    EXPECT_EQ(played, 4);
    EXPECT_TRUE(system->activeSounds().isEmpty());
    EXPECT_FALSE(sound.isNull());

    // Played again after its end, before or after the tick that retires it, it
    // starts over from the beginning.
    sound.play();
    QElapsedTimer clock;
    clock.start();
    while (sourceInt(sound.source(), AL_SOURCE_STATE) != AL_STOPPED && clock.elapsed() < 4000)
        QThread::msleep(2); // no ticks: the played-out stream is not retired yet
    ASSERT_EQ(sourceInt(sound.source(), AL_SOURCE_STATE), AL_STOPPED);
    sound.play();
    EXPECT_EQ(sourceInt(sound.source(), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(sound.source(), AL_BUFFERS_QUEUED), 4);
}

TEST_F(SoundTest, LoopingStreamKeepsAtMostSixteenBuffersAndNeverStops)
{
    GSound sound;
    const ALuint source = startLooping(sound, loopFile(), false);
    ASSERT_NE(source, 0u);
    EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 16);
    int most = 0;
    int least = 16;
    bool stopped = false;
    // Until every slot of the ring has been played and filled again at least once: the
    // buffers played since the last tick are the ones the next tick refills.
    int refilled = 0;
    ASSERT_TRUE(tickUntil(
        [&] {
            const int queued = sourceInt(source, AL_BUFFERS_QUEUED);
            most = qMax(most, queued);
            least = qMin(least, queued);
            stopped = stopped || sourceInt(source, AL_SOURCE_STATE) != AL_PLAYING;
            const bool done = refilled >= 16;
            refilled += sourceInt(source, AL_BUFFERS_PROCESSED);
            return done;
        },
        20000));
    EXPECT_EQ(sound.source(), source);
    EXPECT_LE(most, 16);
    EXPECT_GE(least, 12);
    EXPECT_FALSE(stopped);
}

// A frame that takes longer than the queued sound (a level being built, say)
// lets the source run dry and stop by itself; the next tick must start it again.
TEST_F(SoundTest, StreamThatRanDryBetweenTicksPlaysOn)
{
    GSound sound;
    const ALuint source = startLooping(sound, loopFile(), false);
    ASSERT_NE(source, 0u);
    // Stopping the source directly is what running out looks like to the sound.
    alSourceStop(source);
    ASSERT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    system->update();
    EXPECT_EQ(sound.source(), source);
    EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 16);
    EXPECT_TRUE(system->activeSounds().contains(&sound));
}

TEST_F(SoundTest, StreamNamesMustEndInOgg)
{
    const QByteArray ogg = encodeOgg(sineSamples(100, 440.0, 0.5));
    for (const char *name : {"music.wav", "music.OGG", "music.ogg.bak", "music", "music.Ogg"}) {
        SCOPED_TRACE(name);
        GSound sound;
        EXPECT_FALSE(sound.load(writeTestFile(name, ogg), false));
        EXPECT_TRUE(sound.isNull());
        sound.play();
        EXPECT_EQ(sound.source(), 0u);
    }
    EXPECT_TRUE(system->activeSounds().isEmpty());
}

TEST_F(SoundTest, OneShotIsGoneOneTickAfterItEnds)
{
    GSoundBuffer buffer(shortFile());
    ASSERT_FALSE(buffer.isNull());
    EXPECT_EQ(GSound::playOnce(GSoundBuffer(), 1.0f), nullptr);

    GSound *once = GSound::playOnce(buffer, 0.25f);
    ASSERT_NE(once, nullptr);
    const ALuint source = once->source();
    ASSERT_NE(source, 0u);
    EXPECT_FLOAT_EQ(once->volume(), 0.25f);
    EXPECT_TRUE(system->activeSounds().contains(once));
    // Looping would keep it alive for ever.
    once->setLoop(true);
    EXPECT_FALSE(once->isLooping());
    EXPECT_EQ(sourceInt(source, AL_LOOPING), AL_FALSE);

    // While it is held mid-play, ticks leave it alone. (Held by hand: a look at a playing
    // source and the tick after it can never be sure the mixer did not end it in between.)
    alSourcePause(source);
    for (int tick = 0; tick < 5; ++tick)
        system->update();
    EXPECT_TRUE(system->activeSounds().contains(once)) << "gone while it still had to play";
    alSourcePlay(source);

    // Played out with no tick in between, it is still there; the next tick retires it.
    QElapsedTimer clock;
    clock.start();
    while (sourceInt(source, AL_SOURCE_STATE) != AL_STOPPED && clock.elapsed() < 4000)
        QThread::msleep(2);
    ASSERT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_STOPPED) << "it never ended";
    EXPECT_TRUE(system->activeSounds().contains(once));
    system->update();
    EXPECT_FALSE(system->activeSounds().contains(once));
    EXPECT_FALSE(alIsSource(source));
}

TEST_F(SoundTest, PausedSoundStaysActiveAndResumesWithoutRequeueing)
{
    GSound loop;
    const ALuint source = startLooping(loop, shortFile(), true);
    ASSERT_NE(source, 0u);
    EXPECT_EQ(sourceInt(source, AL_LOOPING), AL_TRUE);
    // The rolling loop pauses and resumes at every step of a game.
    for (int step = 0; step < 20; ++step) {
        loop.pause();
        system->update();
        EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PAUSED);
        EXPECT_TRUE(system->activeSounds().contains(&loop));
        loop.play();
        EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 1);
    }
    EXPECT_EQ(loop.source(), source);
}

TEST_F(SoundTest, FinishedPreloadedSoundKeepsItsSourceAndPlaysAgainOnce)
{
    GSound sound;
    ASSERT_TRUE(sound.load(shortFile(), true));
    sound.play();
    const ALuint source = sound.source();
    ASSERT_TRUE(tickUntil([&] { return sourceInt(source, AL_SOURCE_STATE) == AL_STOPPED; }));
    system->update();
    EXPECT_EQ(sound.source(), source);
    EXPECT_TRUE(system->activeSounds().contains(&sound));
    sound.play();
    EXPECT_EQ(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(source, AL_BUFFERS_QUEUED), 1);
}

TEST_F(SoundTest, VolumeReachesTheSourceAndNewSoundsStartAtFullGain)
{
    GSound sound;
    sound.setVolume(0.3f);
    GSound fresh;
    EXPECT_FLOAT_EQ(fresh.volume(), 1.0f);
    EXPECT_TRUE(fresh.isNull());
    delete new GSound; // never changed: nothing to give back

    ASSERT_TRUE(sound.load(shortFile(), true));
    EXPECT_FLOAT_EQ(sound.volume(), 0.3f);
    sound.play();
    ALfloat gain = 0;
    alGetSourcef(sound.source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.3f);
    sound.setVolume(0.7f);
    alGetSourcef(sound.source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.7f);
}

TEST_F(SoundTest, SoundsThatGetNoSourceAreNotTracked)
{
    GSoundBuffer buffer(shortFile());
    ASSERT_FALSE(buffer.isNull());
    GSound music;
    ASSERT_TRUE(music.load(loopFile(), false));

    // Far more one-shots than the device has sources: the surplus cannot start.
    int started = 0;
    for (int i = 0; i < 400; ++i)
        started += GSound::playOnce(buffer, 1.0f) ? 1 : 0;
    EXPECT_GT(started, 0);
    EXPECT_LT(started, 400);
    EXPECT_EQ(system->activeSounds().size(), started);
    for (GSound *sound : system->activeSounds())
        EXPECT_NE(sound->source(), 0u);
    ASSERT_TRUE(tickUntil([&] { return system->activeSounds().isEmpty(); }));

    // With sound switched off nothing can start, and nothing is left behind.
    system->destroyContext();
    EXPECT_EQ(GSound::playOnce(buffer, 1.0f), nullptr);
    music.play();
    EXPECT_EQ(music.source(), 0u);
    EXPECT_TRUE(system->activeSounds().isEmpty());
}

TEST_F(SoundTest, SwitchingSoundOffRetiresSourcesAndOnAgainPlays)
{
    GSoundBuffer buffer(mediumFile());
    GSound music;
    startLooping(music, loopFile(), false);
    ASSERT_NE(GSound::playOnce(buffer, 1.0f), nullptr);
    ASSERT_EQ(system->activeSounds().size(), 2);

    system->destroyContext();
    EXPECT_FALSE(system->hasContext());
    EXPECT_TRUE(system->activeSounds().isEmpty());
    EXPECT_EQ(music.source(), 0u);
    system->update();

    ASSERT_TRUE(system->createContext());
    music.play();
    ASSERT_NE(music.source(), 0u);
    EXPECT_EQ(sourceInt(music.source(), AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(music.source(), AL_BUFFERS_QUEUED), 16);
}

TEST_F(SoundTest, DestroyingActiveSoundsLeavesTheListClean)
{
    auto sound = std::make_unique<GSound>();
    ASSERT_TRUE(sound->load(loopFile(), false));
    sound->play();
    GSound other;
    ASSERT_TRUE(other.load(shortFile(), true));
    other.play();
    sound.reset();
    EXPECT_EQ(system->activeSounds(), QList<GSound *>{&other});
    system->update();
}

} // namespace
