// The log beside the title file: the problems the reader found, the flagged titles and
// the corrections, written on quitting and before another file replaces the one loaded.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "SettingsFile.h"

QStringList winMain::fFileLogLines() const
{
    QList<LoggedFlag> flags;
    if (griText) {
        // Title rows only: the start row and the end row (and rows a partial reading
        // left) carry no flag.
        const int end = qMin(gRowsMaxi, griText->rowCount() - 1);
        for (int r = 0; r < end; ++r) {
            if (fGridMark(r) == u"I")
                flags << LoggedFlag {r, griText->fText(r, 3)};
        }
    }
    // The audience screen's losses and returns during the show follow.
    return titleLogLines(gFileErro, flags, oEditMemo.edits(), gFlogSrtx) + gScreLog;
}

bool winMain::fFileLogx()
{
    const QString path = logPathFor(gFlogFile);
    const QString error = oFlogBook.write(path, fFileLogLines(), gFlogFile);
    if (error.isEmpty())
        return true;
    gFlogFail = path + QStringLiteral(": ") + error;
    return false;
}

bool winMain::fFileLogxRepl()
{
    if (fFileLogx())
        return true;
    // The flags and corrections exist nowhere else: the operator decides.
    messSkin box;
    return box.fMess(this, fraMenu, fL(QStringLiteral("FileLogxMess")).arg(gFlogFail),
                     fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")));
}

void winMain::fFileLogxKeep(const QString &sFile, bool bSrtx)
{
    oFlogBook.keep(logPathFor(gFlogFile));
    gFlogFile = sFile;
    gFlogSrtx = bSrtx;
}
