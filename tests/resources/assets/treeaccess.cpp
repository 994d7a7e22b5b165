/*
 * Reads files from the compiled-in Qt resource tree and hands them over as names, raw bytes,
 * pictures or decoded sound. decodeOgg fetches the whole file through bytes() and lets
 * libvorbisfile read it from memory: the read, seek and tell callbacks share one Memory, whose pos
 * is the stream position. applyMask stands apart and works on pictures already loaded.
 */
#include "tests/resources/assets/treeaccess.h"

#include <QDir>
#include <QFile>
#include <vorbis/vorbisfile.h>
#include <cstring>

namespace treeaccess {

QStringList entries()
{
    // The game's entries all lie at the top; Qt keeps its own resources in folders below.
    QStringList names = QDir(":/").entryList(QDir::Files);
    names.sort();
    return names;
}

QByteArray bytes(const QString &name)
{
    QFile f(":/" + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QImage image(const QString &name) { return QImage(":/" + name); }

namespace {
struct Memory { QByteArray data; qint64 pos = 0; };
size_t readMem(void *dst, size_t size, size_t count, void *src)
{
    Memory *m = static_cast<Memory *>(src);
    size_t want = size * count, left = size_t(m->data.size() - m->pos);
    size_t n = std::min(want, left);
    std::memcpy(dst, m->data.constData() + m->pos, n);
    m->pos += qint64(n);
    return size ? n / size : 0;
}
// A seek may land on the end itself but not outside the data, and a refused one leaves pos as it
// was. readMem relies on this: its count of bytes left is unsigned and would wrap if pos passed
// the end.
int seekMem(void *src, ogg_int64_t off, int whence)
{
    Memory *m = static_cast<Memory *>(src);
    qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->pos : m->data.size();
    qint64 p = base + off;
    if (p < 0 || p > m->data.size())
        return -1;
    m->pos = p;
    return 0;
}
long tellMem(void *src) { return long(static_cast<Memory *>(src)->pos); }
}

Decoded decodeOgg(const QString &name)
{
    Decoded d;
    Memory mem{bytes(name), 0};
    if (mem.data.isEmpty())
        return d;
    OggVorbis_File vf;
    // No close callback, since mem owns the bytes and outlives vf.
    ov_callbacks cb{readMem, seekMem, nullptr, tellMem};
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, cb) != 0)
        return d;
    vorbis_info *info = ov_info(&vf, -1);
    d.channels = info->channels;
    d.rate = info->rate;
    d.streams = int(ov_streams(&vf));
    d.pcmTotal = ov_pcm_total(&vf, -1);
    float **pcm;
    int section;
    long got;
    while ((got = ov_read_float(&vf, &pcm, 4096, &section)) > 0) {
        // The library reuses its buffers on the next read, so the samples are copied now. A mono
        // stream fills both sides from channel 0.
        d.left.insert(d.left.end(), pcm[0], pcm[0] + got);
        d.right.insert(d.right.end(), pcm[d.channels > 1 ? 1 : 0], pcm[d.channels > 1 ? 1 : 0] + got);
    }
    ov_clear(&vf);
    d.ok = true;
    return d;
}

QImage applyMask(const QImage &picture, const QImage &mask)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    QImage m = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const QRgb *ml = reinterpret_cast<const QRgb *>(m.constScanLine(y % m.height()));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qRed(ml[x % m.width()]));
    }
    return out;
}

} // namespace treeaccess
