#include "screens/weblinks.h"

#include "engine/host/gmod.h"

namespace {

enum Link { AtiDrivers, NvidiaDrivers, Publisher, Partner, Support, OnlineScores, LinkCount };

// Every address the screens open. The driver pages are the graphics vendors' own pages for
// Linux; the game's own pages stay on the reserved .example domain, which never leads to
// anyone else's site.
const char *const links[LinkCount] = {
    "https://www.amd.com/en/support/linux-drivers",
    "https://www.nvidia.com/en-us/drivers/unix/",
    "https://brimvale.example/links/ventora",
    "https://brimvale.example/links/cindral",
    "https://brimvale.example/links/support",
    "https://brimvale.example/links/scores",
};

QString page(Link link)
{
    return QLatin1String(links[link]);
}

} // namespace

QString atiDriversPage() { return page(AtiDrivers); }
QString nvidiaDriversPage() { return page(NvidiaDrivers); }
QString publisherPage() { return page(Publisher); }
QString partnerPage() { return page(Partner); }
QString supportPage() { return page(Support); }
QString onlineScoresPage() { return page(OnlineScores); }

bool openWebPage(const QString &url)
{
    return currentMod && currentMod->openUrl(url);
}
