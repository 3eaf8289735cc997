#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// Which screen the audience sees and which the operator works on, and where the program's
// parts go on them. Screens in (what each says of itself and its place on the desktop),
// rectangles out, in the coordinates of the background window, whose (0, 0) is the top left
// of the box around every screen.

struct ScreenInfo
{
    QString name;
    QString manufacturer;
    QString model;
    QString serialNumber;
    QRect geometry; // on the desktop, as the toolkit gives it (the origin may be negative)
    bool primary = false;
};

// The text a screen is known by: its name, then whichever of manufacturer, model and serial
// number it gives, separated by blanks.
QString screenIdentity(const ScreenInfo &screen);

// The audience screen's setting when the program picks it.
QString automaticScreen();

struct ScreenPlan
{
    QRect desktop; // the box around every screen, on the desktop; the background covers it
    int audience = -1; // index of the audience screen in the list; -1 with no screen at all
    int operatorAt = -1; // index of the operator's screen
    // A chosen screen that is not there: the display stands on the operator's screen.
    bool audienceMissing = false;
    QRect audienceRect; // in background coordinates
    QRect operatorRect;
    // The display's width bound: the audience screen's width less a pixel on each side.
    int displayWidthBound() const { return qMax(0, audienceRect.width() - 2); }
    bool twoScreens() const { return audience != operatorAt; }
    int screenCount = 0;
    // With more than one screen each part stands on its own screen; with one, the parts
    // are placed on the whole background as they always were.
    bool severalScreens() const { return screenCount > 1; }
};

// "automatic" (or empty) takes the largest screen that is not the primary, else the only
// one; any other text takes the screen whose identity equals it, else the first whose
// identity contains it (case ignored). The operator works on the primary screen, or on the
// first other one when the primary is the audience's.
ScreenPlan planScreens(const QList<ScreenInfo> &screens, const QString &audienceChoice);

// The screen the rectangle mostly stands on, as an index into `screens` (background
// coordinates); -1 when it touches none.
int screenUnder(const QList<QRect> &screens, const QRect &r);

// A window of `size` at a position saved relative to its screen's top left: placed on that
// screen and kept inside it, at least a pixel from each edge where it fits. -1 for a
// coordinate centres the window on the screen that way.
QPoint placeOnScreen(const QRect &screen, const QPoint &saved, const QSize &size);

// The position to save for a window standing at `pos`: relative to its screen's top left.
QPoint savedOnScreen(const QRect &screen, const QPoint &pos);

// A rectangle left off every screen (or half off one) is moved inside `fallback`; one that
// stands wholly on a screen stays.
QPoint keepOnScreens(const QList<QRect> &screens, const QRect &fallback, const QRect &r);
