/*
 * A borderless frame that follows the mouse within limits taken from the desktop size and passes
 * key presses to its parent. A press records the pointer position, each move shifts the frame by
 * the distance since then and emits sMoved, so a press must come before the moves.
 */
#include "Kivra_rowSkin.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>

rowSkin::rowSkin(QWidget *parent, int w, int h) : QFrame(parent), iW(w), iH(h), parWin(parent)
{
    // These sizes hold only when there is no primary screen; otherwise the virtual desktop,
    // spanning its screens, sets the limits.
    QRect desk(0, 0, 1024, 768);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        desk = screen->virtualGeometry();
    iPr = desk.width() - 1;
    iPb = desk.height() - 1;
    iPm = desk.height() / 2;

    setStyleSheet(QStringLiteral("border:none;border-radius:0px;"));
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    const QPixmap cursor(QStringLiteral(":/Imag/Kivra_curH.png"));
    // The hot spot is the image's centre; if the image fails to load, the inherited cursor stays.
    if (!cursor.isNull())
        setCursor(QCursor(cursor, cursor.width() / 2, cursor.height() / 2));
    setGeometry(1, 1, w, h);
    show();
    raise();
}

void rowSkin::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    iCx = global.x();
    iCy = global.y();
}

void rowSkin::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    int left = iX + (global.x() - iCx);
    if (left <= 0)
        left = 1;
    // On a desktop 1920 wide, a frame 300 wide stops at 1919 - 300 = 1619.
    if (left > iPr - iW)
        left = iPr - iW;
    int top = iY + (global.y() - iCy);
    if (top <= 0)
        top = 1;
    if (top > iPb - iH)
        top = iPb - iH;
    iX = left;
    iY = top;
    move(iX, iY);
    iCx = global.x();
    iCy = global.y();
    emit sMoved();
}

void rowSkin::keyPressEvent(QKeyEvent *event)
{
    if (!parWin)
        return;
    // The parent gets a fresh press without text or the repeat flag.
    QKeyEvent forwarded(QEvent::KeyPress, event->key(), event->modifiers(), QString(), false, 1);
    QCoreApplication::sendEvent(parWin, &forwarded);
}
