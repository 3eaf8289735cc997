// Stepping through the titles by hand, and hiding or showing the whole display.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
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
    gRows = qMax(0, griText->currentRow());
    fMenuAdapt(1);
    fGridFocus();
    griText->setCurrentCell(0, 1);
}

void winMain::fButtNext()
{
    if (!gGridShow)
        return;
    const int c = griText->currentRow();
    // A row picked in the grid (click, go to, find) is where stepping goes on; with a
    // SubRip file a click resynchronises playback itself and the timer may run ahead.
    if (!gAuto)
        gRows = c;
    const StepOutcome o = stepNext(StepState {gShow, gShowButt, gRows}, c, gRowsMaxi, gManu);
    gShow = o.state.gShow;
    gShowButt = o.state.gShowButt;
    gRows = o.state.gRows;

    if (o.selectRow >= 0) {
        griText->setCurrentCell(o.selectRow, 1);
        griText->scrollToItem(griText->item(o.selectRow, 1), QAbstractItemView::PositionAtCenter);
    }
    if (o.reshowRow >= 0)
        fGridRows(o.reshowRow);
    if (o.focusGrid) {
        fGridFocus();
        // Playback, when started again, continues from the title shown.
        if (gAuto)
            fAutoTimeInit();
    }
    if (o.blank) {
        fRowsClear();
        fGridNext();
    }
}

void winMain::fButtPrev()
{
    if (!gGridShow)
        return;
    const int c = griText->currentRow();
    if (c <= 0)
        return;
    if (!gAuto)
        gRows = c;
    const StepOutcome o = stepPrevious(StepState {gShow, gShowButt, gRows}, c);
    gShow = o.state.gShow;
    gShowButt = o.state.gShowButt;
    gRows = o.state.gRows;

    if (o.blank)
        fRowsClear();
    if (o.markPrevious >= 0) {
        // The previous mark mirrors the next mark: the colour gathers at the row's lower
        // edge, towards the current row.
        gGridNext = o.markPrevious;
        QLinearGradient gradient(0, 0, 0, gGridRowsHeig);
        gradient.setColorAt(0.0, QColor(gGridBack));
        gradient.setColorAt(0.5, QColor(gGridBack));
        gradient.setColorAt(1.0, QColor(gGridSele));
        for (int col = 0; col < 7; ++col) {
            if (QTableWidgetItem *item = griText->item(gGridNext, col))
                item->setBackground(QBrush(gradient));
        }
    }
    if (o.selectRow >= 0) {
        griText->setCurrentCell(o.selectRow, 1);
        griText->scrollToItem(griText->item(o.selectRow, 1), QAbstractItemView::PositionAtCenter);
    }
    if (o.reshowRow >= 0)
        fGridRows(o.reshowRow);
    if (o.focusGrid) {
        fGridFocus();
        if (gAuto)
            fAutoTimeInit();
    }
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
