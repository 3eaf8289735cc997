// Interface language: reading the language table and looking up every visible text.
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "DataFolder.h"
#include "LanguageTable.h"

void winMain::fLangFileRead()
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
        return;
    }
    gLangName = table.name();
    gLangCode = table.codes();
    gLangText = table.texts();
}

QString winMain::fL(const QString &sI) const
{
    return LanguageTable::lookup(gLangCode, gLangText, sI);
}
