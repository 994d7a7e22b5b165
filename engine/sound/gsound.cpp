#include "engine/sound/gsound.h"

#include <QBuffer>
#include <QFile>
#include <AL/al.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/sound/gsoundbuffer.h"
#include "engine/sound/gsounddecoding.h"
#include "engine/sound/gsoundsystem.h"

namespace {

const int ringSize = 16;
const int areaSize = 16000;
const int streamRate = 44100;

enum Flag : unsigned {
    Preloaded = 1,
    AutoDelete = 2,
    Loop = 4,
};

} // namespace

struct GSoundStream
{
    QIODevice *device = nullptr;
    OggVorbis_File decoder;
    unsigned nextBuffer = 0;
    // A stream that does not loop and has decoded its last sample; it plays out
    // what is queued and is then stopped by the update.
    bool ended = false;
    GSoundBuffer ring[ringSize];
};

struct GSoundRecord
{
    ALuint source = 0;
    unsigned flags = 0;
    float gain = 1.0f;
    float position[3] = {0.0f, 0.0f, 0.0f};
    GSoundBuffer *buffer = nullptr;  // preloaded data
    GSoundStream *stream = nullptr;  // streamed data
};

// Every sound starts here; it is never changed, so a sound that was only created
// and destroyed costs nothing.
static GSoundRecord emptyRecord;

GSound::GSound() : d(&emptyRecord) {}

GSound::~GSound()
{
    if (d != &emptyRecord) {
        clear();
        delete d;
    }
}

GSoundRecord *GSound::record()
{
    if (d == &emptyRecord)
        d = new GSoundRecord;
    return d;
}

bool GSound::load(const QString &fileName, bool preload)
{
    record();
    clear();
    if (preload)
        return setBuffer(GSoundBuffer(fileName));
    if (!fileName.endsWith(QLatin1String(".ogg")))
        return false;
    QFile *file = new QFile(fileName);
    if (file->open(QIODevice::ReadOnly))
        return openStream(file);
    delete file;
    QByteArray entry;
    if (soundArchiveLookup && soundArchiveLookup(fileName, &entry)) {
        QBuffer *device = new QBuffer;
        device->setData(entry);
        device->open(QIODevice::ReadOnly);
        return openStream(device);
    }
    return false;
}

bool GSound::setBuffer(const GSoundBuffer &buffer)
{
    record();
    clear();
    if (buffer.isNull())
        return false;
    d->buffer = new GSoundBuffer(buffer);
    d->flags |= Preloaded;
    return true;
}

bool GSound::openStream(QIODevice *device)
{
    record();
    clear();
    GSoundStream *stream = new GSoundStream;
    if (openDecoder(&stream->decoder, device) != 0) {
        // vorbisfile leaves a device it rejects to us.
        delete device;
        delete stream;
        return false;
    }
    stream->device = device;
    d->stream = stream;
    d->flags &= ~Preloaded;
    ov_raw_seek(&stream->decoder, 0);
    return true;
}

void GSound::play()
{
    if (isNull())
        return;
    if (d->source) {
        ALint state = 0;
        alGetSourcei(d->source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING)
            return;
        // A stream that has played out but was not yet retired by a tick starts
        // over, as a finished preloaded sound does.
        if (state == AL_STOPPED && d->stream && d->stream->ended)
            stop();
    }
    bool fresh = false;
    if (!d->source) {
        // Without a context, or with every source taken, OpenAL hands out no name;
        // the sound then stays inactive rather than being tracked for ever.
        ALuint source = 0;
        alGenSources(1, &source);
        if (!source)
            return;
        d->source = source;
        fresh = true;
        if (d->flags & Preloaded)
            alSourcei(source, AL_LOOPING, (d->flags & Loop) ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_GAIN, d->gain);
        alSourcefv(source, AL_POSITION, d->position);
        if (soundSystem)
            soundSystem->add(this);
    }
    if (d->flags & Preloaded) {
        // A paused or finished source still holds the buffer; queueing it again
        // would make every resume longer by the whole sound.
        if (fresh) {
            ALuint name = d->buffer->alName();
            alSourceQueueBuffers(d->source, 1, &name);
        }
        alSourcePlay(d->source);
    } else {
        refill();
        alSourcePlay(d->source);
    }
}

void GSound::refill()
{
    GSoundStream *stream = d->stream;
    if (!d->source || !stream)
        return;
    ALint processed = 0;
    alGetSourcei(d->source, AL_BUFFERS_PROCESSED, &processed);
    // The names are not kept: each ring slot gets a new buffer when it is filled.
    for (; processed > 0; --processed) {
        ALuint name = 0;
        alSourceUnqueueBuffers(d->source, 1, &name);
    }
    if (stream->ended)
        return;
    ALint queued = 0;
    alGetSourcei(d->source, AL_BUFFERS_QUEUED, &queued);
    const int freeBuffers = ringSize - queued;
    if (freeBuffers <= 0)
        return;

    const vorbis_info *info = ov_info(&stream->decoder, -1);
    const int format = (info && info->channels == 1) ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    char area[areaSize];
    for (int i = 0; i < freeBuffers; ++i) {
        bool end = false;
        int filled = decodeInto(&stream->decoder, area, areaSize, &end);
        if (end) {
            if (d->flags & Loop) {
                // Wrapping inside the area keeps the loop point seamless; a second
                // end in the same area closes the area with what it holds.
                ov_raw_seek(&stream->decoder, 0);
                filled += decodeInto(&stream->decoder, area + filled, areaSize - filled);
            } else {
                stream->ended = true;
            }
        }
        if (filled == 0) {
            // Nothing left even after a rewind: an empty or unreadable stream.
            stream->ended = true;
            break;
        }
        GSoundBuffer &slot = stream->ring[stream->nextBuffer];
        slot.setData(format, area, filled, streamRate);
        ALuint name = slot.alName();
        if (!name)
            break;
        alSourceQueueBuffers(d->source, 1, &name);
        stream->nextBuffer = (stream->nextBuffer + 1) % ringSize;
        if (stream->ended)
            break;
    }
}

void GSound::pause()
{
    if (d->source)
        alSourcePause(d->source);
}

void GSound::stop()
{
    if (!d->source)
        return;
    alSourceStop(d->source);
    if (GSoundStream *stream = d->stream) {
        ALint queued = 0;
        alGetSourcei(d->source, AL_BUFFERS_QUEUED, &queued);
        for (; queued > 0; --queued) {
            ALuint name = 0;
            alSourceUnqueueBuffers(d->source, 1, &name);
        }
        ov_raw_seek(&stream->decoder, 0);
        stream->nextBuffer = 0;
        stream->ended = false;
    }
    alDeleteSources(1, &d->source);
    d->source = 0;
    if (soundSystem)
        soundSystem->remove(this);
}

void GSound::setLoop(bool loop)
{
    if (loop == isLooping() || isAutoDelete())
        return;
    record();
    if (loop) {
        d->flags |= Loop;
        // A stream that was playing out its last buffers runs on instead.
        if (d->stream)
            d->stream->ended = false;
    } else {
        d->flags &= ~Loop;
    }
    if ((d->flags & Preloaded) && d->source)
        alSourcei(d->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void GSound::setVolume(float gain)
{
    record();
    d->gain = gain;
    if (d->source)
        alSourcef(d->source, AL_GAIN, gain);
}

void GSound::setAutoDelete()
{
    if (isAutoDelete())
        return;
    record();
    d->flags |= AutoDelete;
    d->flags &= ~Loop;
    if ((d->flags & Preloaded) && d->source)
        alSourcei(d->source, AL_LOOPING, AL_FALSE);
}

GSound *GSound::playOnce(const GSoundBuffer &buffer, float gain)
{
    if (buffer.isNull())
        return nullptr;
    GSound *sound = new GSound;
    GSoundRecord *r = sound->record();
    r->buffer = new GSoundBuffer(buffer);
    r->flags |= Preloaded;
    r->gain = gain;
    sound->setAutoDelete();
    sound->play();
    if (!r->source) {
        // It could not start, so no update would ever retire it.
        delete sound;
        return nullptr;
    }
    return sound;
}

void GSound::update()
{
    if (!d->source)
        return;
    ALint state = 0;
    alGetSourcei(d->source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        return;
    if (state == AL_STOPPED) {
        if (d->flags & Preloaded) {
            if (d->flags & AutoDelete)
                destroy();
            return;
        }
        // The source ran out of queued data: either an underrun, or the end of a
        // stream that has played out.
        refill();
        ALint queued = 0;
        alGetSourcei(d->source, AL_BUFFERS_QUEUED, &queued);
        if (queued > 0)
            alSourcePlay(d->source);
        else if (d->flags & AutoDelete)
            destroy();
        else
            stop();
        return;
    }
    if (!(d->flags & Preloaded))
        refill();
}

void GSound::destroy()
{
    clear();
    delete this;
}

void GSound::clear()
{
    if (d == &emptyRecord)
        return;
    if (d->source)
        stop();
    if (d->buffer) {
        delete d->buffer;
        d->buffer = nullptr;
    }
    if (GSoundStream *stream = d->stream) {
        // ov_clear closes the device through the close callback; deleting it is ours.
        ov_clear(&stream->decoder);
        delete stream->device;
        delete stream;
        d->stream = nullptr;
    }
    d->flags &= ~Preloaded;
}

bool GSound::isNull() const { return !d->buffer && !d->stream; }
bool GSound::isPreloaded() const { return d->buffer != nullptr; }
bool GSound::isStreamed() const { return d->stream != nullptr; }
bool GSound::isLooping() const { return d->flags & Loop; }
bool GSound::isAutoDelete() const { return d->flags & AutoDelete; }
float GSound::volume() const { return d->gain; }
unsigned int GSound::source() const { return d->source; }
