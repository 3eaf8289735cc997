// The control bar's frame: dragging inside the screen and handing keys on.
#include "Kivra_menuSkin.h"

#include "Kivra_toolTip.h"

#include "SettingsKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

menuSkin::menuSkin(QWidget *parent, int w, int h, int x, int y)
    : QFrame(parent), iX(x), iY(y), iW(w), iH(qBound(barLeastHeight, h, barMostHeight)),
      bLink(false), parWin(parent), iCx(0), iCy(0), iPr(0), iPb(0), iPm(0)
{
    // Never lower than its buttons, nor taller than one row of them needs: whatever size
    // it is given later, the bar shows its buttons whole and covers no more of the screen.
    setMinimumHeight(barLeastHeight);
    setMaximumHeight(barMostHeight);
    const int pw = parent ? parent->width() : 0;
    const int ph = parent ? parent->height() : 0;
    iPr = pw - 1;
    iPb = ph - 1;
    iPm = ph / 2;
    if (x == -1)
        iX = (pw - w) / 2;
    if (y == -1)
        iY = ph - iH - 1;
    // The bar's colours reach every widget on it, so its tips name their own.
    setStyleSheet(
        withToolTipRule(QStringLiteral("background-color:#101010;color:#ffffff;border:none;")));
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(iX, iY, iW, iH);
    setFocusPolicy(Qt::NoFocus);
    show();
    raise();
}

void menuSkin::mousePressEvent(QMouseEvent *e)
{
    const QPoint g = e->globalPosition().toPoint();
    iCx = g.x();
    iCy = g.y();
    raise();
    setFocus();
}

void menuSkin::mouseMoveEvent(QMouseEvent *e)
{
    if (bLink)
        return;
    const QPoint g = e->globalPosition().toPoint();
    int x = iX + (g.x() - iCx);
    if (x <= 0)
        x = 1;
    // This limit comes last and wins: with a parent 1920 wide and a bar 800 wide, x ends at 1119
    // at most.
    if (x > iPr - iW)
        x = iPr - iW;
    int y = iY + (g.y() - iCy);
    if (y <= 0)
        y = 1;
    if (y > iPb - iH)
        y = iPb - iH;
    iX = x;
    iY = y;
    move(iX, iY);
    // The anchor follows the pointer even while an edge holds the bar, so each step adds only the
    // movement since the last event.
    iCx = g.x();
    iCy = g.y();
    emit sMoved();
}

void menuSkin::keyPressEvent(QKeyEvent *e)
{
    if (!parWin)
        return;
    // Only key and modifiers are passed on; text and auto-repeat are dropped.
    QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), QString(), false, 1);
    QCoreApplication::sendEvent(parWin, &copy);
}
