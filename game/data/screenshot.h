#ifndef BRIMVALE_SCREENSHOT_H
#define BRIMVALE_SCREENSHOT_H

#include <QString>

class QImage;

// "shot0001.jpg" and up in `directory`; the bare name, relative to the working folder, when
// `directory` is empty.
QString screenshotName(const QString &directory, int number);
// Saves the image under the first free screenshot name in `directory` (empty: the working
// folder, by a relative name); an existing file or
// link is never replaced. Returns the path written, empty when nothing could be saved: then
// the console says so.
QString saveScreenshot(const QImage &image, const QString &directory);

#endif
