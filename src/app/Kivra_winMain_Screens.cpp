// The screens: which one the audience sees, which one the operator works on, and what
// happens when one comes, goes or moves during a show.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_screens.h"
#include "Kivra_viewSkin.h"
#include "Kivra_winMain.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>

// Keeps in gScrePlan one plan of who uses which screen, and the positions of the display and the
// operator's parts are worked out from its rectangles. A new choice, or a Qt signal that a screen
// came, went or moved, leads to fScreChan. That notes a lost or returned audience screen, adopts
// the new plan, resizes the background and then puts display, bar, grid and settings window in
// place. The warning and the operator's small view come last, because both are placed from the
// bar.
void winMain::fScreLine(const QString &sChoice)
{
    gScreLine = sChoice.trimmed();
    fScreChan();
}

void winMain::fScreAudiSet(const QString &sChoice)
{
    gScreAudi = sChoice.trimmed().isEmpty() ? automaticScreen() : sChoice.trimmed();
    // fScreChoice prefers gScreLine, so a value left here would hide the choice just made.
    gScreLine.clear();
    // A choice made now is no loss: the warning is for a screen that went away.
    gScreLost.clear();
    fScreChan();
}

QString winMain::fScreChoice() const
{
    return gScreLine.isEmpty() ? gScreAudi : gScreLine;
}

ScreenPlan winMain::fScrePlan() const
{
    // Works the plan out afresh and stores nothing; gScrePlan changes only through fScreAdopt.
    return planScreens(currentScreens(), fScreChoice());
}

QRect winMain::fScreAudiRect() const
{
    // Without several screens this is the whole background from 0,0, so the offsets in
    // fScreFromFile add nothing.
    return gScrePlan.severalScreens() ? gScrePlan.audienceRect
                                      : QRect(0, 0, objWind.widt, objWind.heig);
}

QRect winMain::fScreOperRect() const
{
    return gScrePlan.severalScreens() ? gScrePlan.operatorRect
                                      : QRect(0, 0, objWind.widt, objWind.heig);
}

int winMain::fScreBasW() const
{
    return gScrePlan.severalScreens() ? gScrePlan.displayWidthBound() : objWind.widt - 2;
}

QPoint winMain::fScreFromFile(const QPoint &pSaved, bool bDisplay) const
{
    // Files hold places relative to the frame's own screen: a saved 100,50 on a screen starting at
    // 1920,0 becomes 2020,50.
    return pSaved + (bDisplay ? fScreAudiRect() : fScreOperRect()).topLeft();
}

QPoint winMain::fScreToFile(const QPoint &pPlace, bool bDisplay) const
{
    return savedOnScreen(bDisplay ? fScreAudiRect() : fScreOperRect(), pPlace);
}

void winMain::fScreAdopt(const ScreenPlan &plan)
{
    // Stored first, since fScreOperRect below reads it.
    gScrePlan = plan;
    // The identity stays empty unless there are two screens, and fScreChan reports no loss for an
    // empty one.
    gScreAudiIden =
        plan.twoScreens() ? screenIdentity(currentScreens().value(plan.audience)) : QString();
    fCalcArea(fScreOperRect());
}

void winMain::fScreWatch()
{
    const auto watch = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, &winMain::fScreChan);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    // The lambda holds its own copy of watch because it runs long after fScreWatch has returned.
    // Calling fScreWatch twice would double these connections and run fScreChan twice for one
    // change.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen *screen) {
        watch(screen);
        fScreChan();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &winMain::fScreChan);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &winMain::fScreChan);
}

void winMain::fScreChan()
{
    const QList<ScreenInfo> screens = currentScreens();
    const ScreenPlan plan = planScreens(screens, fScreChoice());
    QStringList present;
    for (const ScreenInfo &s : screens)
        present << screenIdentity(s);

    // The display keeps its place on its screen, wherever that screen now is; so do the
    // operator's parts when the operator's screen changes.
    const QPoint displayOnScreen =
        fraRows ? QPoint(fraRows->iX, fraRows->iY) - fScreAudiRect().topLeft() : QPoint();
    // Taken before fScreAdopt replaces the plan, as is the display's offset above; afterwards the
    // old rectangles are gone.
    const QRect operBefore = fScreOperRect();
    const QString operIdenBefore =
        gScrePlan.severalScreens() ? present.value(gScrePlan.operatorAt) : QString();

    const QString stamp = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // Must run before fScreAdopt, which overwrites gScreAudiIden. While one loss is pending no
    // second one is recorded, and only the return of that same screen, or a new choice by
    // fScreAudiSet, ends it.
    if (!gScreAudiIden.isEmpty() && !present.contains(gScreAudiIden) && gScreLost.isEmpty()) {
        gScreLost = gScreAudiIden;
        gScreLog << stamp + u' ' + fL(QStringLiteral("ScreLost")) + u' ' + gScreLost;
    } else if (!gScreLost.isEmpty() && present.contains(gScreLost)) {
        gScreLog << stamp + u' ' + fL(QStringLiteral("ScreBack")) + u' ' + gScreLost;
        gScreLost.clear();
    }
    fScreAdopt(plan);

    // The background covers every screen.
    if (!plan.desktop.isEmpty()) {
        objWind.widt = plan.desktop.width();
        objWind.heig = plan.desktop.height();
        objWind.midW = objWind.widt / 2;
        objWind.midH = objWind.heig / 2;
        setFixedSize(objWind.widt, objWind.heig);
        move(plan.desktop.topLeft());
        if (winWind)
            winWind->setGeometry(0, 0, objWind.widt, objWind.heig);
    }
    // Needed again after fScreAdopt: without several screens the operator's rectangle is the
    // background's size, which has only now been updated.
    fCalcArea(fScreOperRect());
    // Before the parts exist, the plan and the background are still brought up to date, but there
    // is nothing to place.
    if (!fraRows || !fraMenu || !diaGrid)
        return;

    const QRect audience = fScreAudiRect();
    const QPoint place = placeOnScreen(audience, displayOnScreen, QSize(fraRows->iW, fraRows->iH));
    fraRows->iX = place.x();
    fraRows->iY = place.y();
    fRowsFramCent();
    fRowsFramPosi();

    // Nothing of the operator's is left off every screen.
    QList<QRect> rects;
    // Screen geometry counts from the desktop's origin, the parts' places from the background's
    // corner. With a desktop starting at -1920, a screen at 0 lies at 1920 here.
    for (const ScreenInfo &s : screens)
        rects << s.geometry.translated(-plan.desktop.topLeft());
    if (rects.isEmpty())
        rects << QRect(0, 0, objWind.widt, objWind.heig);
    const QRect oper = fScreOperRect();
    const bool operMoved = plan.severalScreens() && !operIdenBefore.isEmpty()
                           && present.value(plan.operatorAt) != operIdenBefore;
    const auto follow = [&](QWidget *part) {
        if (operMoved) {
            // The part keeps its offset: at 2000,40 on a screen that began at 1920,0 it is 80,40,
            // now applied to the new rectangle.
            const QPoint on = placeOnScreen(oper, part->pos() - operBefore.topLeft(), part->size());
            part->move(on);
        }
    };
    follow(fraMenu);
    follow(diaGrid);
    if (diaSett)
        follow(diaSett);
    const QPoint bar = keepOnScreens(rects, oper, fraMenu->geometry());
    // The fields must match the widget's real place, because fConfValues saves from them.
    fraMenu->iX = bar.x();
    fraMenu->iY = bar.y();
    fraMenu->move(bar);
    const QPoint grid = keepOnScreens(rects, oper, diaGrid->geometry());
    diaGrid->iX = grid.x();
    diaGrid->iY = grid.y();
    diaGrid->move(grid);
    if (diaSett)
        diaSett->move(keepOnScreens(rects, oper, diaSett->geometry()));
    fScreWarn();
    fViewShow();
    fRowsStat();
    if (diaSett)
        diaSett->fScreList();
}

void winMain::fScreWarn()
{
    if (gScreLost.isEmpty()) {
        if (labScreWarn)
            labScreWarn->hide();
        return;
    }
    if (!labScreWarn) {
        labScreWarn = new QLabel(winWind);
        labScreWarn->setObjectName(QStringLiteral("ScreLost"));
        labScreWarn->setTextFormat(Qt::PlainText);
        labScreWarn->setStyleSheet(
            QStringLiteral("font:bold 11px ") + gSystFontFami
            + QStringLiteral(";background-color:#151515;color:#ff5050;border:1px solid "
                             "#ff5050;border-radius:3px;padding:2px;"));
    }
    labScreWarn->setText(fL(QStringLiteral("ScreLost")) + u' ' + gScreLost);
    // The height is read just below, so the label must have its final size first. A bar at y 900
    // and a label 20 high put the warning at 878.
    labScreWarn->adjustSize();
    // Directly above the bar, or below it when the bar stands in the upper half.
    const int top = fraMenu->y() > fScreOperRect().center().y()
                        ? fraMenu->y() - labScreWarn->height() - 2
                        : fraMenu->y() + fraMenu->height() + 2;
    labScreWarn->move(fraMenu->x(), top);
    labScreWarn->show();
    labScreWarn->raise();
}

void winMain::fViewCrea()
{
    fraView = new viewSkin(winWind);
    fraView->hide();
    connect(this, &winMain::sShown, this, &winMain::fViewShow);
    tmrView = new QTimer(this);
    tmrView->setInterval(200);
    // Between redraws only the clock text is refreshed; the picture changes when fViewShow runs.
    connect(tmrView, &QTimer::timeout, this, [this] {
        if (fraView && labTime)
            fraView->labClok->setText(gSrtx ? labTime->text() : QString());
    });
}

bool winMain::fViewWanted() const
{
    // fViewShow uses fraRows and fraMenu without further checks, relying on this test.
    return gViewShow && gScrePlan.twoScreens() && gScreLost.isEmpty() && fraRows && fraMenu;
}

void winMain::fViewShow()
{
    if (!fraView)
        return;
    if (!fViewWanted()) {
        fraView->hide();
        tmrView->stop();
        return;
    }
    // The display's lines as the display holds them, each scaled into its place.
    const int W = viewSkin::kWidth;
    // If kWidth were 320 and the display 1280 by 200, s would be 0.25 and H 50. The lower bounds
    // of 1 prevent a division by zero and an empty pixmap.
    const double s = double(W) / qMax(1, fraRows->width());
    const int H = qMax(1, qRound(fraRows->height() * s));
    QPixmap pict(W, H);
    pict.fill(QColor(gWindBack));
    const AudienceState state = fJourAudience();
    // In the other states the picture stays plain background.
    if (state == AudienceState::Live) {
        QPainter p(&pict);
        for (const QLabel *label : {texRow1, texRow2, texRow3, texRow4}) {
            if (!label || label->isHidden())
                continue;
            const QPixmap line = label->pixmap();
            if (line.isNull())
                continue;
            const QRect g = label->geometry();
            p.drawPixmap(QRectF(g.x() * s, g.y() * s, g.width() * s, g.height() * s), line,
                         QRectF(line.rect()));
        }
    }
    fraView->labPict->setPixmap(pict);
    fraView->labPict->setGeometry(4, 4, W, H);

    static const char *const words[] = {"LIVE", "BLANK", "HIDDEN", "LOGO"};
    // The state's number is the index, so the words must keep the order of AudienceState and grow
    // with it.
    fraView->labStat->setText(QLatin1String(words[int(state)]));
    fraView->labStat->setGeometry(4, H + 6, 80, 16);
    fraView->labClok->setText(gSrtx && labTime ? labTime->text() : QString());
    fraView->labClok->setGeometry(W - 96, H + 6, 100, 16);

    // The next title, as plain text on one line.
    QString next;
    if (griText) {
        // After the title up, or after the grid's current row while nothing is up.
        const int r = (state == AudienceState::Live && gRowsDisp >= 0 ? gRowsDisp
                                                                       : griText->currentRow())
                      + 1;
        QStringList lines;
        for (int c = 3; c <= 6 && r > 0 && r < griText->rowCount(); ++c) {
            const QString t = griText->fText(r, c);
            if (!t.isEmpty())
                lines << t;
        }
        next = lines.join(QStringLiteral(" / "));
    }
    fraView->labNext->setText(fraView->labNext->fontMetrics().elidedText(next, Qt::ElideRight, W));
    fraView->labNext->setGeometry(4, H + 24, W, 16);
    fraView->resize(W + 8, H + 44);

    // Once bMoved is set, a redraw leaves the view where it is.
    if (!fraView->bMoved) {
        // Beside the control bar on the operator's screen: right of it where there is room.
        const QRect oper = fScreOperRect();
        const QRect bar = fraMenu->geometry();
        // right() is the last pixel inside: a bar at x 100, 400 wide, ends at 499 and the view
        // starts at 505. If that passes the screen's edge, it goes to the left instead.
        int x = bar.right() + 6;
        if (x + fraView->width() > oper.right())
            x = bar.left() - 6 - fraView->width();
        const QPoint at = placeOnScreen(
            oper, QPoint(x, bar.bottom() - fraView->height()) - oper.topLeft(), fraView->size());
        fraView->move(at);
    }
    if (fraView->isHidden()) {
        fraView->show();
        fraView->raise();
    }
    // Starting a running timer would begin its interval again, so frequent redraws could hold back
    // the clock.
    if (gSrtx && !tmrView->isActive())
        tmrView->start();
}

void winMain::fViewTogg()
{
    // This is only the operator's wish, which fConfValues saves; fViewWanted may still keep the
    // view hidden.
    gViewShow = !gViewShow;
    fViewShow();
}
