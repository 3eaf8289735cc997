#include "Kivra_diaButt.h"

#include "Kivra_toolTip.h"

#include "KeyCommands.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QToolTip>

void forwardKeyPress(QWidget *target, const QKeyEvent *e)
{
    if (!target)
        return;
    QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), QString(), false, 1);
    QCoreApplication::sendEvent(target, &copy);
}

namespace {

// Watches every widget under one root: a show key goes to the target instead of the
// focused control; new children are watched as they arrive (the toolkit's dialogs build
// parts of themselves late: completers, pop-ups, views).
class ShowKeyForwarder : public QObject
{
public:
    ShowKeyForwarder(QWidget *root, QWidget *target) : QObject(root), m_target(target)
    {
        watch(root);
    }

    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        const auto children = w->findChildren<QWidget *>();
        for (QWidget *c : children)
            c->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(e)->child();
            if (child && child->isWidgetType())
                watch(static_cast<QWidget *>(child));
            return false;
        }
        if (e->type() == QEvent::ShortcutOverride) {
            // A field must not claim a show key as its own shortcut either.
            auto *k = static_cast<QKeyEvent *>(e);
            if (isShowKey(k->key(), k->modifiers())) {
                e->accept();
                return true;
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress || !m_target)
            return QObject::eventFilter(watched, e);
        auto *k = static_cast<QKeyEvent *>(e);
        if (!isShowKey(k->key(), k->modifiers()))
            return false;
        k->accept();
        forwardKeyPress(m_target, k);
        return true;
    }

private:
    QPointer<QWidget> m_target;
};

// A button's own sheet reaches the tip shown for it; the tip keeps the program's look.
// Built when a button is made: the tip rule needs the application's font.
QString borderlessSheet()
{
    return withToolTipRule(QStringLiteral("border:none;"));
}

// The tool tip is the button's own text, so a language switch that sets the text also
// changes the tip; it shows as written, never as markup.
bool showTextAsToolTip(QToolButton *button, QEvent *e)
{
    if (e->type() != QEvent::ToolTip)
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(),
                       plainToolTip(shownButtonText(button->text())), button);
    return true;
}

// Keys of a focused tool button. Returns true when the key is consumed here; false means
// the button's ordinary key handling should run.
bool toolButtonKey(QToolButton *button, QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return true;
    case Qt::Key_Space: {
        // Space is the show's "next" key: it must not press the button by accident.
        int arrow = 0;
        if (e->modifiers() == Qt::NoModifier)
            arrow = Qt::Key_Down;
        else if (e->modifiers() == Qt::KeypadModifier)
            arrow = Qt::Key_Up;
        if (!arrow)
            return false;
        QKeyEvent step(QEvent::KeyPress, arrow, Qt::NoModifier, QString(), false, 1);
        QCoreApplication::sendEvent(button, &step);
        e->accept();
        return true;
    }
    default:
        return false;
    }
}

// Digits, minus, Backspace and Delete of the main keyboard edit the number; everything else,
// the keypad and the arrows included, is handed on to the show.
bool isNumberEditingKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (isShowKey(key, modifiers))
        return false;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return true;
    switch (key) {
    case Qt::Key_Minus:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        return false;
    }
}

void setAutoRepeatTimes(QToolButton *button)
{
    button->setAutoRepeatInterval(50);
    button->setAutoRepeatDelay(200);
}

QString spinSheet()
{
    return withToolTipRule(
        QStringLiteral("background-color:#ffffff;color:#000000;border:1px solid #777777;"));
}

} // namespace

void forwardShowKeys(QWidget *root, QWidget *target)
{
    if (root)
        new ShowKeyForwarder(root, target);
}

// ------------------------------------------------------------------ butToolC

butToolC::butToolC(QWidget *pPare, QPixmap pIcon, QString pText, bool pAuto) : QToolButton(pPare)
{
    const QChar code = pText.isEmpty() ? QChar() : pText.at(0);
    int width = 28; // an unknown code gets the common small size
    int height = 28;
    if (code == QLatin1Char('L')) {
        width = height = 35;
    } else if (code == QLatin1Char('M')) {
        width = height = 28;
    } else if (code == QLatin1Char('S')) {
        width = height = 17;
    } else if (code == QLatin1Char('R')) {
        width = 65;
        height = 35;
    }
    setIcon(QIcon(pIcon));
    setText(plainButtonText(pText.mid(1)));
    setStyleSheet(borderlessSheet());
    setContentsMargins(0, 0, 0, 0);
    setFixedSize(width, height);
    setIconSize(QSize(width - 3, height - 3));
    setAutoRepeat(pAuto);
    if (pAuto)
        setAutoRepeatTimes(this);
}

bool butToolC::event(QEvent *e)
{
    if (showTextAsToolTip(this, e))
        return true;
    return QToolButton::event(e);
}

void butToolC::keyPressEvent(QKeyEvent *e)
{
    if (!toolButtonKey(this, e))
        QToolButton::keyPressEvent(e);
}

// ------------------------------------------------------------------ butToolX

butToolX::butToolX(QWidget *wParent) : QToolButton(wParent)
{
    setFixedSize(17, 17);
    setStyleSheet(borderlessSheet());
    setContentsMargins(0, 0, 0, 0);
    setIconSize(QSize(16, 16));
    setAutoRepeat(true);
    setAutoRepeatTimes(this);
}

bool butToolX::event(QEvent *e)
{
    if (showTextAsToolTip(this, e))
        return true;
    return QToolButton::event(e);
}

void butToolX::keyPressEvent(QKeyEvent *e)
{
    if (!toolButtonKey(this, e))
        QToolButton::keyPressEvent(e);
}

// ------------------------------------------------------------------- butSpin

butSpin::butSpin(QWidget *wParent, int iX, int iY, int iMin, int iMax, int iStep, int iValu)
    : QSpinBox(wParent), parWin(wParent)
{
    setStyleSheet(spinSheet());
    move(iX, iY);
    setRange(iMin, iMax);
    setSingleStep(iStep);
    setValue(iValu);
}

void butSpin::keyPressEvent(QKeyEvent *e)
{
    if (isNumberEditingKey(e->key(), e->modifiers())) {
        QSpinBox::keyPressEvent(e);
        return;
    }
    e->accept();
    forwardKeyPress(parWin, e);
}

// ------------------------------------------------------------------- butDspi

butDspi::butDspi(QWidget *wParent, int iX, int iY, double dMin, double dMax, double dStep,
                 double dValu, int iDeci)
    : QDoubleSpinBox(wParent), parWin(wParent)
{
    setStyleSheet(spinSheet());
    move(iX, iY);
    // Decimals first, so that range and value are rounded to them.
    setDecimals(iDeci);
    setRange(dMin, dMax);
    setSingleStep(dStep);
    setValue(dValu);
}

void butDspi::keyPressEvent(QKeyEvent *e)
{
    if (isNumberEditingKey(e->key(), e->modifiers())) {
        QDoubleSpinBox::keyPressEvent(e);
        return;
    }
    e->accept();
    forwardKeyPress(parWin, e);
}
