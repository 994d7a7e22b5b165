#ifndef GMOD_H
#define GMOD_H

#include "engine/ui/ginterface.h"
#include "engine/ui/gwidget.h"

#include <QImage>
#include <QObject>
#include <QString>

class GFont;
class GStyle;
class GTextFormat;
class QGLWidget;
class QWidget;

// The base of the one module the host runs. Constructing it creates the screen state (view,
// tick timer, widget registry); the game's subclass then configures the engine through these
// operations. Every top-level widget has the module as its QObject parent.
class GMod : public QObject, public GInterface
{
    Q_OBJECT
    Q_INTERFACES(GInterface)

public:
    GMod();
    ~GMod() override;

    QGLWidget *view() const;
    void setVideoMode(int width, int height, int depthIndex, int frequency);
    void setFullscreen(bool on);
    void setAutoUpdate(bool on);
    void setWindowTitle(const QString &title);
    void setStyle(GStyle *style);
    void setSplash(QWidget *splash);
    void setCursorDrawer(GCursorDrawer drawer);
    void setCursorVisible(bool visible);
    void setFont(const GFont &font);
    void setTextFormat(const GTextFormat &format);
    void setSound(bool on);
    void setBindings(bool on);
    void bind(int code, const QString &command);
    bool openUrl(const QString &url);   // http and https only
    QImage grabFrameBuffer(bool withAlpha = false);
    GWidget *focusWidget() const;
    GWidget *hoverWidget() const;
    void closeAll();
    void closePopups(GWidget *except);
    static float screenWidth() { return 4000.0f; }
    static float screenHeight() { return 3000.0f; }
    static float cursorX();
    static float cursorY();
    void start();

public slots:
    void restartVideo();
    void changeFullscreen();
    void quit();
    void tick();
};

extern GMod *currentMod;

#endif
