// The settings window's Advanced tab: each display line on its own (visibility, font,
// colours, height, spacing, rotation, alignment, outline), a column for all lines at once,
// and the layout statistics on request.
#include "Kivra_diaSett.h"

#include "Kivra_diaButt.h"
#include "Kivra_winMain.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// x of the statistics, the row captions, the columns of lines 1..4 and of all lines.
constexpr int iX[] = {10, 140, 249, 339, 429, 519, 609};
// y of the rows: visibility, font, text colour, background, height, spacing, rotation,
// horizontal and vertical alignment, outline thickness and colour.
constexpr int iY[] = {28, 48, 48, 70, 94, 118, 142, 167, 189, 212, 212};
// y of the twelve statistics labels, then of their switch.
constexpr int iI[] = {25, 40, 55, 70, 85, 100, 115, 130, 145, 160, 175, 190, 213};
// x of the separator before the column of all lines, then of lines 1..4.
constexpr int iL[] = {600, 240, 330, 420, 510};

using Slot = void (winMain::*)();

// The commands of one column, 0 being all lines.
struct ColumnSlots
{
    // The order of the fields is the order in which kColumns lists its entries. All slots share
    // one type, so a swapped pair would still compile and run the wrong command.
    Slot font, text, back, outline;
    Slot hori[3]; // left, centre, right
    Slot vert[3]; // top, centre, bottom
};

const ColumnSlots kColumns[5] = {
    {&winMain::fRowsFont,
     &winMain::fRowsColo,
     &winMain::fRowsBack,
     &winMain::fRowsOutl,
     {&winMain::fRowsHoriLef0, &winMain::fRowsHoriCen0, &winMain::fRowsHoriRig0},
     {&winMain::fRowsVertTop0, &winMain::fRowsVertCen0, &winMain::fRowsVertBot0}},
    {&winMain::fRowsFon1,
     &winMain::fRowsCol1,
     &winMain::fRowsBac1,
     &winMain::fRowsOut1,
     {&winMain::fRowsHoriLef1, &winMain::fRowsHoriCen1, &winMain::fRowsHoriRig1},
     {&winMain::fRowsVertTop1, &winMain::fRowsVertCen1, &winMain::fRowsVertBot1}},
    {&winMain::fRowsFon2,
     &winMain::fRowsCol2,
     &winMain::fRowsBac2,
     &winMain::fRowsOut2,
     {&winMain::fRowsHoriLef2, &winMain::fRowsHoriCen2, &winMain::fRowsHoriRig2},
     {&winMain::fRowsVertTop2, &winMain::fRowsVertCen2, &winMain::fRowsVertBot2}},
    {&winMain::fRowsFon3,
     &winMain::fRowsCol3,
     &winMain::fRowsBac3,
     &winMain::fRowsOut3,
     {&winMain::fRowsHoriLef3, &winMain::fRowsHoriCen3, &winMain::fRowsHoriRig3},
     {&winMain::fRowsVertTop3, &winMain::fRowsVertCen3, &winMain::fRowsVertBot3}},
    {&winMain::fRowsFon4,
     &winMain::fRowsCol4,
     &winMain::fRowsBac4,
     &winMain::fRowsOut4,
     {&winMain::fRowsHoriLef4, &winMain::fRowsHoriCen4, &winMain::fRowsHoriRig4},
     {&winMain::fRowsVertTop4, &winMain::fRowsVertCen4, &winMain::fRowsVertBot4}},
};

} // namespace

// Builds the Advanced tab from left to right: statistics, row captions, then five columns made by
// one loop. Positions come from the tables above, so moving a row or a column means changing one
// number there. tabShed must be set first, since it is the parent of the controls.
void diaSettSkin::fCreaShed()
{
    QWidget *p = tabShed;

    // Statistics column: fixed English read-outs, empty until asked for.
    const char *const statNames[12] = {"labScreSize", "labRowsCent", "labRowsLoca", "labRowsSize",
                                       "labMenuLoca", "labMenuSize", "labGridLoca", "labGridSize",
                                       "labGridCol3", "labGridCol4", "labGridCol5", "labGridCol6"};
    // The labels are 14 px high and 15 px apart, so they do not overlap: the first covers 25 to 38
    // and the second starts at 40 at the latest.
    for (int i = 0; i < 12; ++i) {
        auto *l = new QLabel(p);
        l->setObjectName(QLatin1String(statNames[i]));
        // The read-outs are shown as they are, so a character such as < is not taken for markup.
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(w->gExplStyl);
        l->setMinimumWidth(120);
        l->setGeometry(iX[0], iI[i], 125, 14);
        labStat[i] = l;
    }
    radShedStat = radioButton(p, QStringLiteral("radShedStat"), iX[0], iI[12]);
    // Radio buttons with the same parent exclude each other by default, and a lone checked one
    // cannot be clicked off. Without this the switch could not be turned off again and would
    // compete with the line toggles on the same tab.
    radShedStat->setAutoExclusive(false);
    radShedStat->setChecked(w->gShedStat);
    connect(radShedStat, &QRadioButton::clicked, w, &winMain::fShedStatShow);

    // Row captions, right-aligned; each but the first 2 px below its row.
    const auto rowCaption = [&](const char *name, const char *key, int y) {
        // The object name and the text key are separate because three rows borrow a text used
        // elsewhere: labShedHori shows labTextAliH, labShedVert shows labTextAliV and labShedOutl
        // shows labRowsOutl.
        QLabel *l = caption(p, QLatin1String(key), iX[1], y, 0);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // From x 140 a width of 92 ends at 232, which leaves 8 px to the first separator at 240.
        l->setFixedSize(92, 20);
    };
    // Nine captions serve eleven row positions. Text colour shares its y with the font, and
    // outline colour shares its y with the outline thickness, so neither has a caption of its own.
    rowCaption("labShedShow", "labShedShow", iY[0]);
    rowCaption("labShedText", "labShedText", iY[1] + 2);
    rowCaption("labShedBack", "labShedBack", iY[3] + 2);
    rowCaption("labShedHeig", "labShedHeig", iY[4] + 2);
    rowCaption("labShedSpac", "labShedSpac", iY[5] + 2);
    rowCaption("labShedRota", "labShedRota", iY[6] + 2);
    rowCaption("labShedHori", "labTextAliH", iY[7] + 2);
    rowCaption("labShedVert", "labTextAliV", iY[8] + 2);
    rowCaption("labShedOutl", "labRowsOutl", iY[9] + 2);

    // The columns of lines 1..4, then all lines.
    for (int n : {1, 2, 3, 4, 0}) {
        // The digit ends the object names of this column, so the names stay unique across the five
        // columns.
        const QString d = QString::number(n);
        const int x = n == 0 ? iX[6] : iX[n + 1];
        const ColumnSlots &s = kColumns[n];
        // For n = 3 the stem spiShedRot becomes spiShedRot3. The stated return type makes the
        // result a real QString even where string concatenation yields a builder object that
        // refers to its parts.
        const auto name = [&d](const char *stem) -> QString { return QLatin1String(stem) + d; };

        QLabel *line = separator(p, iL[n], 10, 1, 230);
        line->setObjectName(name("labShedLin"));
        caption(p, name("labShedTit"), x, 10, 80);

        // Column 0 gets no toggle, so radShedSho[0] stays null and code that walks the array has
        // to start at 1.
        if (n > 0) {
            auto *toggle = new QRadioButton(p);
            toggle->setObjectName(name("radShedSho"));
            // The four lines are switched independently. With the default exclusivity, showing one
            // line would uncheck the others.
            toggle->setAutoExclusive(false);
            toggle->move(x, iY[0]);
            toggle->adjustSize();
            toggle->setChecked(w->fRowsLine(n).show);
            // The four toggles share one slot and the signal carries no line number. The digit in
            // the object name and the index in radShedSho tell the lines apart.
            connect(toggle, &QRadioButton::clicked, w, &winMain::fShedNumb);
            radShedSho[n] = toggle;
        }

        // The last argument false asks for a button without text, which keeps it narrow enough for
        // two in one column.
        const auto button = [&](const char *stem, const char *key, const char *file, int bx, int by,
                                Slot slot) {
            QPushButton *b =
                pushButton(p, name(stem), QLatin1String(key), QLatin1String(file), bx, by, false);
            connect(b, &QPushButton::clicked, w, slot);
        };
        button("butShedFon", "butFont", "Kivra_font.png", x - 1, iY[1], s.font);
        // The offset of 42 puts this button beside the font button, as both rows have y 48.
        button("butShedFor", "butTextColo", "Kivra_colo.png", x + 42, iY[2], s.text);
        button("butShedBac", "butTextBack", "Kivra_colo.png", x - 1, iY[3], s.back);

        // Supplies the starting values of this column, with n = 0 standing for all lines.
        const winMain::objRows &r = w->fRowsLine(n);
        // The value is given to the constructor and the signal connected later, so filling the tab
        // does not call the controller. The other number fields below keep the same order.
        auto *hei = new butSpin(p, x, iY[4], w->objRowsHeig.mini, w->objRowsHeig.maxi, 1, r.heig);
        hei->setObjectName(name("spiShedHei"));
        hei->setFixedSize(40, 20);
        if (n == 0)
            connect(hei, &QSpinBox::valueChanged, w, &winMain::fRowsDimV);
        else
            connect(hei, &QSpinBox::valueChanged, w, &winMain::fShedHeig);
        spiShedHei[n] = hei;

        // spiShedSpa has four elements, 0 to 3, so writing index 4 would run past its end.
        if (n != 4) {
            auto *spa =
                new butSpin(p, x, iY[5], w->objRowsSpac.mini, w->objRowsSpac.maxi, 1, r.spac);
            spa->setObjectName(name("spiShedSpa"));
            spa->setFixedSize(40, 20);
            if (n == 0)
                connect(spa, &QSpinBox::valueChanged, w, &winMain::fRowsSpac);
            else
                connect(spa, &QSpinBox::valueChanged, w, &winMain::fShedSpac);
            spiShedSpa[n] = spa;
        }

        auto *rot = new butDspi(p, x, iY[6], w->objRowsRota.dmin, w->objRowsRota.dmax,
                                w->objRowsRota.dstp, r.rota, 1);
        rot->setObjectName(name("spiShedRot"));
        rot->setSuffix(QStringLiteral("\u00b0"));
        rot->setFixedSize(60, 20);
        if (n == 0)
            connect(rot, &QDoubleSpinBox::valueChanged, w, &winMain::fRowsRota);
        else
            connect(rot, &QDoubleSpinBox::valueChanged, w, &winMain::fShedRota);
        spiShedRot[n] = rot;

        // The index i ties these arrays to the slots: 0 is left or top, 1 is centre, 2 is right or
        // bottom. For n = 3 and i = 2 the horizontal button is butShedHoR3 and runs fRowsHoriRig3.
        // Reordering one array means reordering its partners.
        const char *const horiKeys[3] = {"butHoriLeft", "butHoriCent", "butHoriRigh"};
        const char *const horiStems[3] = {"butShedHoL", "butShedHoC", "butShedHoR"};
        const char *const horiIcons[3] = {"Kivra_hori_left.png", "Kivra_hori_cent.png",
                                          "Kivra_hori_righ.png"};
        const char *const vertKeys[3] = {"butVertTopy", "butVertCent", "butVertBott"};
        const char *const vertStems[3] = {"butShedVeT", "butShedVeC", "butShedVeB"};
        const char *const vertIcons[3] = {"Kivra_vert_topy.png", "Kivra_vert_cent.png",
                                          "Kivra_vert_bott.png"};
        for (int i = 0; i < 3; ++i) {
            // Buttons stand at x, x + 22 and x + 44, well within the 90 px from one column to the
            // next.
            butToolX *h = toolButton(p, name(horiStems[i]), QLatin1String(horiKeys[i]),
                                     QLatin1String(horiIcons[i]), x + 22 * i, iY[7]);
            // Holding the button down runs the command once, on release, and not repeatedly.
            h->setAutoRepeat(false);
            connect(h, &QToolButton::clicked, w, s.hori[i]);
            butToolX *v = toolButton(p, name(vertStems[i]), QLatin1String(vertKeys[i]),
                                     QLatin1String(vertIcons[i]), x + 22 * i, iY[8]);
            v->setAutoRepeat(false);
            connect(v, &QToolButton::clicked, w, s.vert[i]);
        }

        auto *out = new butSpin(p, x, iY[9], w->objRowsOutl.mini, w->objRowsOutl.maxi, 1, r.outl);
        out->setObjectName(name("spiShedOut"));
        out->setFixedSize(40, 20);
        if (n == 0)
            connect(out, &QSpinBox::valueChanged, w, &winMain::fRowsOutlThik);
        else
            connect(out, &QSpinBox::valueChanged, w, &winMain::fShedOutl);
        spiShedOut[n] = out;
        // The thickness field is 40 px wide, so the colour button at x + 42 follows it after a gap
        // of 2 px. In column 0 this button runs fRowsOutl, while the field runs fRowsOutlThik.
        button("butShedOut", "butRowsOutl", "Kivra_colo.png", x + 42, iY[10], s.outline);
    }
}
