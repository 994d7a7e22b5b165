/*
 * Shows the credits as a fixed table of roles and names painted over a picture, with one button
 * leading back to the options. The constructor puts the screen in the global creditsWindow, which
 * is tested before another is made, and the destructor clears it again. Painting walks the table
 * and translates each entry as it goes, so the table itself holds untranslated text.
 */
#include "screens/creditswindow.h"

#include "game/data/assets.h"
#include "engine/graphics/gpainter.h"
#include "screens/firstuse.h"
#include "screens/imagebutton.h"
#include "screens/mainwindow.h"

#include <QTimer>

CreditsWindow *creditsWindow = nullptr;
GTexture creditsTexture;

namespace {

// The columns meet at x 2000: the left one spans 300 to 2000, the right one 2000 to 3700. The
// thanks lines start at the left column and are two columns wide, so they centre on 2000 as well,
// as does the back button (1750 plus half of 500).
const int lineHeight = 140;
const int leftColumn = 300;
const int rightColumn = 2000;
const int columnWidth = 1700;

} // namespace

// Built on the first call and shared by reference afterwards. QT_TR_NOOP only marks the strings
// for translation, so a caller has to pass them through tr() itself.
const QVector<CreditsWindow::Line> &CreditsWindow::lines()
{
    // Each column centres its lines; a role's name sits right under it, and a new role group
    // starts 220 below the last line of the one before.
    static const QVector<Line> table = {
        {QRect(leftColumn, 600, columnWidth, lineHeight), true, QT_TR_NOOP("Game Concept")},
        {QRect(leftColumn, 740, columnWidth, lineHeight), true, QT_TR_NOOP("Graphic design")},
        {QRect(leftColumn, 880, columnWidth, lineHeight), false, QT_TR_NOOP("Mira Thornquist")},
        {QRect(leftColumn, 1100, columnWidth, lineHeight), true, QT_TR_NOOP("Sound and music")},
        {QRect(leftColumn, 1240, columnWidth, lineHeight), false, QT_TR_NOOP("Oskar Vellin")},
        {QRect(leftColumn, 1460, columnWidth, lineHeight), true, QT_TR_NOOP("Management")},
        {QRect(leftColumn, 1600, columnWidth, lineHeight), false, QT_TR_NOOP("Ilse Marrow")},
        {QRect(rightColumn, 600, columnWidth, lineHeight), true, QT_TR_NOOP("Programming")},
        {QRect(rightColumn, 740, columnWidth, lineHeight), false, QT_TR_NOOP("Tobias Quill")},
        {QRect(rightColumn, 960, columnWidth, lineHeight), true, QT_TR_NOOP("3D Rendering")},
        {QRect(rightColumn, 1100, columnWidth, lineHeight), false, QT_TR_NOOP("Renata Holm")},
        {QRect(rightColumn, 1320, columnWidth, lineHeight), true, QT_TR_NOOP("Game Design")},
        {QRect(rightColumn, 1460, columnWidth, lineHeight), false, QT_TR_NOOP("Jonah Ferrant")},
        {QRect(rightColumn, 1600, columnWidth, lineHeight), false, QT_TR_NOOP("Elin Sarko")},
        {QRect(leftColumn, 1900, 2 * columnWidth, lineHeight), true,
         QT_TR_NOOP("Thanks to the entire team of Quandrix, especially to")},
        {QRect(leftColumn, 2040, 2 * columnWidth, lineHeight), false, QT_TR_NOOP("Piet Walder")},
        {QRect(leftColumn, 2180, 2 * columnWidth, lineHeight), false, QT_TR_NOOP("Anouk Brask")},
    };
    return table;
}

CreditsWindow::CreditsWindow() : PictureScreen(creditsTexture)
{
    creditsWindow = this;
    creditsTexture.load(":/creditswindow.jpg", BlendOpaque);
    m_back = new ImageButton(buttonBackTexture, this);
    m_back->setGeometry(1750, 2400, 500, 500);
    connect(m_back, SIGNAL(clicked()), this, SLOT(back()));
}

CreditsWindow::~CreditsWindow()
{
    forgetScreen(creditsWindow, this);
}

void CreditsWindow::paintEvent(QPaintEvent *e)
{
    // The base paints first so that the text lands on top of it.
    PictureScreen::paintEvent(e);
    GPainter p;
    p.setBlendMode(BlendAlpha);
    const GTextFormat role(300, 150, 0);
    const GTextFormat name(230, 110, 0);
    for (const Line &line : lines()) {
        p.setTextFormat(line.role ? role : name);
        const QString text = tr(line.text);
        p.drawText(QRectF(line.rect), text.constData(), Qt::AlignCenter, text.size());
    }
}

void CreditsWindow::back()
{
    // The screen is hidden, not deleted, so the pointer in creditsWindow stays valid for the next
    // opening.
    hide();
    showMainWindow();
    // The options dialog comes back on the next pass, once this click has been handled.
    QTimer::singleShot(0, mainWindow, SLOT(options()));
}
