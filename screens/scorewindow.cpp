/*
 * Shows the Arcade or Race table with a replay button in each row, and takes the player's name for
 * a new result. The pointer shownScores selects the table: setGameType moves it and updates rows
 * and pictures, and each row reads its entry through it when painting. After a game, askName opens
 * the name dialog, whose answer comes back to nameAnswer; that enters the result, refreshes the
 * rows and marks the new one. Rows and dialog both reach the window through the global
 * scoreWindow, so it must be set before either is made.
 */
#include "screens/scorewindow.h"

#include "screens/firstuse.h"
#include "game/data/assets.h"
#include "screens/enddialogs.h"
#include "screens/wiredbuttons.h"
#include "game/board/gamestate.h"
#include "screens/gamewindow.h"
#include "engine/graphics/gimage.h"
#include "engine/ui/glabel.h"
#include "engine/ui/glineedit.h"
#include "engine/ui/gmessagebox.h"
#include "engine/host/gmod.h"
#include "engine/graphics/gpainter.h"
#include "screens/imagebutton.h"
#include "screens/mainwindow.h"
#include "game/data/scoretable.h"
#include "game/data/settings.h"
#include "screens/startgame.h"
#include "screens/weblinks.h"

#include <QCoreApplication>
#include <QFile>

ScoreWindow *scoreWindow = nullptr;
// Points at arcadeScores or raceScores. shownMode compares this address, so anything other than
// arcadeScores counts as Race.
QVector<ScoreEntry> *shownScores = &arcadeScores;
NameDialog *nameDialog = nullptr;
GTexture scoreBackgroundTexture;
GTexture scoreArcadeTitleTexture;
GTexture scoreRaceTitleTexture;

namespace {

constexpr int nameLength = 24;
// Room for a name between its left edge and the level column.
constexpr float nameSpace = 980.0f;

// A title picture glows over the background: its alpha follows its own brightness.
GTexture glowingTitle(const char *fileName)
{
    GImage image;
    if (!image.load(QString::fromLatin1(fileName)))
        return nullTexture();
    image.setAlphaFromBrightness(1.0f);
    return GTexture(image, BlendAdditive);
}

void drawTextIn(GPainter &p, const QRectF &r, const QString &text, int alignment)
{
    p.drawText(r, text.constData(), alignment, text.size());
}

const int centred = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

// The index counts from zero: 0 gives "st" for 1st, and 3 to 9 fall through to "th".
QString placeSuffix(int place)
{
    switch (place) {
    case 0: return QStringLiteral("st");
    case 1: return QStringLiteral("nd");
    case 2: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

QString placeMessage(int place)
{
    // Index 2 gives "You took 3rd place". Only the sentence is translated; the suffix is put in as
    // it is.
    return QCoreApplication::translate("ScoreWindow", "You took %1%2 place").arg(place + 1).arg(placeSuffix(place));
}

QString scoreText(int mode, const ScoreEntry &entry)
{
    if (mode == 0)
        return QString::number(entry.score);
    // Whole-number division drops the part of a second: a time of 83999 with a score of 450 reads
    // "83 / 450".
    return QStringLiteral("%1 / %2").arg(entry.time / 1000).arg(entry.score);
}

// --- ScoreRow ---------------------------------------------------------------------------

ScoreRow::ScoreRow(int p)
    : GWidget(scoreWindow, 0), place(p)
{
    // The row enters itself in the window's list, so rows must already have its full size when a
    // row is made.
    scoreWindow->rows[p] = this;
    // Rows are stacked without gaps: row 9 spans 2130 to 2300, exactly down to the top of the
    // table button. A taller row would run into it.
    setGeometry(0, 600 + 170 * p, 4000, 170);
    // Set once here rather than at the first paint, so that paint already uses it.
    setTextFormat(GTextFormat(260, 180, 0.1f));
    replayButton = new ImageButton(buttonTriangleTexture, this);
    replayButton->setGeometry(3200, 5, 160, 160);
    // All rows share this one slot, which finds its row by the sender.
    connect(replayButton, SIGNAL(clicked()), scoreWindow, SLOT(replay()));
}

bool ScoreRow::highlighted() const
{
    // The mark belongs to the table of the game played. Switching to the other table hides it and
    // switching back shows it again, because highlightRow itself stays. A gameMode other than 0 or
    // 1 never matches.
    return place == scoreWindow->highlightRow && scoreWindow->shownMode() == gameMode;
}

void ScoreRow::paintEvent(QPaintEvent *)
{
    // The table may hold fewer entries than there are rows, and at() must not be called past its
    // end.
    if (!shownScores || place >= shownScores->size())
        return;
    const ScoreEntry &e = shownScores->at(place);
    const int mode = scoreWindow->shownMode();
    GPainter p;
    p.setColor(1, 1, 1, 1);
    p.setBlendMode(BlendAlpha);
    if (highlighted())
        p.setColor(1, 0, 1, 1);
    drawTextIn(p, QRectF(200, 0, 200, 200), QString::number(place + 1),
               Qt::AlignRight | Qt::AlignVCenter);
    // A long name is drawn narrower rather than over the level and score beside it.
    const float nameWidth = p.font().textWidth(e.name.constData(), e.name.size()) * textFormat().width();
    if (nameWidth > nameSpace) {
        // The letter width shrinks in proportion while the height stays. At a width of 180, a name
        // measuring 1225 is drawn at 180 * 980 / 1225 = 144 and just fits.
        p.setTextFormat(textFormat().width() * nameSpace / nameWidth, textFormat().height(),
                        textFormat().slant());
    }
    drawTextIn(p, QRectF(600, 0, 2000, 200), e.name, Qt::AlignLeft | Qt::AlignVCenter);
    // Undoes the narrowing, which would otherwise carry over to the level and score.
    p.setTextFormat(textFormat());
    // These columns share their left edges and widths with the headings in
    // ScoreWindow::paintEvent; move both together.
    drawTextIn(p, QRectF(1600, 0, 600, 200), QString::number(e.level), centred);
    drawTextIn(p, QRectF(2200, 0, 800, 200), scoreText(mode, e), centred);
}

// --- NameDialog -------------------------------------------------------------------------

NameDialog::NameDialog()
    : GDialog(0, scoreWindow, SLOT(nameAnswer(int)))
{
    nameDialog = this;
    const int W = 3000;
    resizeCentered(W, 1600);

    auto *title = new GLabel(tr("Congratulations!"), this);
    title->setAlignment(centred);
    title->setGeometry(0, 100, W, 200);

    messageLabel = new GLabel(this);
    messageLabel->setAlignment(centred);
    messageLabel->setTextFormat(GTextFormat(250, 200, 0));
    messageLabel->setGeometry(0, 300, W, 300);

    auto *prompt = new GLabel(tr("enter your name"), this);
    prompt->setAlignment(centred);
    prompt->setTextFormat(messageLabel->textFormat());
    prompt->setGeometry(0, 600, W, 300);

    nameEdit = new GLineEdit(this);
    nameEdit->setMaxLength(nameLength);
    nameEdit->setGeometry(100, 900, W - 200, 300);
    // Return in the field does the same as the "ok" button.
    connect(nameEdit, SIGNAL(returnPressed()), this, SLOT(accept()));
    wireButtonSounds(nameEdit);

    newButtonPair(this, 1200, tr("ok"), SLOT(accept()), tr("cancel"), SLOT(reject()));
}

NameDialog::~NameDialog()
{
    forgetScreen(nameDialog, this);
}

// --- ScoreWindow ------------------------------------------------------------------------

ScoreWindow::ScoreWindow()
    : PictureScreen(scoreBackgroundTexture)
{
    scoreWindow = this;
    // The base class keeps a reference to this texture, so it can be loaded after the base was
    // constructed.
    scoreBackgroundTexture.load(":/scorewindow.jpg", BlendOpaque);
    scoreArcadeTitleTexture = glowingTitle(":/scorewindowarcade.jpg");
    scoreRaceTitleTexture = glowingTitle(":/scorewindowrace.jpg");

    rows.resize(ScoreTableSize);
    for (int p = 0; p < ScoreTableSize; ++p)
        new ScoreRow(p);

    m_back = new ImageButton(buttonMainMenuTexture, this);
    m_back->setGeometry(900, 2400, 500, 500);
    connect(m_back, SIGNAL(clicked()), this, SLOT(back()));
    // Has no picture until setGameType gives it one, so that must run before the window is shown.
    tableButton = new ImageButton(nullTexture(), this);
    tableButton->setGeometry(1700, 2300, 600, 600);
    connect(tableButton, SIGNAL(clicked()), this, SLOT(changeGameType()));
    restartButton = new ImageButton(buttonRestartTexture, this);
    restartButton->setGeometry(2500, 2400, 500, 500);
    connect(restartButton, SIGNAL(clicked()), this, SLOT(restart()));
    // The on-line table is not offered; the button stays hidden.
    m_site = newTextButton(tr("inet scores"), this);
    m_site->setGeometry(2100, 2500, 1700, 400);
    connect(m_site, SIGNAL(clicked()), this, SLOT(site()));
    m_site->hide();
    m_back->linkRight(tableButton);
    tableButton->linkRight(restartButton);
    // The replays lie out of the tab chain, one in each row: the arrows reach them. Down from
    // the table button walks them top to bottom, then the main menu and restart buttons and
    // round to the table button; Up walks back. Hidden rows and missing replays are passed.
    // Tab, which has no chain to follow there, goes back to the screen's own buttons.
    GWidget *above = tableButton;
    for (ScoreRow *row : qAsConst(rows)) {
        above->linkDown(row->replayButton);
        row->replayButton->setKeyTarget(Qt::Key_Tab, m_back);
        above = row->replayButton;
    }
    above->linkDown(m_back);
    m_back->linkDown(restartButton);
    restartButton->linkDown(tableButton);
}

ScoreWindow::~ScoreWindow()
{
    // Drops only the pointers; no row is deleted here.
    rows.clear();
    forgetScreen(scoreWindow, this);
}

int ScoreWindow::shownMode() const
{
    return shownScores == &arcadeScores ? 0 : 1;
}

void ScoreWindow::setGameType(int mode, bool restartable)
{
    canRestart = restartable;
    // Changes the picture alone: the button still takes clicks, and restart() checks canRestart
    // itself.
    restartButton->texture = restartable ? buttonRestartTexture : buttonRestartGreyTexture;
    const int table = mode == 0 ? 0 : 1;
    shownScores = table == 0 ? &arcadeScores : &raceScores;
    for (int i = 0; i < rows.size(); ++i) {
        // A null name marks an unused place. An empty but non-null name would count as an entry.
        const bool filled = i < shownScores->size() && !shownScores->at(i).name.isNull();
        if (filled)
            rows[i]->show();
        else
            rows[i]->hide();
        // The disk is checked anew on each call, so the buttons follow replay files that were
        // added or moved since.
        rows[i]->replayButton->setEnabled(QFile::exists(replayFileName(table, i)));
    }
    tableButton->texture = table == 0 ? buttonArcadeScoreTexture : buttonRaceScoreTexture;
}

void ScoreWindow::askName()
{
    // Clears the mark of an earlier game, which also stays cleared if the player cancels.
    highlightRow = -1;
    // Must come first: it makes the dialog if there is none yet, and the lines below use
    // nameDialog directly.
    screenOnFirstUse(nameDialog)->messageLabel->setText(placeMessage(scorePlace));
    nameDialog->nameEdit->setText(lastName);
    nameDialog->nameEdit->setCursorPosition(nameDialog->nameEdit->text().size());
    nameDialog->exec();
    nameDialog->nameEdit->setFocus();
}

void ScoreWindow::nameAnswer(int code)
{
    if (code == GDialog::Rejected)
        return; // dropped: the game's replay stays in "LastReplay.rep"
    const QString name = nameDialog->nameEdit->text();
    // An empty name opens the same dialog again, until a name is given or the player cancels.
    if (name.isEmpty()) {
        nameDialog->exec();
        nameDialog->nameEdit->setFocus();
        return;
    }
    lastName = name;
    const int mode = gameMode;
    // The row comes from the table itself, with the time the place was computed with, so
    // the entry and its replay always land together.
    // The replays move only with rows the store holds: else they would part at the next start.
    const int row = enterScore(mode, name, gameLevel, gameScore, endGameTime, ballsExploded);
    // Runs after the entry is stored, so that the rows show the new order and the replay buttons
    // match the moved files. It also turns to the table of the game just played.
    setGameType(mode, canRestart);
    // Any negative result means there is no row to mark.
    highlightRow = row >= 0 ? row : -1;
    if (row == ScoreNotSaved)
        GMessageBox::showMessage(tr("can't save the score table"), nullptr, nullptr, 3, 0, 0);
}

void ScoreWindow::back()
{
    hide();
    showMainWindow();
}

void ScoreWindow::site()
{
    // Reached only through the hidden "inet scores" button.
    openWebPage(onlineScoresPage());
}

void ScoreWindow::replay()
{
    int row = -1;
    for (int i = 0; i < rows.size() && row < 0; ++i) {
        if (rows[i]->replayButton == sender())
            row = i;
    }
    if (row < 0)
        return;
    // A file that can't be opened is refused before any screen changes, so the table stays up
    // behind the message.
    if (!loadReplay(replayFileName(shownMode(), row)))
        GMessageBox::showMessage(tr("can't play this replay"), nullptr, nullptr, 3, 0, 0);
}

void ScoreWindow::restart()
{
    // Restarts the game last played, whichever table is shown, with the same puzzle and theme.
    if (canRestart)
        startGame(gameMode, puzzleIndex, false);
}

void ScoreWindow::changeGameType()
{
    // Passes canRestart on unchanged, so looking at the other table doesn't lose the restart.
    setGameType(shownMode() == 0 ? 1 : 0, canRestart);
}

void ScoreWindow::paintEvent(QPaintEvent *e)
{
    // The background goes first; painted later it would cover the title and headings.
    PictureScreen::paintEvent(e);
    GPainter p;
    const bool arcade = shownMode() == 0;
    p.drawTextureRect(1200, 0, 1600, 400, arcade ? scoreArcadeTitleTexture : scoreRaceTitleTexture);

    p.setColor(0.95f, 0.95f, 0.6f, 1);
    p.setBlendMode(BlendAlpha);
    p.setTextFormat(280, 240, 0);
    drawTextIn(p, QRectF(200, 400, 1400, 200), tr("name"), centred);
    drawTextIn(p, QRectF(1600, 400, 600, 200), tr("level"), centred);
    drawTextIn(p, QRectF(2200, 400, 800, 200), arcade ? tr("score") : tr("time / score"), centred);
    drawTextIn(p, QRectF(3200, 400, 200, 200), tr("replay"), centred);
}

void showScoreWindow()
{
    screenOnFirstUse(scoreWindow)->setGameType(0, false);
    // The window is kept between openings, so a mark from an earlier game has to be cleared here.
    scoreWindow->highlightRow = -1;
    scoreWindow->show();
}
