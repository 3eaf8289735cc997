#pragma once

#include <QColor>
#include <QWidget>

class QTimer;
class QPaintEvent;

// Covers its parent and paints it over with one colour of growing opacity, then closes
// and deletes itself: the start-up logo fades into the screen this way.
class FaderWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor fadeColor READ fadeColor WRITE setFadeColor)
    Q_PROPERTY(int fadeDuration READ fadeDuration WRITE setFadeDuration)

public:
    explicit FaderWidget(QWidget *parent);

    QColor fadeColor() const { return startColor; }
    void setFadeColor(const QColor &newColor) { startColor = newColor; }
    int fadeDuration() const { return duration; }
    void setFadeDuration(int milliseconds) { duration = milliseconds; }

    void start();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *timer;
    QColor startColor;
    int currentAlpha;
    int duration;
};
