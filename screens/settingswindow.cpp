/*
 * Lets the player choose full screen, its resolution and the two volumes. showFor() copies the
 * display settings into members, the check box and the mode button change only these copies, and
 * ok() writes them back and applies them if they differ. The sliders keep no such copy: a move
 * sets the volume at once through the conversion functions. Both buttons close with accept(), and
 * acc(), connected to ret(int), then goes back to the options or to the paused game.
 */
#include "screens/settingswindow.h"

#include "screens/firstuse.h"
#include "screens/wiredbuttons.h"
#include "game/data/music.h"
#include "game/data/screenmode.h"
#include "screens/gamestyle.h"
#include "screens/gamewindow.h"
#include "engine/ui/gbutton.h"
#include "engine/ui/glabel.h"
#include "engine/ui/gslider.h"
#include "engine/host/gmod.h"
#include "screens/optionswindow.h"
#include "game/data/settings.h"

#include <QTimer>

SettingsWindow *settingsWindow = nullptr;

void showSettingsWindow(bool fromMenu)
{
    screenOnFirstUse(settingsWindow)->showFor(fromMenu);
}

float musicVolumeForSlider(int v)
{
    // The music is loud beside the effects: its slider ends at half volume.
    return v * 0.5f / 1000.0f;
}

float soundVolumeForSlider(int v)
{
    return v / 1000.0f;
}

// Inverse of musicVolumeForSlider(): 0.25 gives 500, the middle of the slider, and 0.5 gives 1000,
// its end. The cast drops any fraction.
int sliderForMusicVolume(float volume)
{
    return int(1000.0f * volume * 2.0f);
}

int sliderForSoundVolume(float volume)
{
    return int(1000.0f * volume);
}

SettingsWindow::SettingsWindow()
    : GDialog(0)
{
    settingsWindow = this;
    resizeCentered(2000, 2400);
    // acc() takes no argument, so the result code is dropped and the way back does not depend on
    // how the dialog was closed.
    connect(this, SIGNAL(ret(int)), this, SLOT(acc()));
    const int w = width();

    auto *title = new GLabel(tr("game settings"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setTextFormat(GTextFormat(400, 400, 0));
    title->setGeometry(100, 100, w - 200, 300);

    fullscreenCheck = static_cast<GToggleButton *>(newCheckButton(tr("fullscreen"), this));
    fullscreenCheck->setGeometry(100, 550, w - 200, 200);
    connect(fullscreenCheck, SIGNAL(toggled(bool)), this, SLOT(fullscreenSlot(bool)));

    auto rowLabel = [this](const QString &text, int y) {
        auto *label = new GLabel(text, this);
        label->setTextFormat(labelTextFormat);
        label->setGeometry(100, y, 600, 300);
    };
    rowLabel(tr("mode"), 800);
    modeButton = newButton(this);
    modeButton->setGeometry(700, 800, 1200, 300);
    connect(modeButton, SIGNAL(clicked()), this, SLOT(fullscreenModeSlot()));

    auto slider = [this](int y, const char *slot) {
        auto *s = new GSlider(0, 1000, 0, true, this);
        s->margin = 100;
        wireButtonSounds(s);
        s->setGeometry(700, y, 1200, 300);
        connect(s, SIGNAL(valueChanged(int)), this, slot);
        return s;
    };
    rowLabel(tr("music"), 1200);
    musicSlider = slider(1200, SLOT(musicSlot(int)));
    rowLabel(tr("sound"), 1600);
    soundSlider = slider(1600, SLOT(soundSlot(int)));

    // Cancel runs accept() without ok(), so the display choice is never copied to the settings.
    // Volumes already moved stay as they are, since the sliders have set them.
    const ButtonPair okCancel =
        newButtonPair(this, 2000, tr("ok"), SLOT(ok()), tr("cancel"), SLOT(accept()));
    GButton *okButton = okCancel.left;
    GButton *cancelButton = okCancel.right;

    // Set without valueChanged: building the dialog must not touch the volumes. A stored
    // music volume above 0.5 puts the value past the end; the slider takes it as it is.
    musicSlider->value = sliderForMusicVolume(musicVolume);
    soundSlider->value = sliderForSoundVolume(soundVolume);

    fullscreenCheck->linkDown(modeButton);
    modeButton->linkDown(musicSlider);
    musicSlider->linkDown(soundSlider);
    soundSlider->linkDown(okButton);
    okButton->linkRight(cancelButton);
    okButton->linkDown(cancelButton);
}

SettingsWindow::~SettingsWindow()
{
    forgetScreen(settingsWindow, this);
}

void SettingsWindow::showFor(bool fromMenu)
{
    this->fromMenu = fromMenu;
    // Work on copies from here on; the next opening overwrites whatever a cancelled dialog left in
    // them.
    fullscreen = isFullscreen;
    mode = screenMode;
    fullscreenCheck->setChecked(fullscreen);
    modeButton->setEnabled(fullscreen);
    showMode();
    exec();
    fullscreenCheck->setFocus();
}

void SettingsWindow::showMode()
{
    int w = 0;
    int h = 0;
    resolutionForMode(mode, w, h);
    modeButton->setText(tr("%1 x %2").arg(w).arg(h));
}

void SettingsWindow::fullscreenSlot(bool on)
{
    fullscreen = on;
    modeButton->setEnabled(on);
}

void SettingsWindow::fullscreenModeSlot()
{
    // Steps through the modes in a ring: 1 to 2, 2 to 3, and 3 back to 1, because 3 % 3 + 1 is 1.
    mode = mode % 3 + 1;
    showMode();
}

void SettingsWindow::musicSlot(int v)
{
    setMusicVolume(musicVolumeForSlider(v));
}

void SettingsWindow::soundSlot(int v)
{
    setSoundVolume(soundVolumeForSlider(v));
}

void SettingsWindow::ok()
{
    // The resolution counts only in full screen. Ticking the box, going from mode 1 to 2 and
    // unticking it again stores mode 2 but leaves the video alone.
    const bool changed = fullscreen != isFullscreen || (fullscreen && mode != screenMode);
    // The settings are written before applyScreenMode(), which takes no arguments and works from
    // these globals.
    isFullscreen = fullscreen;
    screenMode = mode;
    if (changed) {
        resolutionForMode(mode, videoWidth, videoHeight);
        applyScreenMode();
        if (currentMod)
            currentMod->restartVideo();
    }
    accept();
}

void SettingsWindow::acc()
{
    if (fromMenu)
        reopenOptionsLater();
    else if (gameWindow)
        QTimer::singleShot(0, gameWindow, SLOT(pauseGame()));
}
