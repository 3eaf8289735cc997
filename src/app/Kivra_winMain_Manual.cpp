// Stepping through the titles by hand, and hiding or showing the whole display.
#include "Kivra_diaButt.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include "StepRules.h"

#include <QBrush>
#include <QIcon>
#include <QLinearGradient>
#include <QPixmap>
#include <QTableWidgetItem>

void winMain::fManuInit()
{
    gManu = true;
    gShow = false;
    gShowButt = true;
    fMenuAdapt(1);
}

void winMain::fButtNext()
{
    if (!gGridShow)
        return;
}

void winMain::fButtPrev()
{
    if (!gGridShow)
        return;
}

void winMain::fRowsShow(int p)
{
    if (p == -1)
        sShow = sShow == 1 ? 0 : 1;
    else
        sShow = p;
    if (sShow == 1) {
        fraRows->show();
        butRoll->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_roll_open.png"))));
    } else {
        fraRows->hide();
        butRoll->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_roll_clos.png"))));
    }
}

void winMain::fRowsShowSlot()
{
    fRowsShow(-1);
}
