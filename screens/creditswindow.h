#ifndef CREDITSWINDOW_H
#define CREDITSWINDOW_H

#include "engine/graphics/gtexture.h"
#include "screens/picturescreen.h"

#include <QRect>
#include <QString>
#include <QVector>

class ImageButton;

// Who made the game: two columns of roles and names over a picture, a line of thanks and a
// "back" button that returns to the options.
class CreditsWindow : public PictureScreen
{
    Q_OBJECT

public:
    CreditsWindow();
    ~CreditsWindow() override;

    struct Line
    {
        QRect rect;
        bool role;       // role lines are drawn larger than names
        const char *text;
    };
    // The lines in drawing order.
    static const QVector<Line> &lines();

    ImageButton *backButton() const { return m_back; }

public slots:
    void back();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ImageButton *m_back = nullptr;
};

extern CreditsWindow *creditsWindow;
extern GTexture creditsTexture;

#endif
