#pragma once

#include <QDoubleSpinBox>
#include <QPixmap>
#include <QSpinBox>
#include <QString>
#include <QToolButton>

class QKeyEvent;

// Sends a fresh copy of a key press (same key and modifiers, no text, not auto-repeated)
// to `target`, so that keys a widget does not use reach the show's keyboard commands.
// Does nothing when `target` is null.
void forwardKeyPress(QWidget *target, const QKeyEvent *e);

// Hands the show's keys (isShowKey) pressed anywhere inside `root` (its children, and
// children added later) to `target` before the focused control can use them: a box, a
// list or a colour cell of a window never eats a step of the show.
void forwardShowKeys(QWidget *root, QWidget *target);

// ------------------------------------------------------------------ butToolC
// Icon button sized by a one-letter code at the front of its text ("L", "M", "S", "R");
// the rest of the text is its tool tip.
class butToolC : public QToolButton
{
    Q_OBJECT

public:
    butToolC(QWidget *pPare, QPixmap pIcon, QString pText, bool pAuto);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// ------------------------------------------------------------------ butToolX
// Small 17 x 17 icon button with auto-repeat; icon and tool tip text are set by the user.
class butToolX : public QToolButton
{
    Q_OBJECT

public:
    explicit butToolX(QWidget *wParent);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// ------------------------------------------------------------------- butSpin
// Integer field that takes only the keys needed to type a number; every other key goes
// to parWin, so the show's keys keep working while the field has the focus.
class butSpin : public QSpinBox
{
    Q_OBJECT

public:
    butSpin(QWidget *wParent, int iX, int iY, int iMin, int iMax, int iStep, int iValu);

    QWidget *parWin;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

// ------------------------------------------------------------------- butDspi
// Decimal field with the same key rules as butSpin (a typed decimal point is handed on).
class butDspi : public QDoubleSpinBox
{
    Q_OBJECT

public:
    butDspi(QWidget *wParent, int iX, int iY, double dMin, double dMax, double dStep, double dValu,
            int iDeci);

    QWidget *parWin;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};
