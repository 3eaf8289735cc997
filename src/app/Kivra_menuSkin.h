#pragma once

#include <QFrame>

class QKeyEvent;
class QMouseEvent;

// The control bar's frame: a dark strip that the operator drags anywhere on the screen
// (never off it) and that hands every key on to the screen window.
class menuSkin : public QFrame
{
    Q_OBJECT

public:
    // x or y of -1: centred horizontally, or at the bottom of the parent.
    menuSkin(QWidget *parent, int w, int h, int x, int y);

    int iX;
    int iY;
    int iW;
    int iH;
    bool bLink; // bound to the grid frame: moves with it, not with the mouse
    QWidget *parWin;
    int iCx;
    int iCy;
    int iPr;
    int iPb;
    int iPm;

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};
