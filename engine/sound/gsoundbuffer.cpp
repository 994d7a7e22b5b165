#include "engine/sound/gsoundbuffer.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <AL/al.h>
#include <AL/alut.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "engine/graphics/garchive.h"
#include "engine/sound/gsounddecoding.h"

#include <type_traits>

static_assert(std::is_same<ogg_int64_t, std::int64_t>::value,
              "deviceSeek is declared with the decoder's 64-bit offset");

bool (*soundArchiveLookup)(const QString &fileName, QByteArray *data) = findInArchive;

struct GSoundBufferData
{
    QAtomicInt ref{1};
    ALuint buffer = 0;
};

GSoundBuffer::GSoundBuffer() : d(new GSoundBufferData) {}

GSoundBuffer::GSoundBuffer(const QString &fileName) : d(new GSoundBufferData)
{
    load(fileName);
}

GSoundBuffer::GSoundBuffer(const GSoundBuffer &other) : d(other.d)
{
    d->ref.ref();
}

GSoundBuffer &GSoundBuffer::operator=(const GSoundBuffer &other)
{
    other.d->ref.ref();
    if (!d->ref.deref()) {
        clear();
        delete d;
    }
    d = other.d;
    return *this;
}

GSoundBuffer::~GSoundBuffer()
{
    if (!d->ref.deref()) {
        clear();
        delete d;
    }
}

bool GSoundBuffer::isNull() const
{
    return d->buffer == 0;
}

unsigned int GSoundBuffer::alName() const
{
    return d->buffer;
}

void GSoundBuffer::clear()
{
    if (d->buffer) {
        alDeleteBuffers(1, &d->buffer);
        d->buffer = 0;
    }
}

void GSoundBuffer::setData(int format, const void *data, int size, int frequency)
{
    clear();
    // Without a context OpenAL leaves the name untouched, so the buffer stays null.
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    d->buffer = buffer;
    if (buffer)
        alBufferData(buffer, format, data, size, frequency);
}

bool GSoundBuffer::load(const QString &fileName)
{
    clear();
    if (fileName.endsWith(QLatin1String(".wav"))) {
        // ALUT opens the file by path, so only real files can be read this way.
        QByteArray name = QFile::encodeName(fileName);
        ALenum format = 0;
        void *data = nullptr;
        ALsizei size = 0;
        ALsizei frequency = 0;
        ALboolean loop = AL_FALSE;
        // ALUT marks its file loader deprecated; it is the one that needs no ALUT context.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        alutLoadWAVFile(reinterpret_cast<ALbyte *>(name.data()), &format, &data, &size,
                        &frequency, &loop);
        // A file ALUT cannot read leaves no data; that is a failure, not an empty sound.
        if (!data)
            return false;
        setData(format, data, size, frequency);
        alutUnloadWAV(format, data, size, frequency);
#pragma GCC diagnostic pop
        return !isNull();
    }
    if (fileName.endsWith(QLatin1String(".ogg")))
        return setDecoded(decode(fileName));
    return false;
}

bool GSoundBuffer::loadOgg(QIODevice *device)
{
    return setDecoded(decodeOgg(device));
}

GDecodedSound GSoundBuffer::decode(const QString &fileName)
{
    if (!fileName.endsWith(QLatin1String(".ogg")))
        return GDecodedSound();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly))
        return decodeOgg(&file);
    QByteArray entry;
    if (soundArchiveLookup && soundArchiveLookup(fileName, &entry)) {
        QBuffer device(&entry);
        device.open(QIODevice::ReadOnly);
        return decodeOgg(&device);
    }
    return GDecodedSound();
}

GDecodedSound GSoundBuffer::decodeOgg(QIODevice *device)
{
    GDecodedSound sound;
    OggVorbis_File decoder;
    if (openDecoder(&decoder, device) != 0)
        return sound;
    const vorbis_info *info = ov_info(&decoder, -1);
    const ogg_int64_t frames = ov_pcm_total(&decoder, -1);
    // An unseekable or broken stream has no length; a negative one would size the
    // area wrongly, so refuse it.
    if (!info || frames < 0) {
        ov_clear(&decoder);
        return sound;
    }
    const qint64 length = qint64(frames) * info->channels * 2;
    if (length > 0x7fffffff) {
        ov_clear(&decoder);
        return sound;
    }
    sound.pcm = QByteArray(int(length), '\0');
    const int filled = decodeInto(&decoder, sound.pcm.data(), sound.pcm.size());
    Q_UNUSED(filled) // what the stream did not deliver stays silent
    sound.format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    sound.frequency = 44100;
    sound.decoded = true;
    ov_clear(&decoder);
    return sound;
}

bool GSoundBuffer::setDecoded(const GDecodedSound &sound)
{
    clear();
    if (sound.isNull())
        return false;
    setData(sound.format, sound.pcm.constData(), sound.pcm.size(), sound.frequency);
    return !isNull();
}

size_t deviceRead(void *ptr, size_t size, size_t count, void *device)
{
    // vorbisfile asks for bytes (size 1); a device error reads as the end, since
    // the result is unsigned and cannot carry -1.
    const qint64 wanted = qint64(size) * qint64(count);
    if (wanted <= 0)
        return 0;
    const qint64 got = static_cast<QIODevice *>(device)->read(static_cast<char *>(ptr), wanted);
    if (got <= 0)
        return 0;
    return size_t(got) / (size ? size : 1);
}

int deviceSeek(void *device, std::int64_t offset, int whence)
{
    QIODevice *io = static_cast<QIODevice *>(device);
    // A sequential device cannot seek; saying so makes vorbisfile read it as a stream.
    if (io->isSequential())
        return -1;
    qint64 target;
    switch (whence) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = io->pos() + offset; break;
    case SEEK_END: target = io->size() + offset; break;
    default: return -1;
    }
    if (target < 0)
        return -1;
    return io->seek(target) ? 0 : -1;
}

int deviceClose(void *device)
{
    static_cast<QIODevice *>(device)->close();
    return 0;
}

long deviceTell(void *device)
{
    return long(static_cast<QIODevice *>(device)->pos());
}

int openDecoder(OggVorbis_File *decoder, QIODevice *device)
{
    ov_callbacks callbacks;
    callbacks.read_func = deviceRead;
    callbacks.seek_func = deviceSeek;
    callbacks.close_func = deviceClose;
    callbacks.tell_func = deviceTell;
    return ov_open_callbacks(device, decoder, nullptr, 0, callbacks);
}

int decodeInto(OggVorbis_File *decoder, char *area, int size, bool *ended)
{
    int filled = 0;
    if (ended)
        *ended = false;
    while (filled < size) {
        int bitstream = 0;
        const long got = ov_read(decoder, area + filled, size - filled, 0, 2, 1, &bitstream);
        if (got > 0) {
            filled += int(got);
        } else if (got == OV_HOLE) {
            // A lost or damaged page: the decoder resynchronises, so read on.
            continue;
        } else {
            // The end, or an error the decoder cannot get past: both end the data.
            if (ended)
                *ended = true;
            break;
        }
    }
    return filled;
}
