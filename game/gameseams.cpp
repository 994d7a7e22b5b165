// SEAM: stand-ins until the screens are merged; see gameseams.h for how each is connected.
#include "gameseams.h"

#include "game.h"

#include <QTimer>

void seamStartSplash()
{
    // No splash yet: hand over to the menu as the splash would when it ends.
    QTimer::singleShot(0, game, SLOT(afterSplash()));
}

void seamShowMainMenu()
{
}
