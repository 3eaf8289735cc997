// The screens: which one the audience sees, which one the operator works on, and what
// happens when one comes, goes or moves during a show.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_screens.h"
#include "Kivra_winMain.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTime>

void winMain::fScreLine(const QString &sChoice)
{
    gScreLine = sChoice.trimmed();
    fScreChan();
}

void winMain::fScreAudiSet(const QString &sChoice)
{
    gScreAudi = sChoice.trimmed().isEmpty() ? automaticScreen() : sChoice.trimmed();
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
    return planScreens(currentScreens(), fScreChoice());
}

QRect winMain::fScreAudiRect() const
{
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
    return pSaved + (bDisplay ? fScreAudiRect() : fScreOperRect()).topLeft();
}

QPoint winMain::fScreToFile(const QPoint &pPlace, bool bDisplay) const
{
    return savedOnScreen(bDisplay ? fScreAudiRect() : fScreOperRect(), pPlace);
}

void winMain::fScreAdopt(const ScreenPlan &plan)
{
    gScrePlan = plan;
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

    // The display keeps its place on its screen, wherever that screen now is.
    const QPoint displayOnScreen =
        fraRows ? QPoint(fraRows->iX, fraRows->iY) - fScreAudiRect().topLeft() : QPoint();

    const QString stamp = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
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
    fCalcArea(fScreOperRect());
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
    for (const ScreenInfo &s : screens)
        rects << s.geometry.translated(-plan.desktop.topLeft());
    if (rects.isEmpty())
        rects << QRect(0, 0, objWind.widt, objWind.heig);
    const QRect oper = fScreOperRect();
    const QPoint bar = keepOnScreens(rects, oper, fraMenu->geometry());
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
    labScreWarn->adjustSize();
    // Directly above the bar, or below it when the bar stands in the upper half.
    const int top = fraMenu->y() > fScreOperRect().center().y()
                        ? fraMenu->y() - labScreWarn->height() - 2
                        : fraMenu->y() + fraMenu->height() + 2;
    labScreWarn->move(fraMenu->x(), top);
    labScreWarn->show();
    labScreWarn->raise();
}
