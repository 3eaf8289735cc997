// Interface language: reading the language table, looking up every visible text, and
// setting the texts of the long-lived widgets again when the language changes.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_toolTip.h"
#include "Kivra_toolkitTranslation.h"
#include "Kivra_winMain.h"

#include "DataFolder.h"
#include "LanguageTable.h"
#include "ToolkitLanguage.h"

#include <QLabel>
#include <QRadioButton>

bool winMain::fLangFileRead()
{
    const QString path = gLang == 1 ? otherLanguageFile(QStringLiteral("Kivra_Lang.txt"))
                                    : QStringLiteral(":/Help/Kivra_Lang_En.txt");
    LanguageTable table;
    const LanguageTable::Outcome outcome = table.readFile(path);
    if (!outcome.ok) {
        // The table loaded before stays, so this message still speaks the old language.
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + path
                      + QLatin1Char('|') + outcome.error,
                  fL(QStringLiteral("butOkOk")), QString());
        return false;
    }
    gLangName = table.name();
    gLangCode = table.codes();
    gLangText = table.texts();
    // The choosers' own texts follow; where the system has no catalogue for the language
    // they stay in English, which leaves every control usable.
    const QLocale toolkit = gLang == 1 ? localeOfLanguageName(gLangName) : QLocale::c();
    if (!useToolkitTranslation(toolkit))
        qWarning("kivra: no toolkit translation installed for %s",
                 qPrintable(QLocale::languageToString(toolkit.language())));
    return true;
}

QString winMain::fL(const QString &sI) const
{
    return LanguageTable::lookup(gLangCode, gLangText, sI);
}

void winMain::fLAll()
{
    if (diaSett && diaSett->radLangOthe)
        gLang = diaSett->radLangOthe->isChecked() ? 1 : 0;
    if (!fLangFileRead()) {
        // The table in use stays (a failed read leaves it whole), so the texts stay in the
        // language they are in, and the choice says which that is.
        gLang = gLangShow;
        if (diaSett)
            diaSett->fReadOut();
        return;
    }
    gLangShow = gLang;

    // The bar's and the grid frame's icon buttons show their text as the tool tip.
    butToolC *const buttons[] = {butExit,     butFile,     butHelp,     butSett,     butRoll,
                                 butProjUpup, butProjDown, butProjPlay, butProjDece, butProjAcce,
                                 butProjBack, butProjJump, butGridInfo, butGridSave, butGridEdit,
                                 butGridUndo, butGridGoto, butGridFind, butGridClea, butGridLink};
    for (butToolC *b : buttons) {
        if (b)
            b->setText(plainButtonText(fL(b->objectName())));
    }
    for (QLabel *l : {texPuls, texJump}) {
        if (l)
            l->setText(fL(l->objectName()));
    }
    fCueSync(); // the bar's sign of cueing blind
    for (QLabel *l : {labClok, labTime}) {
        if (l)
            l->setToolTip(plainToolTip(fL(l->objectName())));
    }
    if (diaSett) {
        diaSett->fWorkLang();
        diaSett->fReadOut();
    }
    fFeedLang();

    if (diaGrid)
        diaGrid->fWorkLang(gLangCode, gLangText);
    if (griText)
        griText->fWorkLang(gLangCode, gLangText);
    if (gWork && diaGrid)
        fGridTitle();
    fRowsInit();
    if (labScreWarn)
        fScreWarn(); // a lost audience screen is told in the new language
}
