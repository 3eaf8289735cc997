// The show's keyboard commands, the two resets and the diagnostic message.
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "KeyCommands.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>

void winMain::keyPressEvent(QKeyEvent *event)
{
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
    case KeyCommand::Settings:
        gSett = true;
        break;
    case KeyCommand::StartPause:
    case KeyCommand::SpeedUp:
    case KeyCommand::SpeedDown:
    case KeyCommand::JumpBack:
    case KeyCommand::JumpForward:
    case KeyCommand::Help:
    case KeyCommand::OpenFile:
    case KeyCommand::FileInfo:
    case KeyCommand::EditCell:
    case KeyCommand::Undo:
    case KeyCommand::FlagRow:
    case KeyCommand::MoveUp:
    case KeyCommand::MoveDown:
    case KeyCommand::MoveLeft:
    case KeyCommand::MoveRight:
    case KeyCommand::MoveUpFast:
    case KeyCommand::MoveDownFast:
    case KeyCommand::MoveLeftFast:
    case KeyCommand::MoveRightFast:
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
    fWindLogoHide();
    if (bAll)
        fWindBack();
    fRowsShow(1);

    if (gWindDial) {
        if (diaWind)
            diaWind->close();
        gWindDial = false;
    }

    gPlay = false;
    gInit = false;
    gJump = 0;
    labTime->setText(QStringLiteral("00:00:00"));
    labJump->clear();
    if (bAll) {
        gAcce = 0;
        labPuls->clear();
    }
}

void winMain::fTestShow()
{
    QMessageBox::information(
        this, QStringLiteral("Test"),
        QStringLiteral("Menu location: %1,%2").arg(fraMenu->iX).arg(fraMenu->iY), QMessageBox::Ok);
}
