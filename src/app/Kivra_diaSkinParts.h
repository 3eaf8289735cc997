#pragma once

// What the skinned frames (Kivra_diaSkin.cpp) and the choosers (Kivra_diaChoosers.cpp)
// build themselves from.

#include <QString>

class QLabel;
class QMouseEvent;
class QToolButton;
class QWidget;

namespace skinParts {

QString appFamily();
// Screen width - 1, screen height - 1 and half the height: the bounds of a drag.
void recordBounds(int &iPr, int &iPb, int &iPm);
// Fixed size, no margins, arrow cursor, placed; shared by every skinned frame.
void fixGeometry(QWidget *w, int left, int top, int width, int height);
// The title band at the top of a frame, as plain text.
QLabel *makeTitle(QWidget *frame, const QString &text, int width, const QString &style);
// The close button at the frame's top right; the caller connects it.
QToolButton *makeCloseButton(QWidget *frame, int width);
// Records the press for a drag, raises the frame and gives it the focus.
void pressToDrag(QWidget *w, QMouseEvent *e, int &iCx, int &iCy);
// A drag step, handled on every second move event of the class (`counter`).
void dragEverySecondMove(QWidget *w, QMouseEvent *e, int &counter, int &iCx, int &iCy, int iPr,
                         int iPb);

} // namespace skinParts
