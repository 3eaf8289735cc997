#pragma once

#include <QFrame>

class QLabel;

// The operator's view of the audience image: a small frame beside the control bar showing
// the display's own pictures scaled down, what the audience sees in a word, the next title
// and the show clock. It moves by dragging, like the other frames.
class viewSkin : public QFrame
{
    Q_OBJECT

public:
    explicit viewSkin(QWidget *parent);

    static constexpr int kWidth = 224; // the picture's width; its height follows the display

    QLabel *labPict = nullptr;
    QLabel *labStat = nullptr;
    QLabel *labNext = nullptr;
    QLabel *labClok = nullptr;
    bool bMoved = false; // dragged by the operator: it stays where it was put

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPoint pGrab;
};
