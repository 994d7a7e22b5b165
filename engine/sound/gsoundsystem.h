#ifndef GSOUNDSYSTEM_H
#define GSOUNDSYSTEM_H

#include <QList>
#include <AL/alc.h>

class GSound;
extern ALCdevice *alcDevice;
extern ALCcontext *alcContext;

// Owns the OpenAL device and context and the list of sounds that hold a source.
// The application host creates the one instance; the module switches the context
// on and off, and the tick calls update().
class GSoundSystem
{
public:
    GSoundSystem();
    ~GSoundSystem();

    bool createContext();
    void destroyContext();

    void add(GSound *sound);
    void remove(GSound *sound);
    void update();

    bool hasDevice() const { return alcDevice != nullptr; }
    bool hasContext() const { return alcContext != nullptr; }
    const QList<GSound *> &activeSounds() const { return active; }

private:
    GSoundSystem(const GSoundSystem &) = delete;
    GSoundSystem &operator=(const GSoundSystem &) = delete;

    QList<GSound *> active;
};

extern GSoundSystem *soundSystem;
// The device opened by the sound system, and the context while sound is on.
extern ALCdevice *alcDevice;
extern ALCcontext *alcContext;

#endif
