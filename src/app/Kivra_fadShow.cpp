// The logo fader: one paint per 50 ms tick, each a little more opaque than the last.
#include "Kivra_fadShow.h"

#include <QPainter>
#include <QPalette>
#include <QTimer>

FaderWidget::FaderWidget(QWidget *parent)
    : QWidget(parent), timer(new QTimer(this)),
      startColor(parent ? parent->palette().window().color() : QColor(Qt::white)), currentAlpha(0),
      duration(2000)
{
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        resize(parent->size());
}

void FaderWidget::start()
{
    currentAlpha = 0;
    timer->start();
    show();
}

void FaderWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor semiTransparentColor = startColor;
    semiTransparentColor.setAlpha(currentAlpha);
    painter.fillRect(rect(), semiTransparentColor);

    // A zero duration would divide by zero; treat it as the fastest fade.
    currentAlpha += duration > 0 ? timer->interval() * 255 / duration : 255;
    if (currentAlpha > 254) {
        timer->stop();
        hide();
        close();
    }
}
