// Program shell: construction, desktop measurement, the screen window and the global style.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_oscServer.h"
#include "Kivra_resources.h"
#include "Kivra_screens.h"
#include "Kivra_toolTip.h"
#include "Kivra_winMain.h"

#include "SettingsFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

// Builds the main window and brings it up in two stages. The constructor fills the bounds records
// and fonts, measures the desktop into objWind, sets the application style sheet, creates winWind
// and reads the built-in defaults with gConf at 0. Later fWindInit reads the general settings if
// there are some, paints the background and opens a file left by fOpenAtStart. The order of the
// constructor's calls matters, since fWindCrea sizes winWind from objWind. The other methods
// recolour winWind from gWindBack, run its colour chooser and refit the height for the task bar.
winMain::winMain()
{
    // Comes before the style sheet and the cursor, which both name pictures under :/Imag/.
    kivraInitResources();

    // Bounds records; the width bounds follow the desktop and are set by fApplInit.
    objRowsNumb.mini = 1;
    objRowsNumb.maxi = 4;
    objRowsNumb.val0 = 4;
    objRowsNumb.valu = 4;
    objRowsHeig.mini = 0;
    objRowsHeig.maxi = 100;
    objRowsHeig.val0 = 30;
    objRowsHeig.valu = 30;
    objRowsSpac.mini = -20;
    objRowsSpac.maxi = 200;
    objRowsSpac.val0 = 0;
    objRowsSpac.valu = 0;
    // Rotation uses the floating-point fields because it moves in fractions, 0.1 at a time between
    // -5 and 5.
    objRowsRota.dmin = -5.0;
    objRowsRota.dmax = 5.0;
    objRowsRota.dstp = 0.1;
    objRowsRota.dbas = 0.0;
    objRowsRota.dval = 0.0;
    // fRowsOutlThik clamps to these two bounds, so a requested thickness of 35 becomes 30.
    objRowsOutl.mini = 0;
    objRowsOutl.maxi = 30;
    objRowsOutl.val0 = 0;
    objRowsOutl.valu = 0;

    // fWindStyle writes this family into its style strings, so it has to be known before that
    // call.
    gSystFontFami = QApplication::font().family();
    gRowsFont = QFont(gSystFontFami, 22, QFont::Normal, false);
    gGridFont = QFont(gSystFontFami, 9, QFont::Normal, false);

    // The program's home sub-folder; a failure to create it shows later, when the general
    // settings are read or written.
    gHome = QDir::homePath() + QStringLiteral("/.kivra");
    // mkpath also creates missing parent folders. The closing slash is added only after this
    // check, and gHome keeps it from then on.
    if (!QDir(gHome).exists())
        QDir().mkpath(gHome);
    gHome += QLatin1Char('/');

    gFile.clear();
    gVers = QStringLiteral("2.9.1");

    fApplInit();
    fWindStyle();
    fLangFileRead();
    fWindCrea();
    fMenuCrea();
    fRowsCrea();
    fRowsFramCent();
    fSettCrea();
    fGridCrea();
    fWindLogo();
    // The built-in defaults; the screen takes its colour once the logo has gone.
    gConf = 0;
    // fWindInit runs the same reader again with gConf at 1 when general settings exist, so these
    // defaults are what remains without them.
    fConfRead();
    fViewCrea();
    fScreWatch();
    if (gScrePlan.severalScreens())
        fScreChan();
}

// The reader thread stops before the controller it hands messages to goes.
winMain::~winMain()
{
    fOscStop();
}

void winMain::fApplInit()
{
    // The whole desktop: the union of every screen.
    QRect desk(0, 0, 1024, 768);
    // With no primary screen the 1024 by 768 rectangle stands, which puts the middle at 512, 384.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        desk = screen->virtualGeometry();
    fScreAdopt(fScrePlan());
    objWind.widt = desk.width();
    objWind.heig = desk.height();
    // Integer halves: 1920 by 1080 gives 960 and 540, and an odd size rounds down.
    objWind.midW = objWind.widt / 2;
    objWind.midH = objWind.heig / 2;
    objWind.basW = fScreBasW();
    fCalcArea(fScreOperRect()); // with the whole background's size known

    // The default equals the maximum, so the line width starts full and can only be reduced from
    // there.
    objRowsWidt.mini = 100;
    objRowsWidt.maxi = objWind.basW;
    objRowsWidt.val0 = objWind.basW;
    objRowsWidt.valu = objWind.basW;

    // A desktop of several screens need not start at 0,0: a 1920 pixel wide screen to the left of
    // the primary one gives x = -1920, and the window has to begin there to cover it.
    setGeometry(gScrePlan.severalScreens() ? desk.x() : 0,
                gScrePlan.severalScreens() ? desk.y() : 0, objWind.widt, objWind.heig);
    // Added to the present flags, so that the window type and other hints are kept.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

// Composes the style strings kept in members and one sheet for the whole application. The font
// family and gGridBack are copied into the text here, so a later change to either reaches the
// sheet only when this method runs again.
void winMain::fWindStyle()
{
    const QString F = gSystFontFami;
    const QString G = gGridBack;

    // These members hold bare declarations without a selector, the form Qt accepts as the sheet of
    // a single widget. They are only stored here and are not part of the sheet set at the end.
    gGriCStyl = QStringLiteral("background-color:#222222;color:#ffffff;selection-background-color:"
                               "#0055aa;selection-color:#ffffff;border:none;");
    gExplDisa = QStringLiteral("color:#555555;border:none;");
    // Differs from gTimeStyl only in the text colour, grey here and white there.
    gClokStyl = QStringLiteral("font:normal 11px ") + F
                + QStringLiteral(";background-color:#000000;color:#555555;border:1px solid "
                                 "#000000;border-radius:3px;");
    gTimeStyl = QStringLiteral("font:normal 11px ") + F
                + QStringLiteral(";background-color:#000000;color:#ffffff;border:1px solid "
                                 "#000000;border-radius:3px;");
    gPulsStyl = QStringLiteral("font:normal 10px ") + F
                + QStringLiteral(";background-color:#000000;color:#ffffff;border:1px solid "
                                 "#000000;border-radius:3px;height:20px;width:20px;");
    gExplStyl =
        QStringLiteral("font:normal 9px ") + F + QStringLiteral(";color:#555555;border:none;");

    QString s;
    // The universal selector has the lowest specificity, so the type rules below win wherever they
    // name the same property; a QLabel, for example, gets #151515 instead of black.
    s += QStringLiteral("* {background-color:#000000;color:#ffffff;border:none;}");
    s += QStringLiteral("QLabel {font:normal 11px ") + F
         + QStringLiteral(";background-color:#151515;border:none;}");
    s += QStringLiteral(
        "QRadioButton {border:none;height:16px;min-height:16px;max-height:16px;min-width:64px;}"
        "QRadioButton::indicator:checked {image:url(:/Imag/Kivra_butY.png);}"
        "QRadioButton::indicator:unchecked {image:url(:/Imag/Kivra_butN.png);}");
    s += QStringLiteral("QMessageBox {background-color:#151515;color:#ffffff;border:1px solid "
                        "#0055aa;border-radius:3px;}");
    s += QStringLiteral("QPushButton {font:normal 11px ") + F
         + QStringLiteral(";height:20px;width:70px;background-color:#202020;color:#ffffff;"
                          "border:1px solid #555555;border-radius:3px;text-align:left;"
                          "padding-left:2px;}"
                          "QPushButton:hover {border-color:#0055aa;}");
    s += QStringLiteral(
        "QTabWidget, QTabWidget::pane, QTabWidget::tab-bar {background-color:#151515;"
        "color:#ffffff;border:none;margin:0px;}"
        "QTabWidget::tab {border:1px solid #ffffff;border-bottom-color:#151515;margin:5px;"
        "width:70px;height:20px;}"
        "QTabBar::tab:selected {background-color:#0055aa;color:#000000;width:70px;height:20px;"
        "margin-bottom:1px;margin-right:6px;border:1px solid #555555;border-radius:3px;}"
        "QTabBar::tab:!selected {background-color:#151515;color:#ffffff;width:70px;"
        "height:20px;margin-bottom:1px;margin-right:6px;border:1px solid #555555;"
        "border-radius:3px;}"
        "QTabBar::tab:hover {border-color:#0055aa;}");
    s += QStringLiteral("QTableCornerButton::section {background-color:#151515;border:none;"
                        "border-right:1px solid #0055aa;}");
    // Text and background share one colour, so the horizontal header shows no readable titles.
    s += QStringLiteral("QHeaderView::section:horizontal {background-color:") + G
         + QStringLiteral(";color:") + G + QStringLiteral(";border:none;}");
    s += QStringLiteral("QHeaderView::section:vertical {font:normal 11px ") + F
         + QStringLiteral(";background-color:#151515;color:#0055aa;padding-left:1px;"
                          "border:1px solid #0055aa;border-top:none;border-left:none;}");
    s += toolTipRule();
    // The margins at both ends of a bar make room for its arrow buttons, which
    // subcontrol-origin:margin places there.
    s += QStringLiteral(
        "QScrollBar:vertical {width:10px;background:#aaaaaa;margin:10px 0px 10px 0px;}"
        "QScrollBar:horizontal {height:10px;background:#aaaaaa;margin:0px 10px 0px 10px;}"
        "QScrollBar::handle:vertical {background:#777777;min-height:30px;border-radius:4px;}"
        "QScrollBar::handle:horizontal {background:#777777;min-width:30px;border-radius:4px;}"
        "QScrollBar::handle:vertical:hover, QScrollBar::handle:horizontal:hover "
        "{background:#0055aa;}"
        "QScrollBar::sub-line:vertical {height:12px;subcontrol-position:top;"
        "subcontrol-origin:margin;image:url(:/Imag/Kivra_scro_upup.png);}"
        "QScrollBar::add-line:vertical {height:12px;subcontrol-position:bottom;"
        "subcontrol-origin:margin;image:url(:/Imag/Kivra_scro_down.png);}"
        "QScrollBar::sub-line:horizontal {width:12px;subcontrol-position:left;"
        "subcontrol-origin:margin;image:url(:/Imag/Kivra_scro_left.png);}"
        "QScrollBar::add-line:horizontal {width:12px;subcontrol-position:right;"
        "subcontrol-origin:margin;image:url(:/Imag/Kivra_scro_righ.png);}"
        "QScrollBar::add-page, QScrollBar::sub-page {background:none;}");
    s += QStringLiteral("QProgressBar::chunk:horizontal {background:qlineargradient(x1:0, y1:0, "
                        "x2:1, y2:0, stop:0 #0055aa, stop:1 #222222);}");
    s += QStringLiteral("QCheckBox {spacing:2px;}"
                        "QCheckBox::indicator {width:16px;height:16px;}"
                        "QCheckBox::indicator:checked {image:url(:/Imag/Kivra_chck_chck.png);}"
                        "QCheckBox::indicator:unchecked {image:url(:/Imag/Kivra_chck_unch.png);}");
    // Qt sets :off on an arrow when the value cannot go further that way, so a box at its limit
    // shows the same picture as a disabled one.
    s += QStringLiteral(
        "QSpinBox::up-button, QDoubleSpinBox::up-button {subcontrol-origin:border;"
        "subcontrol-position:top right;width:9px;height:7px;background-color:#eeeeee;"
        "border:1px solid #777777;border-top-right-radius:2px;}"
        "QSpinBox::down-button, QDoubleSpinBox::down-button {subcontrol-origin:border;"
        "subcontrol-position:bottom right;width:9px;height:7px;background-color:#eeeeee;"
        "border:1px solid #777777;border-bottom-right-radius:2px;}"
        "QSpinBox::up-button:hover, QSpinBox::down-button:hover, "
        "QDoubleSpinBox::up-button:hover, QDoubleSpinBox::down-button:hover "
        "{background-color:#cbcbcb;}"
        "QSpinBox::up-button:pressed, QSpinBox::down-button:pressed, "
        "QDoubleSpinBox::up-button:pressed, QDoubleSpinBox::down-button:pressed "
        "{background-color:#eeeeee;}"
        "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow {image:url(:/Imag/Kivra_spin_upup.png);}"
        "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow "
        "{image:url(:/Imag/Kivra_spin_down.png);}"
        "QSpinBox::up-arrow:disabled, QSpinBox::up-arrow:off, QDoubleSpinBox::up-arrow:disabled, "
        "QDoubleSpinBox::up-arrow:off {image:url(:/Imag/Kivra_spin_upup_disa.png);}"
        "QSpinBox::down-arrow:disabled, QSpinBox::down-arrow:off, "
        "QDoubleSpinBox::down-arrow:disabled, QDoubleSpinBox::down-arrow:off "
        "{image:url(:/Imag/Kivra_spin_down_disa.png);}");

    // Replaces the sheet of the whole application and also covers widgets created later. A sheet
    // set on a widget itself, as fWindBack does, takes precedence over it.
    qApp->setStyleSheet(s);
}

// Creates the surface that the choosers are opened on. It needs objWind, so fApplInit must have
// run. The main window is its parent and therefore deletes it.
void winMain::fWindCrea()
{
    winWind = new QWidget(this, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                    | Qt::BypassWindowManagerHint);
    winWind->showFullScreen();
    setFixedSize(objWind.widt, objWind.heig);
    // Set after showFullScreen, so that the measured desktop size has the last word.
    winWind->setGeometry(0, 0, objWind.widt, objWind.heig);
    winWind->setContentsMargins(0, 0, 0, 0);
    const QPixmap cursor(QStringLiteral(":/Imag/Kivra_curV.png"));
    // The hot spot is the middle of the picture, 16,16 for one of 32 by 32. If the picture cannot
    // be loaded, the usual pointer stays.
    if (!cursor.isNull())
        winWind->setCursor(QCursor(cursor, cursor.width() / 2, cursor.height() / 2));
}

// Paints winWind in gWindBack. Having no selector, the sheet also reaches the child widgets.
void winMain::fWindBack()
{
    winWind->setStyleSheet(QStringLiteral("background-color:") + gWindBack
                           + QStringLiteral(";color:#ffffff;border:none;"));
}

// Blackens the screen but leaves gWindBack alone, so a call to fWindBack brings the chosen colour
// back.
void winMain::fWindClear()
{
    winWind->setStyleSheet(QStringLiteral("background-color:#000000;color:#ffffff;border:none;"));
}

// Works as a toggle on gWindDial: the first call opens the background chooser, the next one closes
// it without a choice.
void winMain::fWindBackDial()
{
    if (gWindDial) {
        if (diaWind)
            diaWind->fGridClos(); // reports sClosed, which lets the chooser go
        // fWindBackClos has already cleared the flag if the chooser reported; this line covers the
        // case where there was no chooser. diaWind may be null by now.
        gWindDial = false;
        return;
    }
    gWindDial = true;
    diaWind = new diaColoSkin(winWind, fraMenu, fL(QStringLiteral("diaWindBack")), gWindBack);
    diaWind->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")),
                       fL(QStringLiteral("butChooAddc")));
    fWindKeepClear(diaWind);
    connect(diaWind, &diaColoSkin::sClosed, this, &winMain::fWindBackClos);
    connect(diaWind, &diaColoSkin::sColorGet, this, &winMain::fWindBackGet);
}

// A closed chooser only hides itself; it is let go here so that a long show does not
// collect one hidden chooser per opening.
void winMain::fWindBackClos()
{
    gWindDial = false;
    // Runs from the chooser's own signals, so deletion waits for the event loop; deleting at once
    // would destroy the sender while its code is still running.
    if (diaWind)
        diaWind->deleteLater();
    // Emptied straight away although the object lives a little longer, so a second call finds
    // nothing to delete and a new chooser can take its place.
    diaWind = nullptr;
}

// Takes the chosen colour, closes the chooser and repaints. name() gives the #rrggbb form that the
// style sheet needs, so 0, 85, 170 is stored as #0055aa and any transparency is dropped.
void winMain::fWindBackGet(QColor cColo)
{
    fWindBackClos();
    gWindBack = cColo.name();
    fWindBack();
}

// Fits the height to the task bar choice, then moves what depends on it. With radTaskShow checked,
// a 1080 pixel screen with a 40 pixel bar gives 1040.
void winMain::fWindTask()
{
    // Starts again from the full height, because objWind.heig may still hold the shortened value
    // of an earlier call.
    objWind.heig = QGuiApplication::primaryScreen()
                       ? QGuiApplication::primaryScreen()->virtualGeometry().height()
                       : objWind.heig;
    if (radTaskShow && radTaskShow->isChecked())
        objWind.heig = QGuiApplication::primaryScreen()->availableGeometry().height();
    setFixedSize(objWind.widt, objWind.heig);
    winWind->setGeometry(0, 0, objWind.widt, objWind.heig);
    if (fraMenu) {
        // QRect::bottom() is the last row inside, hence the + 1. With a height of 1040, a bottom
        // of 1079 and a menu 30 high, iY becomes 1040 - 30 - 1 = 1009.
        fraMenu->iY = qMin(objWind.heig, fScreOperRect().bottom() + 1) - fraMenu->height() - 1;
        fraMenu->move(fraMenu->iX, fraMenu->iY);
    }
    if (fraRows)
        fRowsAdapt(); // the display stays inside the screen's new height
    if (diaSett) {
        diaSett->fRePosi();
        fWindKeepClear(diaSett);
    }
    if (diaGrid && gGridShow)
        diaGrid->fRePosi();
}

// Second stage of the start. With gWork set it returns at once, leaving the settings and the
// background as they are and a waiting file name in gOpenAtStart.
void winMain::fWindInit()
{
    if (gWork)
        return;
    // Whatever stands at the name is read, so that a folder or a pipe there is reported;
    // only a regular file counts as general settings to offer.
    if (QFile::exists(fConfPath(1))) {
        gConf = 1;
        gSettGene = settingsFileOffered(fConfPath(1));
        fConfRead();
    }
    // Follows the read, so that the colour gWindBack holds by then is the one painted.
    fWindBack();
    fSettAdapt();

    if (!gOpenAtStart.isEmpty()) {
        // Copied and cleared first, so a further call does not open the file again; the lambda
        // keeps its own copy. With this as context, the call is dropped if the window goes before
        // the timer fires.
        const QString file = gOpenAtStart;
        gOpenAtStart.clear();
        // After the current event, so the screen shows its colour before reading starts.
        QTimer::singleShot(0, this, [this, file] { fFileDialRepo(file); });
    }
}

// Only stores the name; fWindInit opens it, so this has to be called earlier. A relative name is
// resolved against the current folder now, and a later change of folder does not affect it.
void winMain::fOpenAtStart(const QString &sFile)
{
    gOpenAtStart = QFileInfo(sFile).absoluteFilePath();
}
