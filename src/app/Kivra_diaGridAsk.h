#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The grid's small green question dialogs (correct a cell, go to a title, find a text):
// a text field, a note or a second button under it, and Confirm and Cancel. A separate
// frameless modal window over the grid frame's title, ending left of its buttons.
class diaGridAsk : public QDialog
{
    Q_OBJECT

public:
    // fieldRule is the text field's style rule; note, when not empty, stands under the
    // field (plain text).
    diaGridAsk(QWidget *frame, int fieldWidth, int width, const QString &fontFamily,
               const QString &fieldRule, const QString &confirmText, const QString &cancelText,
               const QString &note = QString());

    // Marks the field as refused (a red border) until its text changes: the dialog stays
    // open and the operator sees why nothing happened. A reason, when given, stands under
    // the field and the buttons (plain text, wrapped; the dialog grows to hold it) as long
    // as the border does.
    void fRefuse(const QString &reason = QString());

    QLineEdit *ediText;
    QPushButton *butSave;
    QPushButton *butCanc;
    QLabel *labNote = nullptr;
    QLabel *labWhy; // the reason of the last refusal, hidden while there is none

private:
    void fRefuseEnd();

    int iHeight; // the height without a reason
    bool bMoved = false; // moved up so that the reason stays on the screen
    int iTop = 0; // the top it had before
};
