#ifndef SCOREWINDOW_H
#define SCOREWINDOW_H

#include "engine/ui/gdialog.h"
#include "engine/graphics/gtexture.h"
#include "engine/ui/gwidget.h"
#include "screens/picturescreen.h"

#include <QString>
#include <QVector>

class GButton;
class GLabel;
class GLineEdit;
class ImageButton;
struct ScoreEntry;

// One line of the shown score table: place, name, level and score (Race: seconds and
// score), and a button that plays the replay kept with the entry.
class ScoreRow : public GWidget
{
public:
    explicit ScoreRow(int place);

    // Drawn in magenta: the row just entered, while the table of the game played is shown.
    bool highlighted() const;

    int place;                  // 0 to 9
    ImageButton *replayButton;

protected:
    void paintEvent(QPaintEvent *e) override;
};

// The small dialog that asks for the player's name after a result entered a table.
class NameDialog : public GDialog
{
public:
    NameDialog();
    ~NameDialog() override;

    GLabel *messageLabel;
    GLineEdit *nameEdit;
};

// The Arcade or the Race table of the ten best results, each row with its replay. Opened
// from the main menu to look, and from the end of a game whose result earned a place: then
// it asks for a name, enters the result, moves the replay into the row's slot and
// highlights the new row.
class ScoreWindow : public PictureScreen
{
    Q_OBJECT

public:
    ScoreWindow();
    ~ScoreWindow() override;

    // Shows the table of mode (0 Arcade, any other Race); canRestart lights the restart
    // picture. Rows without an entry are hidden, rows without a replay file have their
    // replay button disabled.
    void setGameType(int mode, bool canRestart);
    // Opens the name dialog for the place in scorePlace, offering the last name entered.
    void askName();

    // The mode of the shown table: 0 Arcade, 1 Race.
    int shownMode() const;

    ImageButton *backButton() const { return m_back; }
    GButton *siteButton() const { return m_site; }

    QVector<ScoreRow *> rows;   // element i shows table row i
    int highlightRow = -1;      // drawn in magenta as just entered; -1 none
    bool canRestart = false;
    ImageButton *tableButton = nullptr;
    ImageButton *restartButton = nullptr;

public slots:
    void back();
    void site();
    void replay();
    void restart();
    void changeGameType();
    void nameAnswer(int code);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    ImageButton *m_back = nullptr;
    GButton *m_site = nullptr;
};

extern ScoreWindow *scoreWindow;
extern QVector<ScoreEntry> *shownScores;
extern NameDialog *nameDialog;
extern GTexture scoreBackgroundTexture;
extern GTexture scoreArcadeTitleTexture;
extern GTexture scoreRaceTitleTexture;

// "1st" ... "10th" without the number: the suffix of place index 0 to 9.
QString placeSuffix(int place);
// "You took 1st place" ... for place index 0 to 9.
QString placeMessage(int place);
// What a row shows under "score" (Arcade) or "time / score" (Race).
QString scoreText(int mode, const ScoreEntry &entry);

// The main menu's way in: the Arcade table, nothing highlighted, no restart.
void showScoreWindow();

#endif
