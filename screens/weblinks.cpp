#include "screens/weblinks.h"

#include "engine/host/gmod.h"

namespace {

// A page of the game's own: the reserved .example domain never leads to anyone else's site.
const char *const linkBase = "https://brimvale.example/links/";

QString page(const char *name)
{
    return QLatin1String(linkBase) + QLatin1String(name);
}

} // namespace

QString atiDriversPage() { return page("ati-drivers"); }
QString nvidiaDriversPage() { return page("nvidia-drivers"); }
QString publisherPage() { return page("ventora"); }
QString partnerPage() { return page("cindral"); }
QString supportPage() { return page("support"); }
QString onlineScoresPage() { return page("scores"); }

bool openWebPage(const QString &url)
{
    return currentMod && currentMod->openUrl(url);
}
