// Reading the compiled-in resource tree the way the game does.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace treeaccess {

QStringList entries();                       // every file name under ":/", sorted
QByteArray bytes(const QString &name);
QImage image(const QString &name);           // as loaded, before any conversion

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    long long pcmTotal = -1;                 // what the stream says it holds
    int streams = 0;
    std::vector<float> left, right;          // every frame decoded
};
Decoded decodeOgg(const QString &name);

// The alpha a masked sprite ends with: mask brightness taken pixel by pixel (tiled when smaller).
QImage applyMask(const QImage &picture, const QImage &mask);

} // namespace treeaccess
