/*
 * Builds a small frame of four labels that can be dragged inside its parent and sends its keys
 * there. A press stores where the frame was grabbed, and each move places the frame from that
 * offset. The labels get their styles here but no text, picture or place.
 */
#include "Kivra_viewSkin.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

viewSkin::viewSkin(QWidget *parent) : QFrame(parent)
{
    // The name limits the border rule to this frame.
    setObjectName(QStringLiteral("fraView"));
    setStyleSheet(QStringLiteral("QFrame#fraView{background-color:#151515;border:1px solid "
                                 "#0055aa;border-radius:3px;}QLabel{border:none;}"));
    labPict = new QLabel(this);
    labPict->setStyleSheet(QStringLiteral("background-color:#000000;"));
    labStat = new QLabel(this);
    labStat->setTextFormat(Qt::PlainText);
    labStat->setStyleSheet(
        QStringLiteral("font:bold 11px;color:#33ff33;background-color:transparent;"));
    labClok = new QLabel(this);
    labClok->setTextFormat(Qt::PlainText);
    labClok->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labClok->setStyleSheet(QStringLiteral("font:11px;color:#ffffff;background-color:transparent;"));
    labNext = new QLabel(this);
    labNext->setTextFormat(Qt::PlainText);
    labNext->setStyleSheet(QStringLiteral("font:11px;color:#777777;background-color:transparent;"));
    setCursor(Qt::SizeAllCursor);
}

void viewSkin::mousePressEvent(QMouseEvent *event)
{
    // Pressed at x 500 with the frame at x 400, the offset is 100; a move to 520 then gives 420.
    pGrab = event->globalPosition().toPoint() - pos();
    raise();
}

void viewSkin::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !parentWidget())
        return;
    QPoint to = event->globalPosition().toPoint() - pGrab;
    const QSize room = parentWidget()->size() - size();
    // A 224 pixel frame in a 1920 pixel parent stays within 0 to 1696; one larger than its parent
    // is held at 0.
    to.setX(qBound(0, to.x(), qMax(0, room.width())));
    to.setY(qBound(0, to.y(), qMax(0, room.height())));
    move(to);
    bMoved = true;
}

void viewSkin::keyPressEvent(QKeyEvent *event)
{
    // The show's keys belong to the show.
    if (!parentWidget())
        return;
    QKeyEvent forwarded(QEvent::KeyPress, event->key(), event->modifiers(), QString(), false, 1);
    QCoreApplication::sendEvent(parentWidget(), &forwarded);
}
