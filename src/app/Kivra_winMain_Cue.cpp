// Cueing blind, a show without blank steps, and the keys of presenter remotes.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidgetItem>

bool winMain::fCueBlindNow() const
{
    // A running SubRip show follows its clock: a pick there goes on from the row picked.
    return gCueBlind && !(gAuto && gPlay);
}

bool winMain::fGridCue(int iR)
{
    if (!griText)
        return false;
    const int before = gCueRow;
    if (iR >= 0 && (!gGridShow || iR < 1 || iR >= gRowsMaxi || iR >= griText->rowCount()))
        return false;
    // While a SubRip show's clock runs, the clock decides what comes next.
    if (iR >= 0 && gAuto && gPlay)
        return false;
    gCueRow = iR;
    // The old mark goes; the row keeps the next or previous mark if it carries one.
    if (before >= 0 && before < griText->rowCount() && before != gCueRow) {
        for (int c = 0; c < 7; ++c) {
            if (QTableWidgetItem *it = griText->item(before, c))
                it->setBackground(oGridBackBrush);
        }
        if (before == gGridNext && gRowsDisp >= 0 && gGridNext == griText->currentRow() + 1)
            fGridNext();
    }
    fGridCueMark();
    if (gCueRow >= 0) {
        if (QTableWidgetItem *it = griText->item(gCueRow, 3))
            griText->scrollToItem(it, QAbstractItemView::PositionAtCenter);
    }
    return true;
}

void winMain::fGridCueMark()
{
    if (!griText || gCueRow < 0 || gCueRow >= griText->rowCount())
        return;
    // A solid amber band, unlike the soft next and previous marks and the selection: the
    // operator must see at a glance what the next "next" puts up.
    static const QBrush cue {QColor(QStringLiteral("#cc6600"))};
    for (int c = 0; c < 7; ++c) {
        if (QTableWidgetItem *it = griText->item(gCueRow, c))
            it->setBackground(cue);
    }
}

void winMain::fCueSync()
{
    if (griText)
        griText->gCueBlind = fCueBlindNow();
    if (!gCueBlind && gCueRow >= 0)
        fGridCue(-1);
    if (fraMenu && !labCueBlind) {
        labCueBlind = new QLabel(fraMenu);
        labCueBlind->setObjectName(QStringLiteral("labCueBlind"));
        labCueBlind->setTextFormat(Qt::PlainText);
        labCueBlind->setAlignment(Qt::AlignCenter);
        labCueBlind->setStyleSheet(
            QStringLiteral("background-color:#33ff33;color:#000000;border:none;font:bold 9px;"));
    }
    if (labCueBlind) {
        labCueBlind->setText(fL(QStringLiteral("labCueBlind")));
        labCueBlind->adjustSize();
        // Along the bar's top edge, clear of its buttons' row, at its right end.
        labCueBlind->move(qMax(0, fraMenu->width() - labCueBlind->width() - 4), 0);
        labCueBlind->setVisible(gCueBlind);
        labCueBlind->raise();
    }
    if (diaSett && diaSett->chkCueBlind) {
        const QSignalBlocker block(diaSett->chkCueBlind);
        diaSett->chkCueBlind->setChecked(gCueBlind);
    }
}

bool winMain::fGridTitle(int iR)
{
    // As a pick: refused while the show clock runs, as go to is.
    if (!gGridShow || !gGridEdit || !griText || iR < 1 || iR >= gRowsMaxi)
        return false;
    fGridCentre(iR);
    fGridRows(iR);
    if (gAuto)
        fAutoStarInit();
    return true;
}

void winMain::fCueBlindSet(int s)
{
    gCueBlind = s != 0;
    fCueSync();
}

void winMain::fCueBlindTogg()
{
    fCueBlindSet(gCueBlind ? 0 : 1);
}

void winMain::fBlankStepSet(int s)
{
    gBlankStep = s != 0;
}

void winMain::fRemoteKeysSet(int s)
{
    gRemoteKeys = s != 0;
}
