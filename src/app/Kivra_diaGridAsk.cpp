/*
 * Builds a small modal window around one text field and lets its owner turn an entry down without
 * closing it. The constructor places the widgets; fRefuse then reddens the field and, given a
 * reason, enlarges the window and shifts it up if it would leave the screen. The next edit by the
 * user runs fRefuseEnd, which undoes this from iHeight, iTop and bMoved.
 */
#include "Kivra_diaGridAsk.h"

#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {

QIcon icon(const char *name)
{
    return QIcon(QPixmap(QStringLiteral(":/Imag/") + QLatin1String(name)));
}

} // namespace

diaGridAsk::diaGridAsk(QWidget *frame, int fieldWidth, int width, const QString &fontFamily,
                       const QString &fieldRule, const QString &confirmText,
                       const QString &cancelText, const QString &note)
    : QDialog(frame, Qt::Window | Qt::FramelessWindowHint)
{
    const int height = iHeight = 65;
    setModal(true);
    setCursor(Qt::ArrowCursor);
    setFixedSize(width, height);
    const QPoint origin = frame ? frame->mapToGlobal(QPoint(0, 0)) : QPoint();
    const int frameWidth = frame ? frame->width() : width;
    // The right edge ends 79 pixels short of the frame's: a frame at x 100, 800 wide, puts a 300
    // wide dialog at 521.
    move(origin.x() + frameWidth - width - 79, origin.y() + 2);

    const QString F = fontFamily;
    // fieldRule is pasted in between complete rules, so it must be a complete rule itself, braces
    // included.
    setStyleSheet(QStringLiteral("QDialog {font:normal 11px ") + F
                  + QStringLiteral(";background-color:#33ff33;color:#000000;border:none;}")
                  + fieldRule
                  + QStringLiteral("QLabel {background-color:#33ff33;color:#202020;border:none;"
                                   "text-align:left;}"
                                   "QPushButton {font:normal 11px ")
                  + F
                  + QStringLiteral(";min-height:20px;max-height:20px;min-width:70px;"
                                   "max-width:90px;background-color:#202020;color:#ffffff;"
                                   "border:1px solid #555555;border-radius:3px;text-align:left;"
                                   "padding-left:2px;}"
                                   "QPushButton:hover {border-color:#cccccc;}"));

    ediText = new QLineEdit(this);
    ediText->setGeometry(10, 10, fieldWidth, 20);
    ediText->setFocus();
    // textEdited comes from user edits only; a setText by the program leaves the refusal standing.
    connect(ediText, &QLineEdit::textEdited, this, &diaGridAsk::fRefuseEnd);

    butSave = new QPushButton(icon("Kivra_okok.png"), confirmText, this);
    butSave->setIconSize(QSize(16, 16));
    butSave->setGeometry(fieldWidth + 15, 10, 70, 20);
    // With autoDefault off on both buttons, Enter in the field does not click one of them.
    butSave->setAutoDefault(false);
    butCanc = new QPushButton(icon("Kivra_canc.png"), cancelText, this);
    butCanc->setIconSize(QSize(16, 16));
    butCanc->setGeometry(fieldWidth + 15, 35, 70, 20);
    butCanc->setAutoDefault(false);

    if (!note.isEmpty()) {
        labNote = new QLabel(this);
        labNote->setTextFormat(Qt::PlainText);
        labNote->setText(note);
        labNote->move(10, 35);
        labNote->adjustSize();
    }

    labWhy = new QLabel(this);
    labWhy->setObjectName(QStringLiteral("labWhy"));
    labWhy->setTextFormat(Qt::PlainText); // a reason may quote the tags typed
    labWhy->setWordWrap(true);
    labWhy->hide();
}

void diaGridAsk::fRefuse(const QString &reason)
{
    ediText->setStyleSheet(QStringLiteral("border:2px solid #ff0000;"));
    ediText->setFocus();
    if (reason.isEmpty())
        return;
    // Under the buttons, across the whole dialog: a time code column is too narrow to hold
    // a sentence beside them.
    const int top = 60;
    const int width = this->width() - 20;
    labWhy->setText(reason);
    // Applies the style sheet's font first, as the height measured next depends on it.
    labWhy->ensurePolished();
    const int height = labWhy->heightForWidth(width);
    labWhy->setGeometry(10, top, width, height);
    labWhy->show();
    // A reason 30 pixels high gives 60 + 30 + 8 = 98.
    setFixedSize(this->width(), top + height + 8);
    // Grown downwards, it stays on its screen.
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        if (geometry().bottom() > room.bottom()) {
            // A second refusal while moved up must not overwrite the original top.
            if (!bMoved)
                iTop = y();
            bMoved = true;
            // qMax keeps the top edge visible when the dialog is taller than the screen.
            move(x(), qMax(room.top(), room.bottom() + 1 - this->height()));
        }
    }
}

void diaGridAsk::fRefuseEnd()
{
    // Dropping the field's own sheet lets fieldRule apply again.
    ediText->setStyleSheet(QString());
    if (labWhy->isHidden())
        return;
    labWhy->hide();
    labWhy->clear();
    setFixedSize(width(), iHeight);
    if (bMoved) // it went up to hold the reason
        move(x(), iTop);
    bMoved = false;
}
