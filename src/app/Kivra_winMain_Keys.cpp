// The show's keyboard commands, the two resets and the diagnostic message.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "CueKeys.h"
#include "KeyCommands.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

void winMain::keyPressEvent(QKeyEvent *event)
{
    switch (cueKey(event->key(), event->modifiers(), gRemoteKeys)) {
    case CueKey::None:
        break;
    case CueKey::Next:
        event->accept();
        fButtNext();
        return;
    case CueKey::Previous:
        event->accept();
        fButtPrev();
        return;
    case CueKey::ToggleDisplay:
        event->accept();
        fRowsShow(-1);
        return;
    case CueKey::Harmless:
        event->accept();
        return;
    case CueKey::ToggleCueBlind:
        event->accept();
        fCueBlindTogg();
        return;
    }
    const KeyCommand command = keyCommand(event->key(), event->modifiers(), gAuto);
    if (command == KeyCommand::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    switch (command) {
    case KeyCommand::None:
    case KeyCommand::Consume:
        break;
    case KeyCommand::ToggleDisplay:
        fRowsShow(-1);
        break;
    case KeyCommand::Previous:
        fButtPrev();
        break;
    case KeyCommand::Next:
        fButtNext();
        break;
    case KeyCommand::ExitDialog:
        fWindExitDial();
        break;
    case KeyCommand::ClearGrid:
        fClearGrid();
        break;
    case KeyCommand::TestMessage:
        fTestShow();
        break;
    case KeyCommand::StartPause:
        fAutoStar();
        break;
    case KeyCommand::SpeedUp:
        fAutoAcce();
        break;
    case KeyCommand::SpeedDown:
        fAutoDece();
        break;
    case KeyCommand::JumpBack:
        fAutoBack();
        break;
    case KeyCommand::JumpForward:
        fAutoJump();
        break;
    case KeyCommand::MoveUp:
        fRowsLocU();
        break;
    case KeyCommand::MoveDown:
        fRowsLocD();
        break;
    case KeyCommand::MoveLeft:
        fRowsLocL();
        break;
    case KeyCommand::MoveRight:
        fRowsLocR();
        break;
    case KeyCommand::MoveUpFast:
        fRowsLocUFast();
        break;
    case KeyCommand::MoveDownFast:
        fRowsLocDFast();
        break;
    case KeyCommand::MoveLeftFast:
        fRowsLocLFast();
        break;
    case KeyCommand::MoveRightFast:
        fRowsLocRFast();
        break;
    case KeyCommand::OpenFile:
        fFileDial();
        break;
    case KeyCommand::Settings:
        // The settings window may be opened from now on, with or without a title file.
        gSett = true;
        fSettShow();
        break;
    case KeyCommand::EditCell:
        fGridEditButt();
        break;
    case KeyCommand::Undo:
        fGridUndo();
        break;
    case KeyCommand::FlagRow:
        if (gGridShow && griText)
            fGridMarkRows(griText->currentRow());
        break;
    case KeyCommand::Help:
        fHelpDial();
        break;
    case KeyCommand::FileInfo:
        fFileInfoDial();
        break;
    case KeyCommand::FeedCode:
        fFeedCode();
        break;
    case KeyCommand::OperatorView:
        fViewTogg();
        break;
    }
}

void winMain::fClearGrid()
{
    messSkin box;
    if (!box.fMess(this, fraMenu, fL(QStringLiteral("msgCleaGridMess")),
                   fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo"))))
        return;
    fClearRest(false);
}

void winMain::fClearAll(bool bMess)
{
    if (bMess) {
        messSkin box;
        if (!box.fMess(this, fraMenu, fL(QStringLiteral("msgCleaAllMess")),
                       fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo"))))
            return;
    }
    fClearRest(true);
}

// The common part of both resets; bAll adds what only the reset before a new file does.
void winMain::fClearRest(bool bAll)
{
    if (gAuto && gPlay)
        fAutoPaus();
    fWindLogoHide();
    if (bAll) {
        fWindBack();
        fRowsFramPosi(); // the display stands around its centre again
    }
    fRowsShow(1);
    fRowsClear();
    fGridCue(-1);
    if (gSettShow)
        fSettClos();
    fGridEditEnab();
    if (bAll && diaGrid)
        diaGrid->fRePosi();

    if (gInfoDial)
        fFileInfoClos();
    fHelpDialShut();

    if (gWindDial) {
        if (diaWind)
            diaWind->fGridClos(); // reports sClosed, which lets the chooser go
        gWindDial = false;
    }
    // The line choosers report sClosed too, which clears their flags and lets them go.
    if (gFontDial && diaFont)
        diaFont->fGridClos();
    if (gBackDial && diaColoBack)
        diaColoBack->fGridClos();
    if (gColoDial && diaColoText)
        diaColoText->fGridClos();
    if (gOutlDial && diaColoOutl)
        diaColoOutl->fGridClos();
    gFontDial = gBackDial = gColoDial = gOutlDial = false;

    // The show clock holds the speed and the pending jump; gAcce and gJump follow it.
    gPlay = false;
    gInit = false;
    oShowClock.cancelJump();
    if (bAll)
        oShowClock.setAcce(0);
    fAutoSync();
    labTime->setText(QStringLiteral("00:00:00"));
    labJump->clear();
    if (bAll)
        labPuls->clear();
    if (gGridShow)
        griText->setCurrentCell(0, 1);
}

void winMain::fTestShow()
{
    QMessageBox::information(
        this, QStringLiteral("Test"),
        QStringLiteral("Menu location: %1,%2").arg(fraMenu->iX).arg(fraMenu->iY), QMessageBox::Ok);
}
