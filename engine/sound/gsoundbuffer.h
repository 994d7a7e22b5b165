#ifndef GSOUNDBUFFER_H
#define GSOUNDBUFFER_H

#include <QByteArray>
#include <QString>

class QIODevice;
struct GSoundBufferData;

// A sound decoded into memory and not yet handed to OpenAL: decoding needs no context, so it
// may run on any thread, and GSoundBuffer::setDecoded makes the buffer on the context's.
struct GDecodedSound
{
    int format = 0;        // an AL_FORMAT_* value
    QByteArray pcm;
    int frequency = 0;
    bool decoded = false;  // a stream of no frames decodes too, to no samples
    bool isNull() const { return !decoded; }
};

// A shared handle to one OpenAL buffer of decoded 16-bit sound. Copies share the
// buffer; the last handle to go deletes it. Effects are decoded once into a
// GSoundBuffer and played any number of times through GSound::playOnce.
class GSoundBuffer
{
public:
    GSoundBuffer();
    explicit GSoundBuffer(const QString &fileName);
    GSoundBuffer(const GSoundBuffer &other);
    GSoundBuffer &operator=(const GSoundBuffer &other);
    ~GSoundBuffer();

    bool isNull() const;
    // The OpenAL buffer name, 0 while the buffer is empty.
    unsigned int alName() const;

    void clear();
    void setData(int format, const void *data, int size, int frequency);

    // A whole ".wav" (a real file, read by ALUT) or ".ogg" (file or ":/" resource).
    bool load(const QString &fileName);
    // Decodes a whole Ogg Vorbis stream from an open device; the device is closed
    // afterwards but not deleted.
    bool loadOgg(QIODevice *device);

    // The decoding of load and loadOgg alone, without OpenAL: a whole ".ogg" file or ":/"
    // resource (null for anything else, or what cannot be decoded), or an open device.
    static GDecodedSound decode(const QString &fileName);
    static GDecodedSound decodeOgg(QIODevice *device);
    // The buffer of a decoded sound; a null one leaves the buffer empty and gives false.
    bool setDecoded(const GDecodedSound &sound);

private:
    GSoundBufferData *d;
};

// Where a sound that is neither a file nor a resource is looked for last: the
// module's archive table. True and the entry's bytes when there is an entry under
// the name. By default the table the image loader reads (garchive.h); null means
// there are no archives.
extern bool (*soundArchiveLookup)(const QString &fileName, QByteArray *data);

#endif
