#ifndef GSOUNDDECODING_H
#define GSOUNDDECODING_H

// Shared by the buffer loader and the stream refill; engine-internal.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

// The four device callbacks, for ov_open_callbacks with a QIODevice as data source.
ov_callbacks soundDeviceCallbacks();

// Decodes signed 16-bit little-endian samples into area until it is full or the
// stream ends; returns the bytes written, never more than size. A damaged page is
// skipped; any other decoder error counts as the end. *ended tells whether the
// stream ended (or failed) before the area was full.
int decodeInto(OggVorbis_File *decoder, char *area, int size, bool *ended = nullptr);

#endif
