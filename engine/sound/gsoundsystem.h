#ifndef GSOUNDSYSTEM_H
#define GSOUNDSYSTEM_H

#include <QList>

class GSound;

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

    bool hasDevice() const;
    bool hasContext() const;
    const QList<GSound *> &activeSounds() const { return active; }

private:
    GSoundSystem(const GSoundSystem &) = delete;
    GSoundSystem &operator=(const GSoundSystem &) = delete;

    QList<GSound *> active;
};

extern GSoundSystem *soundSystem;

#endif
