#ifndef BRIMVALE_TESTS_GAMELOOK_H
#define BRIMVALE_TESTS_GAMELOOK_H

// The game's look on a shown screen, set up as the game module does it: the widget style,
// every asset, the game font, the default text format and frame border. For drawing tests
// of the screens; the screen owns the style.

#include "game/data/assets.h"
#include "screens/gamestyle.h"
#include "engine/ui/gframe.h"
#include "engine/ui/gscreen.h"

inline GameStyle *installGameLook(GScreen *screen)
{
    GameStyle *style = new GameStyle;
    screen->setStyle(style);
    loadAssets();
    screen->defaultFont = buildFont();
    screen->defaultFormat = GTextFormat(400, 220, 0);
    GFrame::setDefaultBorderWidth(100);
    return style;
}

#endif
