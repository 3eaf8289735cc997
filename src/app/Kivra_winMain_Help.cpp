// The help window: the user guide in a tall frame at the top left of the screen, opened
// and closed by the help button and F1.
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "DataFolder.h"
#include "HelpPage.h"

#include <QTextEdit>

QString winMain::fHelpFileRead()
{
    const HelpPage::Choice page =
        HelpPage::choose(gLang == 1, otherLanguageFile(QStringLiteral("Kivra_Help.htm")));
    // A missing translation is no news: the built-in page is the page then. One that is
    // there but cannot be shown (a pipe, a folder, too large, unreadable) is named, so the
    // operator knows why the guide is in English.
    const QString why = page.error.isEmpty() ? page.refusal : page.error;
    if (!why.isEmpty()) {
        const QString path =
            page.error.isEmpty() ? otherLanguageFile(QStringLiteral("Kivra_Help.htm")) : page.path;
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWarnMess")) + QLatin1Char('|') + path
                      + QLatin1Char('|') + why,
                  fL(QStringLiteral("butOkOk")), QString());
    }
    return page.html;
}

void winMain::fHelpDial()
{
    if (gAuto && gPlay)
        return;
    if (gHelpDial) {
        fHelpDialShut();
        return;
    }
    gHelpDial = true;

    constexpr int width = 740;
    const int height = objWind.heig - fraMenu->height() - 1;
    const QString title =
        fL(QStringLiteral("diaHelp")) + QStringLiteral("  \u00b7  Kivra ") + gVers;
    diaHelp = new diaHelpSkin(winWind, fraMenu, title, width, height, 1, 1);
    diaHelp->setAttribute(Qt::WA_DeleteOnClose);
    connect(diaHelp, &diaHelpSkin::sClosed, this, &winMain::fHelpDialClos);

    texHelp = new QTextEdit(diaHelp);
    texHelp->setGeometry(5, 31, width - 6, height - 35);
    texHelp->setReadOnly(true);
    texHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    texHelp->setFrameStyle(QFrame::NoFrame);
    texHelp->setContentsMargins(1, 0, 1, 0);
    texHelp->setWordWrapMode(QTextOption::WordWrap);
    texHelp->setStyleSheet(
        QStringLiteral("QTextEdit {border:none;padding:2px;} QScrollBar:vertical "
                       "{width:10px;background-color:#252525;margin:10 0 10 0;border:none;}"));
    // The keys of the show (stepping, hiding the display) must reach the controller while
    // the guide is open, so the view never takes the focus; the wheel still scrolls it.
    texHelp->setFocusPolicy(Qt::NoFocus);

    // The page is read before it is shown, so a message about it comes before the window.
    const QString html = fHelpFileRead();
    // The message box's event loop may have seen a reset close the window.
    if (!diaHelp || !gHelpDial)
        return;
    // The page is made whole before the view lays it out. Its pictures and style sheets
    // come from the built-in resources only.
    auto *page = new HelpDocument(texHelp);
    page->setDocumentMargin(0);
    page->setDefaultFont(gRowsFont);
    page->setPage(html);
    texHelp->setDocument(page);
    // The view hands its own font (the style sheet's) to its document when it is
    // polished; the page's own font is the display font, so that comes after.
    texHelp->ensurePolished();
    page->setDefaultFont(gRowsFont);
    diaHelp->fGridSizeBord();
    diaHelp->show();
    diaHelp->raise();
    diaHelp->setFocus();
}

void winMain::fHelpDialClos()
{
    gHelpDial = false;
    fGridFocus();
}

void winMain::fHelpDialShut()
{
    if (diaHelp) {
        // Closed without its sClosed: the resets and playback decide the focus themselves.
        disconnect(diaHelp, &diaHelpSkin::sClosed, this, &winMain::fHelpDialClos);
        diaHelp->close();
    }
    gHelpDial = false;
}
