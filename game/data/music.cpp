/*
 * Keeps one looping music track in step with the chosen theme and applies volume changes.
 */
#include "game/data/music.h"

#include "game/data/assets.h"
#include "game/data/settings.h"

GSound musicSound;
int currentMusic = -2;

QString themeMusicFile(int theme)
{
    return QStringLiteral(":/theme%1.ogg").arg(theme < 0 ? 0 : theme);
}

void playTheme(int theme)
{
    if (theme == currentMusic)
        return;
    // Recorded before loading, so a file that fails is not tried again until another theme is
    // asked for.
    currentMusic = theme;
    musicSound.stop();
    if (musicSound.load(themeMusicFile(theme), false)) {
        musicSound.setLoop(true);
        musicSound.setVolume(musicVolume);
        musicSound.play();
    }
}

void setMusicVolume(float v)
{
    musicVolume = v;
    musicSound.setVolume(v);
}

void setSoundVolume(float v)
{
    soundVolume = v;
    timeWarningSound.setVolume(v * 0.5f);
}
