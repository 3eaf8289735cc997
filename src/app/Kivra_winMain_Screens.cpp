// The screens: which one the audience sees, which one the operator works on, and what
// happens when one comes, goes or moves during a show.
#include "Kivra_screens.h"
#include "Kivra_winMain.h"

void winMain::fScreLine(const QString &sChoice)
{
    gScreLine = sChoice.trimmed();
}

QString winMain::fScreChoice() const
{
    return gScreLine.isEmpty() ? gScreAudi : gScreLine;
}

ScreenPlan winMain::fScrePlan() const
{
    return planScreens(currentScreens(), fScreChoice());
}
