// SEAM: stand-ins until the asset loader, the widget style, the play screen and the screens
// are merged; see gameseams.h for how each is connected.
#include "gameseams.h"

#include "game.h"
#include "gstyle.h"

#include <QTimer>

GSoundBuffer buttonClickSound;
GSoundBuffer buttonFocusSound;
GSound timeWarningSound;
GTexture arrowTexture;

void loadAssets()
{
    // Only what the module itself plays and draws.
    buttonClickSound = GSoundBuffer(QStringLiteral(":/buttonclick.ogg"));
    buttonFocusSound = GSoundBuffer(QStringLiteral(":/buttonfocus.ogg"));
    timeWarningSound.load(QStringLiteral(":/timewarning.ogg"), true);
    timeWarningSound.setLoop(true);
}

GFont buildFont()
{
    return GFont();
}

namespace {
struct GlowState
{
    QHash<GWidget *, int> table;
    QElapsedTimer clock;
    int timerId = 0;
};
GlowState &glowState()
{
    static GlowState state;
    return state;
}
}

GStyle *newGameStyle()
{
    glowState().table.clear();
    glowState().clock.start();
    return new GStyle;
}

QHash<GWidget *, int> &seamGlowTable() { return glowState().table; }
QElapsedTimer &seamGlowClock() { return glowState().clock; }
int &seamGlowTimerId() { return glowState().timerId; }

float seamGlow(GWidget *widget)
{
    return glowState().table.value(widget, 0) * 0.001f;
}

void seamPauseRunningGame()
{
}

void seamStartSplash()
{
    // No splash yet: hand over to the menu as the splash would when it ends.
    QTimer::singleShot(0, game, SLOT(afterSplash()));
}

void seamShowMainMenu()
{
}
