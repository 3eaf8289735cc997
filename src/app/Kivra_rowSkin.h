#pragma once

#include <QFrame>

class QKeyEvent;
class QMouseEvent;

// The display frame: a borderless rectangle on the screen background holding the title
// lines. It is dragged with any mouse button and passes every key on to the background.
class rowSkin : public QFrame
{
    Q_OBJECT

public:
    rowSkin(QWidget *parent, int w, int h);

    int iX = 1;
    int iY = 1;
    int iW = 0;
    int iH = 0;
    QWidget *parWin = nullptr;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0; // desktop width - 1
    int iPb = 0; // desktop height - 1
    int iPm = 0; // half the desktop height

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
