#ifndef SETTINGSWINDOW_H
#define SETTINGSWINDOW_H

#include "engine/ui/gdialog.h"

class GButton;
class GSlider;
class GToggleButton;

// The game settings: full screen and its resolution, applied only by "ok", and the music
// and sound volumes, heard at once while the sliders move. Opened from the options dialog
// or from the pause menu, and it goes back to whichever opened it.
class SettingsWindow : public GDialog
{
    Q_OBJECT

public:
    SettingsWindow();
    ~SettingsWindow() override;

    // Shows the dialog with the full-screen choice read afresh from the settings; the
    // sliders keep their positions.
    void showFor(bool fromMenu);

    // The choices as they stand in the dialog, not yet applied.
    bool fullscreen = false;
    int mode = 1;        // 1 640 x 480, 2 800 x 600, 3 1024 x 768
    bool fromMenu = false;
    GToggleButton *fullscreenCheck = nullptr;
    GButton *modeButton = nullptr;
    GSlider *musicSlider = nullptr;
    GSlider *soundSlider = nullptr;

public slots:
    void fullscreenSlot(bool on);
    void fullscreenModeSlot();
    void musicSlot(int v);
    void soundSlot(int v);
    void ok();
    void acc();

private:
    void showMode();
};

extern SettingsWindow *settingsWindow;

// Opens the settings from the options (fromMenu) or over the paused game, making the
// window on first use.
void showSettingsWindow(bool fromMenu);

// Slider positions (0 to 1000) and volumes: the music slider spans 0 to 0.5, the sound
// slider 0 to 1.
float musicVolumeForSlider(int v);
float soundVolumeForSlider(int v);
int sliderForMusicVolume(float volume);
int sliderForSoundVolume(float volume);

#endif
