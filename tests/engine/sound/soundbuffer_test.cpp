/*
 * Checks that encoded sound becomes OpenAL buffers of the right format and size, and that input
 * which cannot be decoded leaves a null object. The tests build their own Ogg and WAV data, offer
 * it as a file, a compiled resource, an archive entry or a bare device, and load it through
 * GSoundBuffer or GSound. OpenAL is then asked what the buffer or source really holds. Further
 * tests follow a buffer shared between copies until its last holder lets go, and drive the decoder
 * and its device callbacks directly. Apart from the callback test, they rely on the context the
 * fixture creates.
 */
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <AL/al.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <thread>

#include "engine/graphics/garchive.h"
#include "engine/sound/gsound.h"
#include "engine/sound/gsoundbuffer.h"
#include "engine/sound/gsounddecoding.h"
#include "tests/engine/sound/soundfixture.h"

namespace {

// The fixture gives each test a fresh sound system and folder, so buffers and files of one test do
// not reach the next.
class SoundBufferTest : public SoundFixture {};

// A device that fails every read, as a broken file or pipe would.
class FailingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// A device that cannot seek, so the decoder cannot know the stream's length.
class SequentialBuffer : public QBuffer
{
public:
    bool isSequential() const override { return true; }
};

TEST_F(SoundBufferTest, OggDecodesWholeWithItsChannelCount)
{
    struct Case { int channels; int format; };
    for (const Case &c : {Case{2, AL_FORMAT_STEREO16}, Case{1, AL_FORMAT_MONO16}}) {
        SCOPED_TRACE(c.channels);
        const QVector<float> samples = sineSamples(200, 440.0, 0.5);
        const QString file = writeTestFile(QString("tone%1.ogg").arg(c.channels),
                                           encodeOgg(samples, c.channels));
        GSoundBuffer buffer;
        ASSERT_TRUE(buffer.load(file));
        ASSERT_FALSE(buffer.isNull());
        EXPECT_EQ(bufferInt(buffer.alName(), AL_CHANNELS), c.channels);
        EXPECT_EQ(bufferInt(buffer.alName(), AL_BITS), 16);
        EXPECT_EQ(bufferInt(buffer.alName(), AL_FREQUENCY), 44100);
        // Two bytes a sample for each channel: 200 ms at 44100 Hz is 8820 frames, so 35280 bytes
        // in stereo and 17640 in mono.
        EXPECT_EQ(bufferInt(buffer.alName(), AL_SIZE), samples.size() * c.channels * 2);
    }
}

// Decoding needs no OpenAL context, so it runs on a worker thread; the buffer made of it on
// the context's thread is the one load makes. What cannot be decoded gives no buffer.
TEST_F(SoundBufferTest, DecodedOnAWorkerThreadGivesTheBufferLoadGives)
{
    const QVector<float> samples = sineSamples(200, 440.0, 0.5);
    const QString file = writeTestFile("worker.ogg", encodeOgg(samples, 2));
    const QString broken = writeTestFile("broken.ogg", QByteArray("not a stream"));
    GDecodedSound decoded, failed;
    std::thread worker([&] {
        decoded = GSoundBuffer::decode(file);
        failed = GSoundBuffer::decode(broken);
    });
    // The join must come before either result is read: the worker writes both through references
    // to these locals.
    worker.join();
    ASSERT_FALSE(decoded.isNull());
    EXPECT_TRUE(failed.isNull());
    EXPECT_TRUE(GSoundBuffer::decode(dir.path() + "/none.ogg").isNull());

    GSoundBuffer fromWorker, loaded;
    ASSERT_TRUE(fromWorker.setDecoded(decoded));
    ASSERT_TRUE(loaded.load(file));
    for (ALenum what : {AL_CHANNELS, AL_BITS, AL_FREQUENCY, AL_SIZE})
        EXPECT_EQ(bufferInt(fromWorker.alName(), what), bufferInt(loaded.alName(), what)) << what;
    // Checked against a computed size too (8820 frames of 4 bytes, 35280), since two equally wrong
    // buffers would pass the comparison above.
    EXPECT_EQ(bufferInt(fromWorker.alName(), AL_SIZE), samples.size() * 2 * 2);
    // The buffer still holds the good sound here, so this shows that a failure drops the old
    // contents instead of keeping them.
    EXPECT_FALSE(fromWorker.setDecoded(failed));
    EXPECT_TRUE(fromWorker.isNull()) << "a failed decode leaves the buffer empty";

    GSound preloaded;
    EXPECT_TRUE(preloaded.setBuffer(loaded));
    EXPECT_TRUE(preloaded.isPreloaded());
    // An empty buffer is refused, and it also takes away the one set before: the sound ends up
    // null, not still preloaded.
    EXPECT_FALSE(preloaded.setBuffer(GSoundBuffer()));
    EXPECT_TRUE(preloaded.isNull());
}

TEST_F(SoundBufferTest, ResourceNamesLoadAsBufferAndStream)
{
    // A resource tree of our own, compiled by the toolkit's resource compiler.
    writeTestFile("buttonclick.ogg", encodeOgg(sineSamples(80, 440.0, 0.5)));
    writeTestFile("sounds.qrc", "<RCC><qresource prefix=\"/\">"
                                "<file>buttonclick.ogg</file></qresource></RCC>");
    QProcess rcc;
    // The names passed to rcc and those inside the qrc file are relative, so it has to run in the
    // test's folder.
    rcc.setWorkingDirectory(dir.path());
    rcc.start(QStringLiteral(BRIMVALE_RCC), {"--binary", "sounds.qrc", "-o", "sounds.rcc"});
    ASSERT_TRUE(rcc.waitForFinished(30000));
    ASSERT_EQ(rcc.exitCode(), 0) << rcc.readAllStandardError().toStdString();
    ASSERT_TRUE(QResource::registerResource(path("sounds.rcc")));

    GSoundBuffer buffer(":/buttonclick.ogg");
    ASSERT_FALSE(buffer.isNull());
    EXPECT_EQ(bufferInt(buffer.alName(), AL_CHANNELS), 2);
    EXPECT_EQ(bufferInt(buffer.alName(), AL_BITS), 16);
    EXPECT_EQ(bufferInt(buffer.alName(), AL_FREQUENCY), 44100);
    GSound stream;
    ASSERT_TRUE(stream.load(":/buttonclick.ogg", false));
    stream.play();
    // 80 ms of stereo is 14112 bytes, which fits in one ring buffer, and a stream that does not
    // loop queues no more than it has.
    EXPECT_EQ(sourceInt(stream.source(), AL_BUFFERS_QUEUED), 1);
    // The stream lets go of the resource first, because unregisterResource returns true only when
    // nothing refers to the data any longer.
    stream.clear();
    EXPECT_TRUE(QResource::unregisterResource(path("sounds.rcc")));
}

// The table the screen state registers for every loader, images and sounds alike.
TEST_F(SoundBufferTest, ArchiveEntriesAreTheLastPlaceLookedIn)
{
    GArchiveTable table;
    table.insert(QStringLiteral("packed.ogg"), GArchive{encodeOgg(sineSamples(80, 440.0, 0.5))});
    setArchiveTable(&table);
    GSoundBuffer buffer("packed.ogg");
    GSound stream;
    const bool streamed = stream.load("packed.ogg", false);
    GSound other;
    const bool missing = other.load("other.ogg", false) || !GSoundBuffer("other.ogg").isNull();
    // The table is a local, so it is unregistered before the first assertion: a failing ASSERT
    // returns at once and would leave the loaders pointing at a dead object. That is why the
    // results are kept in variables until here.
    setArchiveTable(nullptr);

    EXPECT_FALSE(buffer.isNull());
    // 80 ms at 44100 Hz is 3528 frames, at 4 bytes each 14112; the division by ten comes last to
    // keep the integer arithmetic exact.
    EXPECT_EQ(bufferInt(buffer.alName(), AL_SIZE), 80 * 441 * 4 / 10);
    ASSERT_TRUE(streamed);
    // The table is no longer registered at this point, so the stream has to play from what it took
    // hold of while loading.
    stream.play();
    EXPECT_EQ(sourceInt(stream.source(), AL_BUFFERS_QUEUED), 1);
    EXPECT_FALSE(missing);
}

TEST_F(SoundBufferTest, WavLoadsThroughAlut)
{
    const QVector<float> samples = sineSamples(100, 440.0, 0.5);
    GSoundBuffer buffer(writeTestFile("tone.wav", encodeWav(samples, 2)));
    ASSERT_FALSE(buffer.isNull());
    EXPECT_EQ(bufferInt(buffer.alName(), AL_CHANNELS), 2);
    EXPECT_EQ(bufferInt(buffer.alName(), AL_FREQUENCY), 44100);
    EXPECT_EQ(bufferInt(buffer.alName(), AL_SIZE), samples.size() * 4);
}

TEST_F(SoundBufferTest, UnreadableFilesFailAndStayNull)
{
    const QByteArray ogg = encodeOgg(sineSamples(100, 440.0, 0.5));
    const QByteArray garbage(4000, '\x5a');
    const QString names[] = {
        writeTestFile("tone.mp3", ogg),            // a good stream under a foreign suffix
        writeTestFile("tone.OGG", ogg),            // the suffix is case-sensitive
        writeTestFile("tone.Wav", encodeWav(sineSamples(100, 440.0, 0.5))),
        writeTestFile("garbage.ogg", garbage),
        writeTestFile("cut.ogg", ogg.left(40)),    // the headers cut short
        writeTestFile("garbage.wav", garbage),
        writeTestFile("empty.wav", QByteArray()),
        path("missing.ogg"),
        path("missing.wav"),
        QStringLiteral(":/missing.ogg"),
        QString(),
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        GSoundBuffer buffer;
        EXPECT_FALSE(buffer.load(name));
        EXPECT_TRUE(buffer.isNull());
        EXPECT_TRUE(GSoundBuffer(name).isNull());
        // Preloaded and streamed sounds take different ways through load, and both must refuse the
        // name and stay unplayable.
        for (bool preload : {true, false}) {
            GSound sound;
            EXPECT_FALSE(sound.load(name, preload));
            EXPECT_TRUE(sound.isNull());
            sound.play();
            EXPECT_EQ(sound.source(), 0u);
        }
    }
    EXPECT_TRUE(system->activeSounds().isEmpty());
}

TEST_F(SoundBufferTest, LoadingAgainDeletesTheOldBuffer)
{
    const QString file = writeTestFile("tone.ogg", encodeOgg(sineSamples(100, 440.0, 0.5)));
    // OpenAL reuses freed names, so count the buffers that exist instead.
    const auto liveBuffers = [] {
        // OpenAL cannot list its buffers, so the names 1 to 255 are tried in turn; a buffer with a
        // higher name would go uncounted.
        int count = 0;
        for (ALuint name = 1; name < 256; ++name)
            count += alIsBuffer(name) ? 1 : 0;
        return count;
    };
    GSoundBuffer buffer(file);
    ASSERT_FALSE(buffer.isNull());
    EXPECT_EQ(liveBuffers(), 1);
    ASSERT_TRUE(buffer.load(file));
    EXPECT_EQ(liveBuffers(), 1);
    EXPECT_TRUE(alIsBuffer(buffer.alName()));
    // A failed load does not fall back on the previous sound: the old buffer is deleted as well,
    // and the count drops to zero.
    EXPECT_FALSE(buffer.load(path("missing.ogg")));
    EXPECT_TRUE(buffer.isNull());
    EXPECT_EQ(liveBuffers(), 0);
}

TEST_F(SoundBufferTest, CopiesShareOneBufferAndTheSurvivorPlays)
{
    const QString file = writeTestFile("tone.ogg", encodeOgg(sineSamples(300, 440.0, 0.5)));
    GSoundBuffer *first = new GSoundBuffer(file);
    GSoundBuffer second;
    second = *first;
    GSoundBuffer third(second);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second.alName(), first->alName());
    EXPECT_EQ(third.alName(), first->alName());
    const ALuint name = first->alName();

    delete first;
    // Two copies still share the OpenAL buffer, so deleting the object that loaded it must not
    // delete the buffer.
    EXPECT_TRUE(alIsBuffer(name));
    GSound *once = GSound::playOnce(third, 1.0f);
    ASSERT_NE(once, nullptr);
    EXPECT_EQ(sourceInt(once->source(), AL_SOURCE_STATE), AL_PLAYING);

    second = GSoundBuffer();
    third = GSoundBuffer();
    // The one-shot still holds the buffer; it goes with the sound.
    EXPECT_TRUE(alIsBuffer(name));
    // The tick that retires the finished one-shot drops the last hold on the buffer, so the name
    // is invalid straight afterwards.
    ASSERT_TRUE(tickUntil([&] { return system->activeSounds().isEmpty(); }));
    EXPECT_FALSE(alIsBuffer(name));
}

TEST_F(SoundBufferTest, StreamWithoutLengthIsRefused)
{
    const QByteArray ogg = encodeOgg(sineSamples(100, 440.0, 0.5));
    SequentialBuffer device;
    device.setData(ogg);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    GSoundBuffer buffer;
    // The data itself is good; what is missing is seeking, without which vorbisfile cannot tell
    // the total length that sizes the buffer.
    EXPECT_FALSE(buffer.loadOgg(&device));
    EXPECT_TRUE(buffer.isNull());
}

TEST_F(SoundBufferTest, DamagedPageIsSkippedWithinTheAnnouncedLength)
{
    const QVector<float> samples = sineSamples(400, 440.0, 0.5);
    QByteArray ogg = encodeOgg(samples, 2, true);
    const QVector<int> pages = oggPageOffsets(ogg);
    // With at least nine pages the middle one has index 4 or more, well away from the first and
    // the last page.
    ASSERT_GT(pages.size(), 8);
    // Spoil the body of a page in the middle: its checksum fails and it is lost.
    const int page = pages[pages.size() / 2];
    for (int i = page + 40; i < page + 60; ++i)
        ogg[i] = char(~ogg[i]);

    // The decoder itself reports the hole, which the loaders must step over.
    {
        QBuffer device(&ogg);
        device.open(QIODevice::ReadOnly);
        OggVorbis_File decoder;
        ov_callbacks callbacks = {deviceRead, deviceSeek, deviceClose, deviceTell};
        ASSERT_EQ(ov_open_callbacks(&device, &decoder, nullptr, 0, callbacks), 0);
        char area[4096];
        int bitstream = 0;
        bool hole = false;
        // Starting at 1 only lets the loop begin. Zero is the end of the stream, a hole is noted
        // and read past, and any other negative result breaks out, as it might otherwise repeat
        // for ever.
        for (long got = 1; got != 0;) {
            got = ov_read(&decoder, area, sizeof area, 0, 2, 1, &bitstream);
            hole = hole || got == OV_HOLE;
            if (got < 0 && got != OV_HOLE)
                break;
        }
        ov_clear(&decoder);
        ASSERT_TRUE(hole);
    }
    // Decoding steps over the hole and reads on to the end, within the area.
    {
        QBuffer device(&ogg);
        device.open(QIODevice::ReadOnly);
        OggVorbis_File decoder;
        ASSERT_EQ(openDecoder(&decoder, &device), 0);
        // 400 ms is 17640 frames or 70560 bytes. The 64 marked bytes behind them are not announced
        // to decodeInto, so a write past the limit would show as a changed mark.
        QByteArray area(samples.size() * 4 + 64, '\x7f');
        bool ended = false;
        const int filled = decodeInto(&decoder, area.data(), samples.size() * 4, &ended);
        ov_clear(&decoder);
        EXPECT_TRUE(ended);
        // One lost page may cost some sound but not the rest of the stream: at least four fifths,
        // 56448 of 70560 bytes, must arrive.
        EXPECT_GT(filled, samples.size() * 4 * 8 / 10);
        EXPECT_LE(filled, samples.size() * 4);
        EXPECT_EQ(area.right(64), QByteArray(64, '\x7f'));
    }

    QBuffer device(&ogg);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    GSoundBuffer buffer;
    ASSERT_TRUE(buffer.loadOgg(&device));
    // The buffer keeps the full announced length of 70560 bytes even though a page was lost.
    EXPECT_EQ(bufferInt(buffer.alName(), AL_SIZE), samples.size() * 4);
    // loadOgg leaves the device closed, so a caller must open it again before reusing it.
    EXPECT_FALSE(device.isOpen());

    GSound stream;
    ASSERT_TRUE(stream.load(writeTestFile("damaged.ogg", ogg), false));
    stream.play();
    ASSERT_NE(stream.source(), 0u);
    // The stream does not loop, so giving up its source shows that it got past the hole to its end
    // instead of stalling there.
    EXPECT_TRUE(tickUntil([&] { return stream.source() == 0; }));
}

TEST(SoundDeviceCallbacks, SeekTellAndReadFollowTheStdioContract)
{
    QByteArray data(100, 'x');
    QBuffer device(&data);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    struct Case { ogg_int64_t offset; int whence; int result; long position; };
    // The cases share one device and run in order, each starting where the last one ended: 90 - 20
    // gives 70, then 70 + 5 gives 75. Reordering them changes the expected positions.
    const Case cases[] = {
        {0, SEEK_END, 0, 100},
        {-10, SEEK_END, 0, 90},
        {-20, SEEK_CUR, 0, 70},
        {5, SEEK_CUR, 0, 75},
        {30, SEEK_SET, 0, 30},
        {-1, SEEK_SET, -1, 30},   // before the start: refused, position kept
        {-200, SEEK_END, -1, 30},
        {0, 7, -1, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.whence);
        EXPECT_EQ(deviceSeek(&device, c.offset, c.whence), c.result);
        EXPECT_EQ(deviceTell(&device), c.position);
    }
    char bytes[200];
    // The refused seeks left the position at 30, so 70 of the 100 bytes remain although 200 are
    // asked for; the next read finds the end and returns 0.
    EXPECT_EQ(deviceRead(bytes, 1, 200, &device), 70u);
    EXPECT_EQ(deviceRead(bytes, 1, 200, &device), 0u);
    EXPECT_EQ(deviceClose(&device), 0);
    EXPECT_FALSE(device.isOpen());

    // A failing device reads as the end, never as a huge unsigned count.
    FailingDevice broken;
    broken.open(QIODevice::ReadOnly);
    EXPECT_EQ(deviceRead(bytes, 1, 200, &broken), 0u);
    SequentialBuffer pipe;
    pipe.setData(data);
    pipe.open(QIODevice::ReadOnly);
    // Even a seek to the current position is refused, which is how vorbisfile learns that a stream
    // cannot be seeked.
    EXPECT_EQ(deviceSeek(&pipe, 0, SEEK_SET), -1);
}

} // namespace
