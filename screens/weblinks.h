#ifndef WEBLINKS_H
#define WEBLINKS_H

#include <QString>

// The web pages the screens link to, all kept in one table so they can be pointed somewhere
// else in one place.
QString atiDriversPage();
QString nvidiaDriversPage();
QString publisherPage();
QString partnerPage();
QString supportPage();
QString onlineScoresPage();

// Opens a web page in the player's browser; false when there is no module or the page
// cannot be opened. Only http and https addresses are ever opened.
bool openWebPage(const QString &url);

#endif
