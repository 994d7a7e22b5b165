#ifndef GSOUND_H
#define GSOUND_H

#include <QString>

class QIODevice;
class GSoundBuffer;
struct GSoundRecord;

// One playable sound: either preloaded (a whole GSoundBuffer, for effects) or an
// Ogg Vorbis stream decoded piece by piece into a ring of 16 buffers (music).
// A sound holds an OpenAL source only while it is active (from play to stop);
// the sound system refills and retires active sounds once per tick.
class GSound
{
public:
    GSound();
    ~GSound();

    bool load(const QString &fileName, bool preload);
    // Preloaded with a buffer made elsewhere; a null buffer leaves no data and gives false.
    bool setBuffer(const GSoundBuffer &buffer);
    // Takes ownership of an open device and streams Ogg Vorbis from it.
    bool openStream(QIODevice *device);

    void play();
    void pause();
    void stop();
    void setLoop(bool loop);
    void setVolume(float gain);
    // Only for sounds made with new: the sound deletes itself once it has finished.
    void setAutoDelete();

    // A new self-deleting sound on the buffer, started at once. The caller must not
    // keep the pointer past the next tick. Null when the buffer is null or the sound
    // could not be started.
    static GSound *playOnce(const GSoundBuffer &buffer, float gain);

    // The per-tick step of an active sound; called by GSoundSystem::update.
    void update();
    // Drops the sound's data (stopping it first).
    void clear();

    bool isNull() const;        // no data
    bool isPreloaded() const;
    bool isStreamed() const;
    bool isLooping() const;
    bool isAutoDelete() const;
    float volume() const;
    unsigned int source() const; // OpenAL source name, 0 while inactive

private:
    friend class GSoundSystem;
    GSound(const GSound &) = delete;
    GSound &operator=(const GSound &) = delete;

    GSoundRecord *record();
    void refill();
    void destroy();

    GSoundRecord *d;
};

#endif
