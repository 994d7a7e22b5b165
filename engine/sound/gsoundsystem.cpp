#include "engine/sound/gsoundsystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/sound/gsound.h"

GSoundSystem *soundSystem = nullptr;
// The device opened by the sound system, and the context while sound is on. Only this file
// talks to the device, so OpenAL stays out of every header.
ALCdevice *alcDevice = nullptr;
ALCcontext *alcContext = nullptr;

GSoundSystem::GSoundSystem()
{
    soundSystem = this;
    // No device is no failure: the game then runs silent.
    alcDevice = alcOpenDevice(nullptr);
}

GSoundSystem::~GSoundSystem()
{
    destroyContext();
    if (alcDevice) {
        alcCloseDevice(alcDevice);
        alcDevice = nullptr;
    }
    if (soundSystem == this)
        soundSystem = nullptr;
}

bool GSoundSystem::hasDevice() const
{
    return alcDevice != nullptr;
}

bool GSoundSystem::hasContext() const
{
    return alcContext != nullptr;
}

bool GSoundSystem::createContext()
{
    if (!alcDevice)
        return false;
    destroyContext();
    alcContext = alcCreateContext(alcDevice, nullptr);
    if (!alcContext)
        return false;
    alcMakeContextCurrent(alcContext);
    // The listener belongs to the context, so it is set whenever one is made.
    const ALfloat origin[3] = {0.0f, 0.0f, 0.0f};
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_POSITION, origin);
    alListenerfv(AL_VELOCITY, origin);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
    return true;
}

void GSoundSystem::destroyContext()
{
    if (!alcContext)
        return;
    // Sources die with the context: stop every sound first so none keeps a dead
    // source name, and retire the one-shots, which no update would reach again.
    const QList<GSound *> sounds = active;
    for (GSound *sound : sounds) {
        if (!active.contains(sound))
            continue;
        if (sound->isAutoDelete())
            sound->destroy();
        else
            sound->stop();
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(alcContext);
    alcContext = nullptr;
}

void GSoundSystem::add(GSound *sound)
{
    // A sound with no record of its own never holds a source.
    if (!sound || sound->isNull() || active.contains(sound))
        return;
    active.append(sound);
}

void GSoundSystem::remove(GSound *sound)
{
    active.removeAll(sound);
}

void GSoundSystem::update()
{
    // A sound may finish and delete itself during the walk.
    const QList<GSound *> sounds = active;
    for (GSound *sound : sounds) {
        if (active.contains(sound))
            sound->update();
    }
}
