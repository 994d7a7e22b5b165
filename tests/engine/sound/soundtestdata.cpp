/*
 * Makes test sounds in memory. sineSamples gives mono samples, and encodeOgg and encodeWav copy
 * each sample into every channel and return the finished file image as bytes. Those bytes can be
 * searched for page starts with oggPageOffsets or put on disk with writeFile. The functions share
 * no state, so they can be called in any order and repeated.
 */
#include "tests/engine/sound/soundtestdata.h"

#include <QFile>
#include <cmath>
#include <vorbis/vorbisenc.h>

QVector<float> sineSamples(int milliseconds, double frequency, double amplitude)
{
    // The product is formed in int before the division, so it fits for durations up to 48695 ms.
    // Part frames are dropped: 10 ms gives 441 frames, 1 ms gives 44.
    const int frames = 44100 * milliseconds / 1000;
    QVector<float> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = float(amplitude * std::sin(2.0 * M_PI * frequency * i / 44100.0));
    return samples;
}

static void appendPage(QByteArray &out, const ogg_page &page)
{
    out.append(reinterpret_cast<const char *>(page.header), int(page.header_len));
    out.append(reinterpret_cast<const char *>(page.body), int(page.body_len));
}

QByteArray encodeOgg(const QVector<float> &samples, int channels, bool pagePerPacket)
{
    QByteArray out;
    vorbis_info info;
    vorbis_info_init(&info);
    // A setup the encoder refuses gives an empty array, the only sign of failure a caller gets.
    if (vorbis_encode_init_vbr(&info, channels, 44100, 0.5f) != 0)
        return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing ends the page after the three headers, because Vorbis in Ogg needs the audio to
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    const int chunk = 1024;
    int done = 0;
    bool finished = false;
    while (!finished) {
        const int n = qMin(chunk, samples.size() - done);
        if (n > 0) {
            float **buffer = vorbis_analysis_buffer(&dsp, n);
            for (int c = 0; c < channels; ++c)
                for (int i = 0; i < n; ++i)
                    buffer[c][i] = samples[done + i];
            vorbis_analysis_wrote(&dsp, n);
            done += n;
        } else {
            // Writing zero frames marks the end of the input. The last packet then carries e_o_s,
            // which is what ends the outer loop; empty input comes here at once.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                if (pagePerPacket) {
                    // A flush closes the page even when it is nearly empty, whereas pageout below
                    // waits until enough packets have gathered.
                    while (ogg_stream_flush(&stream, &page))
                        appendPage(out, page);
                } else {
                    while (ogg_stream_pageout(&stream, &page))
                        appendPage(out, page);
                }
                if (packet.e_o_s)
                    finished = true;
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    // The info is cleared last, because the dsp state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

static void put16(QByteArray &out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

static void put32(QByteArray &out, quint32 v)
{
    put16(out, int(v & 0xffff));
    put16(out, int(v >> 16));
}

QByteArray encodeWav(const QVector<float> &samples, int channels)
{
    const quint32 dataBytes = quint32(samples.size() * channels * 2);
    QByteArray out("RIFF");
    // The RIFF size leaves out its own 8 leading bytes of the 44-byte header: 441 stereo samples
    // make 1764 data bytes and a size of 1800.
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, 44100);
    put32(out, 44100 * channels * 2);
    put16(out, channels * 2);
    put16(out, 16);
    out.append("data");
    put32(out, dataBytes);
    // Samples must lie in -1..1: put16 keeps only the low 16 bits, and nothing is clamped here.
    for (float s : samples)
        for (int c = 0; c < channels; ++c)
            put16(out, int(std::lround(s * 32767.0f)));
    return out;
}

QVector<int> oggPageOffsets(const QByteArray &ogg)
{
    QVector<int> offsets;
    for (int at = ogg.indexOf("OggS"); at >= 0; at = ogg.indexOf("OggS", at + 4))
        offsets.append(at);
    return offsets;
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
