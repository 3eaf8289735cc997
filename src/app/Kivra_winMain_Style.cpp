// The look of the display line by line: font, colours, outline, alignment, height, spacing
// and rotation for all lines (line 0 and lines 1..4) or for one line, the second-line
// options, and the read-out that keeps the settings window's boxes in step with the lines.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

template<typename Set>
void winMain::fShedEach(Set set)
{
    if (gShed == 0) {
        for (int n = 0; n <= 4; ++n)
            set(fRowsLine(n));
    } else {
        set(fRowsLine(qBound(1, gShed, 4)));
    }
}

// ------------------------------------------------------------------------ outline colour

void winMain::fRowsOutl()
{
    gShed = 0;
    fRowsOutlDial();
}
void winMain::fRowsOut1()
{
    gShed = 1;
    fRowsOutlDial();
}
void winMain::fRowsOut2()
{
    gShed = 2;
    fRowsOutlDial();
}
void winMain::fRowsOut3()
{
    gShed = 3;
    fRowsOutlDial();
}
void winMain::fRowsOut4()
{
    gShed = 4;
    fRowsOutlDial();
}

namespace {

// A second press of a chooser's button closes the chooser the first one opened. The frame
// reports sClosed, whose slot lets it go.
bool closeOpenChooser(bool &flag, QFrame *chooser)
{
    if (!flag)
        return false;
    flag = false;
    if (auto *c = qobject_cast<diaColoSkin *>(chooser))
        c->fGridClos();
    else if (auto *f = qobject_cast<diaFontSkin *>(chooser))
        f->fGridClos();
    return true;
}

// The line a chooser was opened for: another command may address another line while the
// chooser stays open, and the choice must still go to the line it was opened for.
const char *const kLine = "line";

int chooserLine(QObject *chooser, int fallback)
{
    return chooser ? chooser->property(kLine).toInt() : fallback;
}

// A chooser only hides itself when it closes; it is deleted here, so that a long show does
// not collect one hidden chooser per opening.
template<typename Chooser>
void letGo(QPointer<Chooser> &chooser)
{
    if (chooser)
        chooser->deleteLater();
    chooser = nullptr;
}

} // namespace

void winMain::fRowsOutlDial()
{
    if (closeOpenChooser(gOutlDial, diaColoOutl))
        return;
    gOutlDial = true;
    letGo(diaColoOutl);
    const QColor start = fRowsLine(gShed).colO;
    diaColoOutl = new diaColoSkin(winWind, fraMenu, fL(QStringLiteral("diaColoOutl")),
                                  start.name(QColor::HexRgb));
    diaColoOutl->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")),
                           fL(QStringLiteral("butChooAddc")));
    diaColoOutl->setProperty(kLine, gShed);
    fWindKeepClear(diaColoOutl);
    connect(diaColoOutl, &diaColoSkin::sClosed, this, &winMain::fOutlDialClos);
    connect(diaColoOutl, &diaColoSkin::sColorGet, this, &winMain::fRowsOutlGet);
}

void winMain::fOutlDialClos()
{
    gOutlDial = false;
    letGo(diaColoOutl);
}

void winMain::fRowsOutlGet(QColor c)
{
    gShed = chooserLine(diaColoOutl, gShed);
    fOutlDialClos();
    if (!c.isValid())
        return;
    fShedEach([&c](objRows &r) { r.colO = c; });
    fRowsTextForm();
}

// ------------------------------------------------------------------------ text colour

void winMain::fRowsColo()
{
    gShed = 0;
    fRowsColoDial();
}
void winMain::fRowsCol1()
{
    gShed = 1;
    fRowsColoDial();
}
void winMain::fRowsCol2()
{
    gShed = 2;
    fRowsColoDial();
}
void winMain::fRowsCol3()
{
    gShed = 3;
    fRowsColoDial();
}
void winMain::fRowsCol4()
{
    gShed = 4;
    fRowsColoDial();
}

void winMain::fRowsColoDial()
{
    if (closeOpenChooser(gColoDial, diaColoText))
        return;
    gColoDial = true;
    letGo(diaColoText);
    // All lines start from the colour chosen last, for whichever line it was chosen.
    const QString start = gShed == 0 ? gRowsColo : fRowsLine(gShed).colF.name(QColor::HexRgb);
    diaColoText = new diaColoSkin(winWind, fraMenu, fL(QStringLiteral("diaTextColo")), start);
    diaColoText->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")),
                           fL(QStringLiteral("butChooAddc")));
    diaColoText->setProperty(kLine, gShed);
    fWindKeepClear(diaColoText);
    connect(diaColoText, &diaColoSkin::sClosed, this, &winMain::fColoDialClos);
    connect(diaColoText, &diaColoSkin::sColorGet, this, &winMain::fRowsColoGet);
}

void winMain::fColoDialClos()
{
    gColoDial = false;
    letGo(diaColoText);
}

void winMain::fRowsColoGet(QColor c)
{
    gShed = chooserLine(diaColoText, gShed);
    fColoDialClos();
    if (!c.isValid())
        return;
    fShedEach([&c](objRows &r) { r.colF = c; });
    gRowsColo = c.name(QColor::HexRgb);
    fRowsTextForm();
}

// ------------------------------------------------------------------------ background colour

void winMain::fRowsBack()
{
    gShed = 0;
    fRowsBackDial();
}
void winMain::fRowsBac1()
{
    gShed = 1;
    fRowsBackDial();
}
void winMain::fRowsBac2()
{
    gShed = 2;
    fRowsBackDial();
}
void winMain::fRowsBac3()
{
    gShed = 3;
    fRowsBackDial();
}
void winMain::fRowsBac4()
{
    gShed = 4;
    fRowsBackDial();
}

void winMain::fRowsBackDial()
{
    if (closeOpenChooser(gBackDial, diaColoBack))
        return;
    gBackDial = true;
    letGo(diaColoBack);
    const QColor start = fRowsLine(gShed).colB;
    diaColoBack = new diaColoSkin(winWind, fraMenu, fL(QStringLiteral("diaRowsBack")),
                                  start.name(QColor::HexRgb));
    diaColoBack->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")),
                           fL(QStringLiteral("butChooAddc")));
    diaColoBack->setProperty(kLine, gShed);
    fWindKeepClear(diaColoBack);
    connect(diaColoBack, &diaColoSkin::sClosed, this, &winMain::fBackDialClos);
    connect(diaColoBack, &diaColoSkin::sColorGet, this, &winMain::fRowsBackGet);
}

void winMain::fBackDialClos()
{
    gBackDial = false;
    letGo(diaColoBack);
}

void winMain::fRowsBackGet(QColor c)
{
    gShed = chooserLine(diaColoBack, gShed);
    fBackDialClos();
    if (!c.isValid())
        return;
    fShedEach([&c](objRows &r) { r.colB = c; });
    gRowsBack = c.name(QColor::HexRgb);
    fRowsTextForm();
}

// ------------------------------------------------------------------------ font

void winMain::fRowsFont()
{
    gShed = 0;
    fRowsFontDial();
}
void winMain::fRowsFon1()
{
    gShed = 1;
    fRowsFontDial();
}
void winMain::fRowsFon2()
{
    gShed = 2;
    fRowsFontDial();
}
void winMain::fRowsFon3()
{
    gShed = 3;
    fRowsFontDial();
}
void winMain::fRowsFon4()
{
    gShed = 4;
    fRowsFontDial();
}

void winMain::fRowsFontDial()
{
    if (closeOpenChooser(gFontDial, diaFont))
        return;
    gFontDial = true;
    letGo(diaFont);
    diaFont =
        new diaFontSkin(winWind, fraMenu, fL(QStringLiteral("diaTextFont")), fRowsLine(gShed).font);
    diaFont->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")));
    diaFont->setProperty(kLine, gShed);
    fWindKeepClear(diaFont);
    connect(diaFont, &diaFontSkin::sClosed, this, &winMain::fFontDialClos);
    connect(diaFont, &diaFontSkin::sFontGet, this, &winMain::fRowsFontGet);
}

void winMain::fFontDialClos()
{
    gFontDial = false;
    letGo(diaFont);
}

void winMain::fRowsFontGet(QFont f)
{
    gShed = chooserLine(diaFont, gShed);
    // Below 8 points a title cannot be read from the hall; a size in pixels has no point
    // size, and is taken as the nearest point size first.
    if (f.pointSize() <= 0 && f.pixelSize() > 0)
        f.setPointSize(qMax(1, f.pixelSize() * 3 / 4));
    if (f.pointSize() < 8)
        f.setPointSize(8);
    fShedEach([&f](objRows &r) { r.font = f; });
    gRowsFont = f;
    fRowsFontChan();
    fFontDialClos();
}

// ------------------------------------------------------------------------ alignment

void winMain::fRowsHoriLef0()
{
    gShed = 0;
    fRowsHoriLeft();
}
void winMain::fRowsHoriLef1()
{
    gShed = 1;
    fRowsHoriLeft();
}
void winMain::fRowsHoriLef2()
{
    gShed = 2;
    fRowsHoriLeft();
}
void winMain::fRowsHoriLef3()
{
    gShed = 3;
    fRowsHoriLeft();
}
void winMain::fRowsHoriLef4()
{
    gShed = 4;
    fRowsHoriLeft();
}
void winMain::fRowsHoriCen0()
{
    gShed = 0;
    fRowsHoriCent();
}
void winMain::fRowsHoriCen1()
{
    gShed = 1;
    fRowsHoriCent();
}
void winMain::fRowsHoriCen2()
{
    gShed = 2;
    fRowsHoriCent();
}
void winMain::fRowsHoriCen3()
{
    gShed = 3;
    fRowsHoriCent();
}
void winMain::fRowsHoriCen4()
{
    gShed = 4;
    fRowsHoriCent();
}
void winMain::fRowsHoriRig0()
{
    gShed = 0;
    fRowsHoriRigh();
}
void winMain::fRowsHoriRig1()
{
    gShed = 1;
    fRowsHoriRigh();
}
void winMain::fRowsHoriRig2()
{
    gShed = 2;
    fRowsHoriRigh();
}
void winMain::fRowsHoriRig3()
{
    gShed = 3;
    fRowsHoriRigh();
}
void winMain::fRowsHoriRig4()
{
    gShed = 4;
    fRowsHoriRigh();
}
void winMain::fRowsVertTop0()
{
    gShed = 0;
    fRowsVertTopy();
}
void winMain::fRowsVertTop1()
{
    gShed = 1;
    fRowsVertTopy();
}
void winMain::fRowsVertTop2()
{
    gShed = 2;
    fRowsVertTopy();
}
void winMain::fRowsVertTop3()
{
    gShed = 3;
    fRowsVertTopy();
}
void winMain::fRowsVertTop4()
{
    gShed = 4;
    fRowsVertTopy();
}
void winMain::fRowsVertCen0()
{
    gShed = 0;
    fRowsVertCent();
}
void winMain::fRowsVertCen1()
{
    gShed = 1;
    fRowsVertCent();
}
void winMain::fRowsVertCen2()
{
    gShed = 2;
    fRowsVertCent();
}
void winMain::fRowsVertCen3()
{
    gShed = 3;
    fRowsVertCent();
}
void winMain::fRowsVertCen4()
{
    gShed = 4;
    fRowsVertCent();
}
void winMain::fRowsVertBot0()
{
    gShed = 0;
    fRowsVertBott();
}
void winMain::fRowsVertBot1()
{
    gShed = 1;
    fRowsVertBott();
}
void winMain::fRowsVertBot2()
{
    gShed = 2;
    fRowsVertBott();
}
void winMain::fRowsVertBot3()
{
    gShed = 3;
    fRowsVertBott();
}
void winMain::fRowsVertBot4()
{
    gShed = 4;
    fRowsVertBott();
}

void winMain::fRowsHoriLeft()
{
    fShedEach([](objRows &r) { r.hori = -1; });
    fRowsTextForm();
}

void winMain::fRowsHoriCent()
{
    fShedEach([](objRows &r) { r.hori = 0; });
    fRowsTextForm();
}

void winMain::fRowsHoriRigh()
{
    fShedEach([](objRows &r) { r.hori = 1; });
    fRowsTextForm();
}

void winMain::fRowsVertTopy()
{
    fShedEach([](objRows &r) { r.vert = 1; });
    fRowsTextForm();
}

void winMain::fRowsVertCent()
{
    fShedEach([](objRows &r) { r.vert = 0; });
    fRowsTextForm();
}

void winMain::fRowsVertBott()
{
    fShedEach([](objRows &r) { r.vert = -1; });
    fRowsTextForm();
}

// ------------------------------------------------------------------------ numbers

void winMain::fRowsOutlThik(int t)
{
    t = qBound(objRowsOutl.mini, t, objRowsOutl.maxi);
    for (int n = 0; n <= 4; ++n)
        fRowsLine(n).outl = t;
    objRowsOutl.valu = t;
    fRowsAdapt(); // the read-out sets the five per-line boxes
}

void winMain::fShedHeig(int)
{
    if (!diaSett)
        return;
    for (int n = 0; n <= 4; ++n) {
        objRows &r = fRowsLine(n);
        const int h = diaSett->spiShedHei[n]->value();
        // A hidden line given a height takes that room while hidden; shown again, it
        // takes the all-lines height as every line shown again does.
        r.heig = h;
    }
    fRowsAdapt();
}

void winMain::fShedSpac(int)
{
    if (!diaSett)
        return;
    for (int n = 0; n <= 3; ++n) {
        objRows &r = fRowsLine(n);
        const int s = diaSett->spiShedSpa[n]->value();
        if (s != r.spac) {
            r.spac = s;
            r.savS = s; // what a visibility toggle gives back
        }
    }
    fRowsAdapt();
}

void winMain::fShedRota(double)
{
    if (!diaSett)
        return;
    for (int n = 0; n <= 4; ++n)
        fRowsLine(n).rota = diaSett->spiShedRot[n]->value();
    fRowsAdapt();
}

void winMain::fShedOutl(int)
{
    if (!diaSett)
        return;
    for (int n = 0; n <= 4; ++n)
        fRowsLine(n).outl = diaSett->spiShedOut[n]->value();
    fRowsAdapt();
}

// ------------------------------------------------------------------------ second lines

void winMain::fRowsSeco(int s)
{
    gSecoText = s != 0;
    fRowsShowAgain();
}

void winMain::fRowsItal(int s)
{
    gSecoItal = s != 0;
    fRowsShowAgain();
}

// Without a title file the sample lines show the option. With one, the row on the display
// is put up again through the one function that shows titles; a blank step stays blank.
void winMain::fRowsShowAgain()
{
    if (!gWork) {
        fRowsInit();
        return;
    }
    if (gRowsDisp >= 0)
        fRowsPut(gRowsDisp);
    else if (gGridShow && griText)
        fRowsPrepareNear(griText->currentRow()); // what comes next is drawn the new way
}

// ------------------------------------------------------------------------ read-outs

void winMain::fRowsStat()
{
    fRowsFramCent();
    if (!diaSett)
        return;
    diaSett->fReadOut();
    if (gShedStat)
        diaSett->fStatShow(fRowsStatTexts());
}

QStringList winMain::fRowsStatTexts() const
{
    const auto pair = [](const char *text, int a, int b) {
        return QString::fromLatin1(text).arg(a).arg(b);
    };
    const QRect rows = fraRows ? fraRows->geometry() : QRect();
    const QRect menu = fraMenu ? fraMenu->geometry() : QRect();
    const QRect grid = diaGrid ? diaGrid->geometry() : QRect();
    const auto column = [this](int c) { return griText ? griText->columnWidth(c) : 0; };
    return {pair("Screen size = %1,%2", objWind.widt, objWind.heig),
            pair("Lines center = %1,%2", gRowsHcen, gRowsVcen),
            pair("Lines location = %1,%2", rows.x(), rows.y()),
            pair("Lines size = %1,%2", rows.width(), rows.height()),
            pair("Menu location = %1,%2", menu.x(), menu.y()),
            pair("Menu size = %1,%2", menu.width(), menu.height()),
            pair("Grid location = %1,%2", grid.x(), grid.y()),
            pair("Grid size = %1,%2", grid.width(), grid.height()),
            QStringLiteral("Grid c-1 width = %1").arg(column(3)),
            QStringLiteral("Grid c-2 width = %1").arg(column(4)),
            QStringLiteral("Grid c-3 width = %1").arg(column(5)),
            QStringLiteral("Grid c-4 width = %1").arg(column(6))};
}

void winMain::fShedStatShow()
{
    gShedStat = !gShedStat;
    if (diaSett)
        diaSett->fStatShow(QStringList());
    fRowsStat();
}
