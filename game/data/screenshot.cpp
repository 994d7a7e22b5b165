#include "game/data/screenshot.h"

#include "engine/console/gconsole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

QString screenshotName(const QString &directory, int number)
{
    const QString name = QStringLiteral("shot%1.jpg").arg(number, 4, 10, QLatin1Char('0'));
    return directory.isEmpty() ? name : QDir(directory).filePath(name);
}

namespace {

// Any name that is there is taken, a link that points nowhere as well: a new file cannot be
// made through it, and the picture must not land wherever it points.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString writeScreenshot(const QImage &image, const QString &directory, QString &tried)
{
    for (int n = 1; n > 0; ++n) {
        const QString name = screenshotName(directory, n);
        if (nameTaken(name))
            continue;
        tried = name;
        // NewOnly: a file that appeared since the check is never replaced.
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (nameTaken(name))
                continue;
            return QString();
        }
        if (!image.save(&file, "JPG", 100) || !file.flush()) {
            file.close();
            file.remove();
            return QString();
        }
        return name;
    }
    return QString();
}

} // namespace

QString saveScreenshot(const QImage &image, const QString &directory)
{
    QString tried;
    const QString name = image.isNull() ? QString() : writeScreenshot(image, directory, tried);
    if (name.isEmpty() && engineConsole) {
        engineConsole->print(tried.isEmpty() ? QStringLiteral("   can't save a screenshot")
                                             : QStringLiteral("   can't save screenshot ") + tried);
    }
    return name;
}
