#ifndef SOUNDTESTDATA_H
#define SOUNDTESTDATA_H

#include <QByteArray>
#include <QString>
#include <QVector>
#include <functional>

// Test sounds are made here, never taken from the game's assets.

// Mono samples in -1..1 at 44100 Hz: a sine of the given frequency and amplitude.
QVector<float> sineSamples(int milliseconds, double frequency, double amplitude);

// Encodes mono samples as an Ogg Vorbis stream at 44100 Hz with the given number of
// channels (each channel carries the same samples). One page per packet when
// pagePerPacket is set, so that single pages can be damaged.
QByteArray encodeOgg(const QVector<float> &samples, int channels = 2, bool pagePerPacket = false);

// The same samples as a 16-bit PCM WAV file image.
QByteArray encodeWav(const QVector<float> &samples, int channels = 2);

// The byte offsets of every Ogg page in the data.
QVector<int> oggPageOffsets(const QByteArray &ogg);

bool writeFile(const QString &path, const QByteArray &data);

#endif
