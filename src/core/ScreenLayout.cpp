/*
 * Chooses the audience's and the operator's screens from a list and converts window positions
 * between saved, screen-relative ones and background coordinates. The indexes planScreens()
 * returns hold for the list it was given. The placing functions work on rectangles alone:
 * keepOnScreens() finds a window's screen with screenUnder() and hands a strayed window to
 * placeOnScreen(), which keeps the edge rule.
 */
#include "ScreenLayout.h"

#include <QStringList>

namespace {

// A window keeps this much of its screen free on each side, as the display frame does.
constexpr int kEdge = 1;

// Multiplied in 64 bits, so that large rectangles do not overflow an int; an empty one, such as
// the intersection of two rectangles that lie apart, counts 0.
qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

// Two passes, so that an exact identity late in the list wins over an earlier one that merely
// contains the text.
int matchChoice(const QList<ScreenInfo> &screens, const QString &choice)
{
    for (int n = 0; n < screens.size(); ++n) {
        if (screenIdentity(screens[n]) == choice)
            return n;
    }
    for (int n = 0; n < screens.size(); ++n) {
        if (screenIdentity(screens[n]).contains(choice, Qt::CaseInsensitive))
            return n;
    }
    return -1;
}

// When no screen is marked primary the first one stands in for it, so -1 means an empty list.
int primaryIndex(const QList<ScreenInfo> &screens)
{
    for (int n = 0; n < screens.size(); ++n) {
        if (screens[n].primary)
            return n;
    }
    return screens.isEmpty() ? -1 : 0;
}

// The largest screen other than `except`; the first of equals, so the choice is stable.
int largestOther(const QList<ScreenInfo> &screens, int except)
{
    int best = -1;
    for (int n = 0; n < screens.size(); ++n) {
        if (n != except && (best < 0 || area(screens[n].geometry) > area(screens[best].geometry)))
            best = n;
    }
    return best;
}

// One coordinate of a window. With left 0, width 1920, size 400 and saved 1700 the end would be
// 2100, past 1919, so p becomes 1519. The near edge is checked last: a window too large for the
// screen starts at left + 1 and runs over the far side.
int place(int saved, int size, int left, int width)
{
    if (saved == -1)
        return left + (width - size) / 2;
    int p = left + saved;
    if (p + size > left + width - kEdge)
        p = left + width - size - kEdge;
    if (p < left + kEdge)
        p = left + kEdge;
    return p;
}

} // namespace

QString screenIdentity(const ScreenInfo &screen)
{
    QStringList parts;
    for (const QString &part :
         {screen.name, screen.manufacturer, screen.model, screen.serialNumber}) {
        const QString t = part.simplified();
        if (!t.isEmpty())
            parts << t;
    }
    return parts.join(QLatin1Char(' '));
}

QString automaticScreen()
{
    return QStringLiteral("automatic");
}

ScreenPlan planScreens(const QList<ScreenInfo> &screens, const QString &audienceChoice)
{
    ScreenPlan plan;
    plan.screenCount = int(screens.size());
    for (const ScreenInfo &s : screens)
        plan.desktop = plan.desktop.united(s.geometry);
    if (screens.isEmpty())
        return plan;

    const int primary = primaryIndex(screens);
    const QString choice = audienceChoice.trimmed();
    if (choice.isEmpty() || choice == automaticScreen()) {
        plan.audience = largestOther(screens, primary);
        if (plan.audience < 0)
            plan.audience = primary;
    } else {
        plan.audience = matchChoice(screens, choice);
        plan.audienceMissing = plan.audience < 0;
    }
    plan.operatorAt = primary;
    // The two roles share a screen only when there is no second one or the chosen one is missing.
    if (plan.audience == primary && screens.size() > 1)
        plan.operatorAt = primary == 0 ? 1 : 0;
    if (plan.audience < 0)
        plan.audience = plan.operatorAt;

    // With a second screen at x = -1920 the box starts there, and a primary at 0 moves to 1920.
    const QPoint origin = plan.desktop.topLeft();
    plan.audienceRect = screens[plan.audience].geometry.translated(-origin);
    plan.operatorRect = screens[plan.operatorAt].geometry.translated(-origin);
    return plan;
}

// Of equal areas the earlier screen wins.
int screenUnder(const QList<QRect> &screens, const QRect &r)
{
    int best = -1;
    qint64 bestArea = 0;
    for (int n = 0; n < screens.size(); ++n) {
        const qint64 a = area(screens[n].intersected(r));
        if (a > bestArea) {
            best = n;
            bestArea = a;
        }
    }
    return best;
}

QPoint placeOnScreen(const QRect &screen, const QPoint &saved, const QSize &size)
{
    return QPoint(place(saved.x(), size.width(), screen.left(), screen.width()),
                  place(saved.y(), size.height(), screen.top(), screen.height()));
}

QPoint savedOnScreen(const QRect &screen, const QPoint &pos)
{
    return pos - screen.topLeft();
}

QPoint keepOnScreens(const QList<QRect> &screens, const QRect &fallback, const QRect &r)
{
    const int under = screenUnder(screens, r);
    if (under >= 0 && screens[under].contains(r))
        return r.topLeft();
    // Half on a screen: pulled onto that one; off every screen: onto the fallback.
    const QRect target = under >= 0 && area(screens[under].intersected(r)) * 2 >= area(r)
                             ? screens[under]
                             : fallback;
    return placeOnScreen(target, r.topLeft() - target.topLeft(), r.size());
}
