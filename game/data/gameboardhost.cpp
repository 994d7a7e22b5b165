/*
 * Passes the board's sound requests on to the game's own buffers and loops. Two small lookups turn
 * the board's enum values into sounds, and the play, pause and stop methods check that the sound
 * exists first, so a missing one stays silent.
 */
#include "game/data/gameboardhost.h"

#include "game/data/assets.h"
#include "game/data/settings.h"

GameBoardHost gameBoardHost;

namespace {

const GSoundBuffer *bufferFor(BoardSound sound)
{
    switch (sound) {
    case BoardSound::Move: return &moveSound;
    case BoardSound::Slowdown: return &slowdownSound;
    case BoardSound::StoneHit: return &stoneHitSound;
    case BoardSound::Chpok: return &chpokSound;
    case BoardSound::Combo: return &comboSound;
    case BoardSound::Explosion: return &explosionSound;
    case BoardSound::Explosion2: return &explosion2Sound;
    case BoardSound::Pamm: return &pammSound;
    // The variants are picked by position, so a list that is short or not yet filled gives null
    // and playSound does nothing.
    case BoardSound::Hlop0: return hlopSounds.size() > 0 ? &hlopSounds.at(0) : nullptr;
    case BoardSound::Hlop1: return hlopSounds.size() > 1 ? &hlopSounds.at(1) : nullptr;
    case BoardSound::Hlop2: return hlopSounds.size() > 2 ? &hlopSounds.at(2) : nullptr;
    case BoardSound::Loose: return &looseSound;
    }
    return nullptr;
}

GSound &loopFor(BoardLoop loop)
{
    return loop == BoardLoop::Rolling ? rollingSound : timeWarningSound;
}

} // namespace

float GameBoardHost::soundVolume() const
{
    // Without :: the name would mean this method itself, not the setting.
    return ::soundVolume;
}

void GameBoardHost::playSound(BoardSound sound, float gain)
{
    const GSoundBuffer *buffer = bufferFor(sound);
    if (buffer && !buffer->isNull())
        GSound::playOnce(*buffer, gain);
}

void GameBoardHost::playLoop(BoardLoop loop, float gain)
{
    GSound &s = loopFor(loop);
    if (s.isNull())
        return;
    // A negative gain starts the loop at the volume it already has.
    if (gain >= 0.0f)
        s.setVolume(gain);
    s.play();
}

void GameBoardHost::pauseLoop(BoardLoop loop)
{
    GSound &s = loopFor(loop);
    if (!s.isNull())
        s.pause();
}

void GameBoardHost::stopLoop(BoardLoop loop)
{
    GSound &s = loopFor(loop);
    if (!s.isNull())
        s.stop();
}

void GameBoardHost::loadHudBackground(int theme)
{
    loadHudTexture(theme);
}
