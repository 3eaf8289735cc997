// The settings window seen from the controller: built once, hidden, at start-up; shown and
// hidden by the bar's settings button and Ctrl+S; kept in step with the settings files
// and the kind of title file.
#include "Kivra_diaButt.h"
#include "Kivra_diaSett.h"
#include "Kivra_winMain.h"

#include <QIcon>
#include <QPixmap>

void winMain::fSettCrea()
{
    gSettShow = false;
    gSettWidt = 690;
    gSettHeig = 310;
    diaSett = new diaSettSkin(this);
    // The controller's own handles on the controls other parts read.
    radShedSho1 = diaSett->radShedSho[1];
    radShedSho2 = diaSett->radShedSho[2];
    radShedSho3 = diaSett->radShedSho[3];
    radShedSho4 = diaSett->radShedSho[4];
    radTaskShow = diaSett->radTaskShow;
    radTaskHide = diaSett->radTaskHide;
    fRowsStat();
}

void winMain::fSettEnab()
{
    gSett = true;
    if (butSett)
        butSett->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_sett_enab.png"))));
}

void winMain::fSettShow()
{
    if (!gSett || !diaSett)
        return;
    // Only while the logo shows: hiding it reads the general settings, which would throw
    // away what the operator has tuned since.
    if (gLogo)
        fWindLogoHide();
    if (gInfoDial)
        fFileInfoClos();
    if (gExitDial)
        fWindExitCanc();

    if (!diaSett->isHidden()) {
        fSettClos();
        return; // fSettClos redraws the display
    }
    diaSett->fRePosi();
    fWindKeepClear(diaSett);
    gSettShow = true;
    diaSett->fAdapt();
    fRowsStat(); // the boxes show the lines as they are now
    diaSett->show();
    diaSett->raise();
    diaSett->setFocus();
    if (!gWork)
        fWindBack();
    fRowsInit();
}

void winMain::fSettClos()
{
    gSettShow = false;
    if (diaSett)
        diaSett->hide();
    fRowsInit();
    if (!gWork)
        fWindBack();
    if (gGridShow)
        fGridFocus();
}

void winMain::fSettAdapt()
{
    if (diaSett)
        diaSett->fAdapt();
    emit sSettAdapt();
}
