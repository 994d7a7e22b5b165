// SEAM: stand-ins until the asset loader, the play screen and the screens are merged; see
// gameseams.h for how each is connected.
#include "gameseams.h"

#include "game.h"

#include <QTimer>

// --- asset loader stand-ins: delete when assets.cpp is in ---
GTexture frameTopLeftTexture, frameTopTexture, frameTopRightTexture;
GTexture frameLeftTexture, frameRightTexture;
GTexture frameBottomLeftTexture, frameBottomTexture, frameBottomRightTexture;
GTexture arrowTexture;
GSoundBuffer buttonClickSound, buttonFocusSound;
GSound timeWarningSound;

void loadAssets()
{
    // Only what the module itself plays and draws.
    GTexture elements;
    if (elements.load(QStringLiteral(":/elements.jpg"), 2))
        arrowTexture = elements.subTexture(0.25f, 0.25f, 0.25f, 0.25f);
    buttonClickSound = GSoundBuffer(QStringLiteral(":/buttonclick.ogg"));
    buttonFocusSound = GSoundBuffer(QStringLiteral(":/buttonfocus.ogg"));
    timeWarningSound.load(QStringLiteral(":/timewarning.ogg"), true);
    timeWarningSound.setLoop(true);
}

GFont buildFont()
{
    return GFont();
}
// --- end of the asset loader stand-ins ---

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
