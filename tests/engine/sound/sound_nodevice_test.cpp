/*
 * Takes the sound classes through a whole life without a device: loading, playing, updating, and
 * use after the system is deleted. Calls that need a device must fail quietly, while decoding
 * still works.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "engine/sound/gsound.h"
#include "engine/sound/gsoundbuffer.h"
#include "engine/sound/gsoundsystem.h"
#include "tests/engine/sound/soundtestdata.h"

namespace {

// A machine without any sound device: the game must run on, silent.
TEST(SoundWithoutDevice, EverythingIsSilentAndNothingIsTracked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("tone.ogg");
    // A real, decodable file, so the failures below come from the missing device and not from the
    // data.
    ASSERT_TRUE(writeFile(file, encodeOgg(sineSamples(100, 440.0, 0.5))));

    auto *system = new GSoundSystem;
    // The constructor enters the new system in the global pointer; deleting it sets the pointer
    // back to null.
    ASSERT_EQ(soundSystem, system);
    ASSERT_FALSE(system->hasDevice()) << "this test needs a machine without a sound device";
    EXPECT_FALSE(system->createContext());
    EXPECT_FALSE(system->hasContext());

    GSoundBuffer buffer(file);
    EXPECT_TRUE(buffer.isNull());
    EXPECT_EQ(GSound::playOnce(buffer, 1.0f), nullptr);

    GSound effect;
    EXPECT_FALSE(effect.load(file, true));
    GSound music;
    music.setLoop(true);
    music.setVolume(0.5f);
    ASSERT_TRUE(music.load(file, false)); // decoding needs no device
    music.play();
    EXPECT_EQ(music.source(), 0u);
    music.pause();
    music.stop();
    system->update();
    EXPECT_TRUE(system->activeSounds().isEmpty());
    system->destroyContext();

    // Global sounds outlive the sound system at program exit.
    delete system;
    EXPECT_EQ(soundSystem, nullptr);
    // These calls now find no sound system and must manage without one.
    music.play();
    music.clear();
    EXPECT_TRUE(music.isNull());
}

} // namespace
