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
    // A cued row goes up now.
    if (gCueRow >= 0) {
        const int cued = gCueRow;
        fGridCue(-1);
        fButtShow(fButtTake(stepCued(StepState {gShow, gShowButt, gRows}, cued)));
        if (!gBlankStep)
            fGridNext();
        return;
    }
    const StepOutcome o =
        fButtTake(stepNext(StepState {gShow, gShowButt, gRows}, c, gRowsMaxi, gManu, gBlankStep));

    fButtShow(o);
    if (o.blank)
        fRowsClear();
    if (o.markNext)
        fGridNext();
}

void winMain::fButtPrev()
{
    if (!gGridShow)
        return;
    // With a row cued, "previous" withdraws the cue; the audience keeps what it sees.
    if (gCueRow >= 0) {
        fGridCue(-1);
        return;
    }
    const int c = griText->currentRow();
    if (c <= 0)
        return;
    if (!gAuto)
        gRows = c;
    const StepOutcome o =
        fButtTake(stepPrevious(StepState {gShow, gShowButt, gRows}, c, gBlankStep));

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
    fButtShow(o);
}

// Keeps the stepping state a step decided on.
StepOutcome winMain::fButtTake(const StepOutcome &o)
{
    gShow = o.state.gShow;
    gShowButt = o.state.gShowButt;
    gRows = o.state.gRows;
    return o;
}

// The part of a step that both directions share: the row made current, or shown again.
void winMain::fButtShow(const StepOutcome &o)
{
    if (o.selectRow >= 0) {
        fGridCentre(o.selectRow);
        fGridRows(o.selectRow); // also when the row was current already
    }
    if (o.reshowRow >= 0)
        fGridRows(o.reshowRow);
    if (o.focusGrid) {
        fGridFocus();
        // Playback, when started again, continues from the title shown.
        if (gAuto)
            fAutoTimeInit();
    }
}

void winMain::fGridCentre(int iR)
{
    griText->setCurrentCell(iR, 1);
    if (QTableWidgetItem *item = griText->item(iR, 1))
        griText->scrollToItem(item, QAbstractItemView::PositionAtCenter);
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
    emit sShown();
}

void winMain::fRowsShowSlot()
{
    fRowsShow(-1);
}
