#pragma once

#include <QBrush>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QList>
#include <QLockFile>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

#include <memory>

#include "CellCorrection.h"
#include "EditMemory.h"
#include "ScreenLayout.h"
#include "ShowClock.h"
#include "ShowJournal.h"
#include "TitleLineRenderer.h"
#include "TitleLog.h"
#include "WidestLines.h"

#include "LineNormaliser.h"
#include "OscAddressTable.h"

class viewSkin;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QCheckBox;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class QPushButton;
class QDialog;
class QTextEdit;
class QKeyEvent;

class butToolC;
class butSpin;
class butDspi;
class diaSkin;
class diaSettSkin;
class diaExitSkin;
class diaConfSkin;
class diaInfoSkin;
class diaColoSkin;
class diaFontSkin;
class diaFileSkin;
class diaGridSkin;
class diaGridC;
class diaGridAsk;
class diaHelpSkin;
class rowSkin;
class menuSkin;
class FaderWidget;
class FeedServer;
class BrokerPublisher;
struct StepOutcome;
struct SettingsValues;
struct SettingsReadContext;
struct SettingsReadOutcome;

// The controller: one frameless window as large as the desktop that holds every piece of
// program state and owns every widget. Its member functions are spread over one .cpp file
// per subsystem (Kivra_winMain_<Subsystem>.cpp); each banner section below keeps the
// functions of a subsystem beside the state they work on.
class winMain : public QWidget
{
    Q_OBJECT

public:
    // ---------------------------------------------------------------- records
    // A numeric setting with its bounds; a record uses either the int or the double part.
    struct objMinMax
    {
        int mini = 0;
        int maxi = 0;
        int val0 = 0;
        int valu = 0;
        double dmin = 0.0;
        double dmax = 0.0;
        double dstp = 0.0;
        double dbas = 0.0;
        double dval = 0.0;
    };

    // Desktop measurements in pixels.
    struct objScreens
    {
        int widt = 0;
        int heig = 0;
        int midW = 0;
        int midH = 0;
        int basW = 0; // widest the display frame may be
        int basH = 0;
    };

    // Style and geometry of one display line.
    struct objRows
    {
        bool show = true;
        QString text;
        QFont font;
        QColor colB;
        QColor colF;
        QColor colO;
        int x = 0;
        int y = 0;
        int widt = 0;
        int heig = 0;
        int spac = 0;
        int savH = 0;
        int savS = 0;
        int hori = 0;
        int vert = 0;
        int outl = 0;
        double rota = 0.0;
    };

    winMain();
    ~winMain() override;

    // ================================================================ shell (Shell.cpp)
    void fApplInit();
    void fWindStyle();
    void fWindCrea();
    void fWindInit();
    // A title file named on the command line, opened once the start-up logo has gone.
    void fOpenAtStart(const QString &sFile);

public slots:
    void fWindBack();
    void fWindClear();
    void fWindBackDial();
    void fWindBackClos();
    void fWindBackGet(QColor cColo);
    void fWindTask();

public:
    // ================================================================ language (Language.cpp)
    // False (after saying why) when the table could not be read; the one before stays.
    bool fLangFileRead();
    QString fL(const QString &sI) const;

public slots:
    // Takes the language from the settings window, reads its table and sets every text of
    // the long-lived widgets again.
    void fLAll();

public:
    // ================================================================ help window (Help.cpp)
    QString fHelpFileRead();

public slots:
    void fHelpDial();
    void fHelpDialClos();

private:
    // Closes the help window if it is open and clears gHelpDial (the resets, playback).
    void fHelpDialShut();

public:
    // ================================================================ control bar, keys, logo,
    // exit (Menu.cpp, Keys.cpp)
    void fMenuCrea();
    void fMenuAdapt(int m);
    void fWindLogo();
    void fWindLogoFade();
    void fWindLogoHide();
    void fClearAll(bool bMess);

public slots:
    void fMenuClok();
    void fWindExitDial();
    void fWindExitClos();
    void fWindExitCanc();
    void fWindExit();
    void fClearGrid();
    void fTestShow();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fClearRest(bool bAll);

public:
    int iP = 0; // clock ticks counted for the start-up logo

    // ================================================================ title files (Files.cpp)
    int fFileSize(const QString &sFile);
    void fFileEncoding(const QString &sFile);
    QString fFileLineForm(const QString &sLine);
    bool fFileTextMaxi(int iGrid, int iLeng, int iChar, int iRows, int iLine, int iC);
    void fFileRead();
    void fFileReadSrtx();

public slots:
    void fFileDial();
    void fFileDialRepo(QString sRepo);
    void fFileDialCanc();

private:
    bool fFileReadTitl(bool bSrtx);

public:
    QPointer<diaFileSkin> diaFile; // the open file chooser; it deletes itself when closed
    QProgressBar *barFile = nullptr; // exists only while a file is read
    LineNormaliser oFileLineForm; // carries open tags from line to line; fresh for each file

    // ================================================================ log (Log.cpp)
    // The problems, flags and corrections of the file in the grid, as the log's lines.
    QStringList fFileLogLines() const;
    // Writes the log of the file in the grid; false (gFlogFail says why) when it could not
    // be written. Nothing is written when no file was read or there is nothing to log.
    bool fFileLogx();
    // Before the grid is reset for another file (or the same one read again): writes the
    // log of the file in the grid; when that fails, the operator is told why and decides
    // whether to go on. False: the loaded show must stay.
    bool fFileLogxRepl();
    // A new file's titles are coming into the grid: the log of the one they replace keeps
    // what was written for it.
    void fFileLogxKeep(const QString &sFile, bool bSrtx);

    TitleLogBook oFlogBook; // the logs written in this run
    QString gFlogFile; // the title file whose titles are in the grid; empty before the first
    bool gFlogSrtx = false; // that file is a SubRip file
    QString gFlogFail; // the last failed log write ("path: reason")

    // ================================================================ file information
    // (Info.cpp)
public slots:
    void fFileInfoDial();
    // Closes the window if it is open; also for the resets, playback and the settings.
    void fFileInfoClos();
    void fFileInfoGoto(int iR, int iC);

public:
    QPointer<diaInfoSkin> diaInfo;
    QPointer<QTableWidget> griInfo;

    // ================================================================ display (Display.cpp)
    void fRowsCrea();
    void fRowsBase(int iR, int iY);
    void fRowsAdapt();
    // Brings line places, widths, heights and spacing, and the frame's size, within what the
    // frame and the screen can show, into the state itself, so that what is written back is
    // what is shown. fRowsAdapt starts with it.
    void fRowsBound();
    // The screen rectangles of the shown display lines.
    QList<QRect> fRowsShownRects() const;
    // Moves a window of the background to where it covers no shown display line, nor the
    // control bar or the settings window when there is room for that; with no room, it stays.
    void fWindKeepClear(QWidget *window);
    void fRowsFram();
    void fRowsFramCent();
    void fRowsFramPosi();
    void fRowsFramInit();
    void fRowsNumb();
    void fRowsNumbAdap();
    void fRowsChck();
    void fRowsHeigCalc();
    void fRowsWidtCalc();
    void fRowsFontChan();
    void fRowsStat();
    void fRowsTextDraw(int iR);
    void fRowsTextForm();
    void fRowsClear();
    void fRowsInit();
    // The one way a title goes on the display or comes off it: grid row iR, or a blank
    // display when iR < 0. Whatever asks (a step, the clock, a click, an edit), the display
    // then shows what row iR holds now; asking for what is already up draws nothing.
    void fRowsPut(int iR);
    // The grid row whose title is on the display; -1 while it is blank or shows no row.
    int gRowsDisp = -1;
    // The record of line iR: 0 is all lines, 1..4 the drawn lines; any other value is line 1.
    objRows &fRowsLine(int iR);
    // The four line texts that showing grid row iR puts on the display; lines beyond the
    // number in use keep their present text.
    QStringList fRowsTextOfRow(int iR) const;
    // Draws the pictures of these four line texts ahead, so that showing them later costs
    // no drawing; the display itself does not change.
    void fRowsPrepare(const QStringList &sLines);
    // Queues fRowsPrepare for grid rows iR + 1 and iR - 1, run one line at a time while
    // the program waits. fRowsTextForm calls it for the grid's current row.
    void fRowsPrepareNear(int iR);

public slots:
    void fRowsLocU();
    void fRowsLocD();
    void fRowsLocL();
    void fRowsLocR();
    void fRowsLocUFast();
    void fRowsLocDFast();
    void fRowsLocLFast();
    void fRowsLocRFast();
    void fRowsLocC();
    void fRowsDimH(int w);
    void fRowsDimV(int h);
    void fRowsSpac(int s);
    void fRowsRota(double r);
    void fShedNumb();
    void fRowsStatMove();

public:
    // Everything that decides the picture of line iR (1..4) showing sText.
    TitleLineStyle fRowsStyle(int iR, const QString &sText) const;

private:
    void fRowsPrepareStep();

public:
    TitleLineCache oRowsPict {24}; // pictures of the lines shown and about to be shown
    quint64 gRowsDraws = 0; // pictures put into the line labels since start-up
    QList<QPair<int, QString>> gRowsPrepQueue; // (line, text) still to be drawn ahead
    bool gRowsPrepBusy = false; // a preparation step is queued
    // Visibility toggles of lines 1..4; they belong to the settings window, which creates
    // them. While they do not exist, each line's own visibility stands for its toggle.
    QRadioButton *radShedSho1 = nullptr;
    QRadioButton *radShedSho2 = nullptr;
    QRadioButton *radShedSho3 = nullptr;
    QRadioButton *radShedSho4 = nullptr;

    // ================================================================ line styles (Style.cpp)
    // Entry slots: the one without a digit (or with 0) acts on all lines, 1..4 on that line;
    // each sets gShed and calls the shared routine.
public slots:
    void fRowsOutl();
    void fRowsOut1();
    void fRowsOut2();
    void fRowsOut3();
    void fRowsOut4();
    void fRowsOutlDial();
    void fOutlDialClos();
    void fRowsOutlGet(QColor c);
    void fRowsColo();
    void fRowsCol1();
    void fRowsCol2();
    void fRowsCol3();
    void fRowsCol4();
    void fRowsColoDial();
    void fColoDialClos();
    void fRowsColoGet(QColor c);
    void fRowsBack();
    void fRowsBac1();
    void fRowsBac2();
    void fRowsBac3();
    void fRowsBac4();
    void fRowsBackDial();
    void fBackDialClos();
    void fRowsBackGet(QColor c);
    void fRowsFont();
    void fRowsFon1();
    void fRowsFon2();
    void fRowsFon3();
    void fRowsFon4();
    void fRowsFontDial();
    void fFontDialClos();
    void fRowsFontGet(QFont f);

    void fRowsHoriLef0();
    void fRowsHoriLef1();
    void fRowsHoriLef2();
    void fRowsHoriLef3();
    void fRowsHoriLef4();
    void fRowsHoriCen0();
    void fRowsHoriCen1();
    void fRowsHoriCen2();
    void fRowsHoriCen3();
    void fRowsHoriCen4();
    void fRowsHoriRig0();
    void fRowsHoriRig1();
    void fRowsHoriRig2();
    void fRowsHoriRig3();
    void fRowsHoriRig4();
    void fRowsVertTop0();
    void fRowsVertTop1();
    void fRowsVertTop2();
    void fRowsVertTop3();
    void fRowsVertTop4();
    void fRowsVertCen0();
    void fRowsVertCen1();
    void fRowsVertCen2();
    void fRowsVertCen3();
    void fRowsVertCen4();
    void fRowsVertBot0();
    void fRowsVertBot1();
    void fRowsVertBot2();
    void fRowsVertBot3();
    void fRowsVertBot4();
    void fRowsHoriLeft();
    void fRowsHoriCent();
    void fRowsHoriRigh();
    void fRowsVertTopy();
    void fRowsVertCent();
    void fRowsVertBott();

    void fRowsOutlThik(int t);
    // The per-line boxes: each takes its row of boxes from the settings window. Only a line
    // whose box differs from its record changes, so a hidden line keeps what it remembers.
    void fShedHeig(int);
    void fShedSpac(int);
    void fShedRota(double);
    void fShedOutl(int);
    void fRowsSeco(int s);
    void fRowsItal(int s);
    void fShedStatShow();

private:
    // Applies `set` to line 0 and lines 1..4 (gShed 0) or to line gShed alone.
    template<typename Set>
    void fShedEach(Set set);
    // The title on the display shown again, after an option that changes how a row reads.
    void fRowsShowAgain();
    // The statistics labels' texts, in the order of the settings window's labels.
    QStringList fRowsStatTexts() const;

public:
    QPointer<diaColoSkin> diaColoOutl; // outline, text and background colour choosers
    QPointer<diaColoSkin> diaColoText;
    QPointer<diaColoSkin> diaColoBack;
    QPointer<diaFontSkin> diaFont; // title font chooser

    // ================================================================ settings window
    // (SettWindow.cpp; the window's controls are its own class, Kivra_diaSett*.cpp)
    void fSettCrea();
    void fSettEnab();

public slots:
    void fSettShow();
    void fSettClos();

public:
    // ================================================================ playback
    // (Manual.cpp)
    void fManuInit();
    void fRowsShow(int p);

public slots:
    void fButtNext();
    void fButtPrev();
    void fRowsShowSlot();

    // Makes row iR current (its title goes on the display) and centres it in the grid.
    void fGridCentre(int iR);

private:
    StepOutcome fButtTake(const StepOutcome &o);
    void fButtShow(const StepOutcome &o);

public:
    int sShow = 1; // the display is visible

    // ================================================================ timer playback
    // (Playback.cpp)
    void fAutoInit();
    void fAutoPaus();
    // Playback set up as a run that stopped left it: the clock at ms and speed iAcce,
    // running or paused, the title due at that time on the display.
    void fAutoResume(qint64 ms, bool bRunning, int iAcce);
    void fAutoStarInit();
    void fAutoTimeInit();
    static QTime fAutoTimeConv(const QString &s);
    void fAutoGridShow();
    void fAutoJumpBack();
    void fAutoAcceShow();

public slots:
    void fAutoStar();
    void fAutoClok();
    void fAutoAcce();
    void fAutoDece();
    void fAutoJump();
    void fAutoBack();
    void fJumpBase(double d);

public:
    // The show clock: advances by real time elapsed (scaled by the speed) at every tick,
    // so a late tick or a stalled screen never puts the show behind. gAcce and gJump
    // mirror its speed and pending jump; timAuto mirrors its time.
    ShowClock oShowClock;
    void fAutoSync();
    // Between ticks, a single shot wakes playback exactly when the title on the display
    // goes or the next one comes (the tick alone would change titles up to 100 ms late).
    // Armed afresh after every change of the clock, stopped while paused.
    QTimer *tmrDue = nullptr;
    qint64 gAutoDueMs = -1; // the show time the due timer is armed for
    static constexpr qint64 gAutoDueLeadNs = 2000000; // how far ahead it wakes
    void fAutoDueArm();
    void fAutoDue();

    // ================================================================ grid (Grid.cpp)
    void fGridCrea();
    void fGridZero();
    // Every grid cell is made here, so that all cells are of the grid's own item type.
    void fGridItemSetx(const QString &sText, int iR, int iC);
    void fGridInit();
    void fGridInitCols();
    void fGridInitRows();
    void fGridTitle();
    void fGridShow(bool bShow);
    QString fGridTextClean(const QString &sText) const;
    void fGridRows(int pR);
    // The grid's background (gGridBack, set with it), shared by every cell.
    QBrush oGridBackBrush {QColor(QStringLiteral("#222222"))};
    void fGridNext();
    void fGridFocus();
    void fGridSaveIcon();
    void fGridFontSize();

public slots:
    void fGridChan(int iR, int iC, int, int);
    void fGridClic(int iR, int iC);
    void fGridColo();
    void fGridColoTogg();
    void fGridFontDial();
    void fGridFontClos();
    void fGridFontGet(QFont pFont);
    void fGridLink();

public:
    // ================================================================ editing (Edit.cpp)
    void fGridEditEnab();
    void fGridEditDisa();
    void fGridEditMemo(int iR, int iC, const QString &sTextOrig);
    void fGridModi();
    // Writes the grid to sFile in the loaded file's format; false (after telling the
    // operator why) when the file could not be written, which leaves the old file whole.
    bool fFileWritAny(const QString &sFile);
    bool fFileWrit(const QString &sFile);
    bool fFileWritSrtx(const QString &sFile);
    bool fFileWritForm(const QString &sFile, bool bSrtx);
    // The marker of row iR: "" none, "I" flagged, "E" edited.
    QString fGridMark(int iR) const;
    void fGridMarkSet(int iR, const QString &sMark);
    // An edited line is measured again, so that the display and the grid column grow
    // when it became the widest (else the display would wrap the corrected title).
    void fGridEditWide(int iR, int iC);
    // What the edit dialog's field holds in column iC of the loaded file's format.
    CorrectedCellKind fGridEditKind(int iC) const;
    // The widest-line arrays as a table, and back.
    WidestLines fFileMaxiTable() const;
    void fFileMaxiKeep(const WidestLines &table);

    EditMemory oEditMemo; // every correction since the file was loaded
    quint64 gGridSaveStat = 0; // the edit memory's state when the grid was last saved
    QString gGridSaveFail; // the last failed save ("path: reason"), until a save succeeds
    bool gFilePart = false; // reading stopped at a critical problem: the grid holds a part
    int gEditColu = 0; // the column the edit dialog is open on
    QPointer<diaGridAsk> diaEdit;

public slots:
    void fGridEditButt();
    void fGridEdit(int iR, int iC);
    void fGridEditSave();
    void fGridEditCanc();
    void fGridUndo();
    void fGridSave();
    void fGridMarkRows(int iR);
    void fGridGoto();
    void fGridFind();

public:
    void fGridAsk(int key);

public:
    butToolC *butGridInfo = nullptr;
    butToolC *butGridSave = nullptr;
    butToolC *butGridEdit = nullptr;
    butToolC *butGridUndo = nullptr;
    butToolC *butGridGoto = nullptr;
    butToolC *butGridFind = nullptr;
    butToolC *butGridClea = nullptr;
    butToolC *butGridLink = nullptr;
    QPointer<diaFontSkin> diaGridFont; // the grid font chooser, apart from the title font's

public:
    // ================================================================ settings (Settings.cpp)
    // The built-in defaults (gConf 0), the general settings in gHome (1) and the settings
    // beside the title file (2): the core reads and writes the files, these copy the state
    // into plain values and what was read back into the state and onto the screen.
    QString fConfPath(int iConf) const; // empty when iConf names no file
    SettingsValues fConfValues() const;
    SettingsReadContext fConfContext() const;
    // Reads the file of gConf and spreads it; a file that cannot be read, and every value
    // that could not be used, is shown. False when nothing was read.
    bool fConfRead();
    void fConfSprd();
    // Writes the state to the file of gConf (1 or 2) and tells the operator how it went.
    bool fConfWrit();
    // Writes without telling: sPath and, on failure, sReason say what happened. The flag
    // of the file (gSettGene, gSettFile) is set only once the file is written.
    bool fConfWritFile(QString &sPath, QString &sReason);
    // Looks again for the general and per-file settings files (gSettGene, gSettFile).
    void fConfSeen();
    void fFileConf();
    void fConfDial();
    void fSettBase();
    // The settings window follows sSettAdapt: its load buttons with gSettGene and
    // gSettFile, its jump step row with gSrtx.
    void fSettAdapt();

signals:
    void sSettAdapt();

public slots:
    void fConfDialRepo();
    void fSettSaveGene();
    void fSettSaveFile();
    void fSettGeneDial();
    void fSettFileDial();
    void fSettBaseDial();

private:
    void fConfTake(const SettingsValues &values, const QList<int> &keysRead);
    void fConfProb(const QString &sPath, const SettingsReadOutcome &outcome);
    void fSettLoad(int iConf, const QString &sMessKey);

public:
    // The settings choice on opening a title file; it and its children live while it is open.
    QPointer<diaConfSkin> diaConf;
    QRadioButton *radConfFile = nullptr;
    QRadioButton *radConfGene = nullptr;
    QRadioButton *radConfCurr = nullptr;
    QRadioButton *radConfDefa = nullptr;
    QPushButton *butConfOkok = nullptr;

public:
    // ================================================================ live feed (Feed.cpp)
    // Every device in the room follows what the audience sees through a page and a
    // WebSocket feed served on its own thread; the controller only posts each message.
    // Starts the feed when the settings turn it on, or on iPort for this run (> 0).
    void fFeedStart(int iPort);
    void fFeedStop();
    // What the audience sees changed (sShown): the message goes to every device.
    void fFeedShown();
    // The feed's state in the control bar: off, or on with the number of devices.
    void fFeedBar();
    // The interface language changed: the bar's state and the page devices load follow.
    void fFeedLang();
    // Ctrl+L: the address's QR code full screen on the display, for the audience to open the
    // feed before the show; it goes at the next change of what the audience sees, or at
    // Ctrl+L again.
    void fFeedCode();
    void fFeedCodeHide();
    QByteArray fFeedPage() const;
    // The address devices open, empty while the feed is off.
    QString fFeedAddress() const;

    // Each message also goes, retained, to <prefix>/<show>/shown on the broker the settings
    // name, or on sHost:iPort for this run (--mqtt); a broker that is away is retried in the
    // background and the bar says so. The password comes from KIVRA_MQTT_PASSWORD, for
    // the run only: no file keeps it.
    void fFeedBroker(const QString &sHost, int iPort);
    void fFeedBrokerBar();

    FeedServer *oFeed = nullptr;
    BrokerPublisher *oBrok = nullptr;
    QLabel *labBrok = nullptr; // in the control bar while a broker is set
    QLabel *labFeed = nullptr; // in the control bar; shown while the feed is set to run
    QLabel *labFeedShow = nullptr; // the QR code over the whole screen (fFeedCode)
    bool gFeedOn = false; // FeedOn
    int gFeedPort = 8080; // FeedPort
    QString gFeedAddr = QStringLiteral("127.0.0.1"); // FeedAddr
    int gFeedMaxi = 2000; // FeedMaxi
    int gFeedRunPort = 0; // --feed-port: the port of this run, 0 as the settings say
    QString gFeedFail; // why the feed could not start, empty when it runs or is off
    int gMenuMode = 0; // the control bar's last layout (fMenuAdapt)
    QString gMqttHost; // MqttHost: empty, no broker
    int gMqttPort = 1883; // MqttPort
    QString gMqttPrfx = QStringLiteral("kivra"); // MqttPrfx
    QString gMqttUser; // MqttUser
    QString gMqttRunHost; // --mqtt: the broker of this run, empty as the settings say
    int gMqttRunPort = 0;
    bool gFeedReady = false; // fFeedStart ran: later changes of the settings restart the feed
    // ================================================================ screens (Screens.cpp)
    // With two screens or more the display stands on the audience screen and everything
    // else on the operator's; the plan is made again whenever a screen comes, goes or moves.
    // The command line's choice of the audience screen, kept for this run over the settings'.
    void fScreLine(const QString &sChoice);
    // The audience screen's choice in force: the command line's, else the settings'.
    QString fScreChoice() const;
    // The settings window's choice: kept in the settings, and in force at once.
    void fScreAudiSet(const QString &sChoice);
    // The plan for the screens there are now.
    ScreenPlan fScrePlan() const;
    // Where the display stands and where everything else does, in background coordinates:
    // with one screen both are the whole background.
    QRect fScreAudiRect() const;
    QRect fScreOperRect() const;
    // The widest the display may be: its screen's width less a pixel on each side.
    int fScreBasW() const;
    // Saved positions are relative to their frame's screen (the display's to the audience
    // screen, the others' to the operator's).
    QPoint fScreFromFile(const QPoint &pSaved, bool bDisplay) const;
    QPoint fScreToFile(const QPoint &pPlace, bool bDisplay) const;
    // Takes the plan as the one in force: the audience screen by identity, the operator's
    // screen for the windows that open.
    void fScreAdopt(const ScreenPlan &plan);
    // Connects the toolkit's screen signals; called once the parts exist.
    void fScreWatch();
    // A screen came, went or changed: the background covers the desktop again, every part
    // stands on a screen, and the display follows the audience screen.
    void fScreChan();
    // The warning beside the control bar while the audience screen is gone.
    void fScreWarn();
    // The operator's view, while the display stands on another screen than the bar's.
    void fViewCrea();
    bool fViewWanted() const;
    // Brings the view in line with what the audience sees (after sShown, and on changes
    // of the screens); the pictures are the display's own, scaled down.
    void fViewShow();
    // Ctrl+M: the view hidden or shown again (kept in the settings as ViewShow).
    void fViewTogg();
    viewSkin *fraView = nullptr;
    QTimer *tmrView = nullptr; // the show clock's copy in the view
    ScreenPlan gScrePlan;
    QString gScreAudiIden; // the identity of the screen the display stands on, with two
    QString gScreLost; // the audience screen gone, by identity; empty while it is there
    QStringList gScreLog; // one line per loss and return, for the title file's log
    QLabel *labScreWarn = nullptr;
    QString gScreAudi = QStringLiteral("automatic"); // the settings' choice (ScreAudi)
    QString gScreLine; // the command line's choice; empty when none
    bool gViewShow = true; // the operator's view of the audience image (ViewShow)

public:
    // ================================================================ journal (Journal.cpp)
    // While a title file is loaded the show's state is journalled in gHome, so that a
    // program that stops without quitting (killed, a power cut) can resume the show. At
    // start-up, a journal left by such a run is offered for resuming (without a question
    // when bResume); called once the window is shown.
    void fJourStart(bool bResume);
    // A title file is loaded: its journal starts.
    void fJourBegin();
    // What the audience sees changed (sShown): recorded after the picture is up.
    void fJourShown();
    // The show clock changed otherwise than by running on (play, pause, speed, jump).
    void fJourClock();
    // The settings in use, compared at each wall-clock tick and recorded when they changed.
    void fJourConf();
    void fJourFlag(int iR, bool bOn);
    void fJourEdit(int iR, int iC, const QString &sBefore, const QString &sAfter);
    void fJourUndo();
    void fJourSaved(const QString &sFile);
    // A clean quit: the journal goes.
    void fJourEnd();
    // What the audience sees now.
    AudienceState fJourAudience() const;

signals:
    // After every change of what the audience sees: a row put up or taken off, the display
    // hidden or shown again.
    void sShown();

private:
    void fJourSay(const QString &sError);
    bool fJourResume(const JournalState &state);
    void fJourDecline(const JournalState &state);

public:
    std::unique_ptr<ShowJournalFile> oJour; // null while another Kivra keeps the journal
    std::unique_ptr<QLockFile> oJourLock;
    QByteArray gResumeConf; // the settings the next opening takes without asking
    bool gJourSaid = false; // a failed journal write was told once this run
    bool gJourAsk = false; // the resume question is open: the logo waits for the answer
    JournalClock gJourClock; // the clock as last recorded

public:
    // ================================================================ cueing (Cue.cpp)
    // Cueing blind: go to, find, F3, a grid click and the file information's links cue a
    // row (a plainly visible mark) and the audience keeps what it sees; the next "next"
    // puts the cued row up. While a SubRip show's clock runs, picks act as without it.
    bool fCueBlindNow() const;
    // Cues row iR (a title row), or withdraws the cue (-1). False when iR is no title row.
    bool fGridCue(int iR);
    // The cue mark painted again (a row shown clears the marks of its neighbours).
    void fGridCueMark();
    // The grid and the control bar follow the cueing state.
    void fCueSync();
    // Puts title row iR up now, as a pick in the grid does without cueing blind.
    bool fGridTitle(int iR);

public slots:
    void fCueBlindSet(int s);
    void fCueBlindTogg();
    void fBlankStepSet(int s);
    void fRemoteKeysSet(int s);

public:
    bool gCueBlind = false; // the "Cue blind" setting
    bool gBlankStep = true; // a blank step between two titles
    bool gRemoteKeys = false; // presenter remote keys
    int gCueRow = -1; // the row cued, -1 none
    QLabel *labCueBlind = nullptr; // the control bar's sign that cueing is blind

    // ================================================================ show control (Osc.cpp)
    // OSC over UDP (liblo), received on a thread of its own and handed to the controller
    // as events; feedback of what the audience sees goes to the feedback targets.
    void fOscStart();
    void fOscStop();
    void fOscShown();
    // The command line's --osc-port and --osc-feedback: OSC on for this run.
    void fOscCommandLine(int iPort, const QStringList &sFeedback);
    // One message, on the GUI thread: decided by the address table, then done or counted.
    void fOscTake(const OscIncoming &m);

public slots:
    void fOscConf();

public:
    bool gOscOn = false;
    int gOscPort = 53535;
    QString gOscListen = QStringLiteral("127.0.0.1");
    QString gOscAllow; // senders allowed; empty: the address listened on
    QString gOscFeedback; // host:port targets, separated by blanks
    int gOscRunPort = 0; // --osc-port: OSC on this port for this run (0: the settings)
    QStringList gOscRunFeedback; // --osc-feedback targets of this run
    std::unique_ptr<class OscServer> oOsc;
    QString gOscFail; // why OSC could not start, until it does
    int gOscTaken = 0; // messages done
    int gOscDropAllow = 0; // dropped: a sender not allowed
    int gOscDropType = 0; // dropped: an unknown address or wrong type tags
    int gOscDropRange = 0; // dropped: a title, speed or jump out of range

public:
    // ================================================================ state
    // Bounds records.
    objMinMax objRowsNumb;
    objMinMax objRowsWidt;
    objMinMax objRowsHeig;
    objMinMax objRowsSpac;
    objMinMax objRowsRota;
    objMinMax objRowsOutl;

    // Screen and lines.
    objScreens objWind;
    objRows objRow0; // all lines together; never drawn
    objRows objRow1;
    objRows objRow2;
    objRows objRow3;
    objRows objRow4;

    // Playback.
    bool gManu = false;
    bool gAuto = false;
    bool gPlay = false;
    bool gInit = false;
    bool gShow = false;
    bool gShowButt = false;
    int gRows = 0;
    int gRowsMaxi = 0;
    int gPuls = 100;
    int gAcce = 0;
    int gJump = 0;
    double gJumpBase = 0.2;
    QTime timAuto;
    QTime timStar;
    QTime timStop;
    QTimer *tmrAuto = nullptr;

    // Display.
    QFont gRowsFont;
    QString gRowsColo = QStringLiteral("#ffffff");
    QString gRowsBack = QStringLiteral("#000000");
    QString gOutlColo = QStringLiteral("#ffff00");
    int gRowsHcen = 0;
    int gRowsVcen = 0;
    int gShed = 0; // all lines, so that the first file load sizes every line
    bool gShedStat = false;
    bool gSecoText = false;
    bool gSecoItal = false;
    QString gSystFontFami;

    // Title file.
    QString gFile;
    bool gSrtx = false;
    bool gWork = false;
    bool gFileEnco = true;
    // The encoding the file was read in, for the file information: "ANSI", "UTF8",
    // "UTF-16LE", "windows-1251" ...
    QString gFileEncoName = QStringLiteral("ANSI");
    QString gFileErro;
    QString gSrtxStop;
    int gFileMaxiChar[9] = {};
    int gFileMaxiColo[9] = {};
    int gFileMaxiGrid[9] = {};
    int gFileMaxiLeng[9] = {};
    int gFileMaxiLine[9] = {};
    int gFileMaxiRows[9] = {};
    int gFileMaxiColu[4] = {};
    // The display font the widest-line table was measured in: a display font of another
    // shape or size has the lines measured again.
    QFont gFileMaxiFont;
    QFile oFile;
    QFile oFlog;
    QFile oConf;
    QFile oHelp;
    QFile oLang;

    // Grid.
    bool gGridShow = false;
    int gGridNext = 0;
    int gGridModi = 0;
    bool gGridSave = false;
    bool gGridEdit = true;
    bool gGridEditSave = false;
    int gGridRowsHeig = 0;
    bool gGridColoDark = true;
    QString gGridBack = QStringLiteral("#222222");
    QString gGridColo = QStringLiteral("#ffffff");
    QString gGridSele = QStringLiteral("#0055aa");
    QFont gGridFont;
    QColor gErroBack = QColor(QStringLiteral("#ff0000"));
    QColor gErroColo = QColor(QStringLiteral("#ffffff"));

    // Settings, language, screen.
    int gConf = 0;
    bool gSett = false;
    bool gSettShow = false;
    bool gSettGene = false;
    bool gSettFile = false;
    int gSettLefx = 0;
    int gSettTopy = 0;
    int gSettWidt = 0;
    int gSettHeig = 0;
    int gLang = 0;
    QStringList gLangCode;
    QStringList gLangText;
    QString gLangName; // the name line of the table read last
    int gLangShow = 0; // the language whose texts the long-lived widgets show
    QString gHome;
    QString gVers = QStringLiteral("2.9.1");
    QString gWindBack = QStringLiteral("#000000");
    bool gLogo = false;
    QString gOpenAtStart; // command-line title file waiting for the logo to go

    // Dialog-open flags: a second request closes the dialog instead of opening another.
    bool gBackDial = false;
    bool gColoDial = false;
    bool gOutlDial = false;
    bool gFontDial = false;
    bool gWindDial = false;
    bool gExitDial = false;
    bool gFileDial = false;
    bool gGridDial = false;
    bool gHelpDial = false;
    bool gInfoDial = false;

    // Style strings applied to single widgets.
    QString gGriCStyl;
    QString gExplDisa;
    QString gClokStyl;
    QString gTimeStyl;
    QString gPulsStyl;
    QString gExplStyl;

    // ================================================================ widgets
    QWidget *winWind = nullptr;
    menuSkin *fraMenu = nullptr; // control bar
    rowSkin *fraRows = nullptr; // display frame
    QLabel *texRow1 = nullptr; // display lines 1..4
    QLabel *texRow2 = nullptr;
    QLabel *texRow3 = nullptr;
    QLabel *texRow4 = nullptr;
    QToolButton *butRowsCent = nullptr; // mark of the display frame's centre
    diaGridSkin *diaGrid = nullptr; // grid frame
    diaGridC *griText = nullptr; // grid table, the only store of titles
    diaSettSkin *diaSett = nullptr; // settings window, built hidden at start-up
    QPointer<diaColoSkin> diaWind; // screen colour chooser
    QPointer<diaHelpSkin> diaHelp; // help window, built anew at every opening
    QPointer<QTextEdit> texHelp; // its read-only view of the page
    QRadioButton *radTaskShow = nullptr;
    QRadioButton *radTaskHide = nullptr;
    QPointer<FaderWidget> faderWidget;

    // Control bar.
    butToolC *butExit = nullptr;
    butToolC *butHelp = nullptr;
    butToolC *butFile = nullptr;
    butToolC *butSett = nullptr;
    QLabel *labClok = nullptr;
    QTimer *tmrClok = nullptr;
    butToolC *butRoll = nullptr;
    QLabel *labTime = nullptr;
    butToolC *butProjUpup = nullptr;
    butToolC *butProjDown = nullptr;
    butToolC *butProjPlay = nullptr;
    butToolC *butProjDece = nullptr;
    QLabel *texPuls = nullptr;
    QLabel *labPuls = nullptr;
    butToolC *butProjAcce = nullptr;
    butToolC *butProjBack = nullptr;
    QLabel *texJump = nullptr;
    QLabel *labJump = nullptr;
    butToolC *butProjJump = nullptr;

    // Start-up logo and exit dialog (the dialog and its children live while it is open).
    QLabel *labLogo = nullptr;
    QPointer<diaExitSkin> diaExit;
    QRadioButton *radExitSavN = nullptr;
    QRadioButton *radExitSavG = nullptr;
    QRadioButton *radExitSavF = nullptr;
    QPushButton *butExitExit = nullptr;
    QPushButton *butExitCanc = nullptr;
};
