#ifndef GSOUNDDECODING_H
#define GSOUNDDECODING_H

// Shared by the buffer loader and the stream refill; engine-internal. The decoder's own header
// stays in the .cpp files that decode: OggVorbis_File is only named here.

#include <cstddef>
#include <cstdint>

class QIODevice;
struct OggVorbis_File;

// vorbisfile's I/O callbacks over a QIODevice (the data source pointer). The offset is
// vorbisfile's 64-bit ogg_int64_t (checked where the callbacks are handed over).
size_t deviceRead(void *ptr, size_t size, size_t count, void *device);
int deviceSeek(void *device, std::int64_t offset, int whence);
int deviceClose(void *device);
long deviceTell(void *device);

// ov_open_callbacks with the four callbacks above and `device` as the data source; vorbisfile's
// result, 0 on success. A device it rejects is left to the caller.
int openDecoder(OggVorbis_File *decoder, QIODevice *device);

// Decodes signed 16-bit little-endian samples into area until it is full or the
// stream ends; returns the bytes written, never more than size. A damaged page is
// skipped; any other decoder error counts as the end. *ended tells whether the
// stream ended (or failed) before the area was full.
int decodeInto(OggVorbis_File *decoder, char *area, int size, bool *ended = nullptr);

#endif
