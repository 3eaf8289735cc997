// The display: the frame with its four title lines, their stacking and sizing around a
// remembered centre point, the moves of the frame, and the pictures of the line texts.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_rowSkin.h"
#include "Kivra_winMain.h"

#include "DisplayLayout.h"
#include "LineWidthBound.h"
#include "StyleTags.h"
#include "TitleMeasurer.h"
#include "WidestLines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// The line record and label of line n (1..4) as arrays, so that the stacking reads as a loop.
struct DisplayLines
{
    // Index 0 of row is the all-lines record, which has no label and no toggle of its own, so
    // label[0] and toggle[0] are null. Loops over labels or toggles therefore start at 1.
    winMain::objRows *row[5];
    QLabel *label[5];
    QRadioButton *toggle[5];
};

// The label and toggle pointers are copied as they stand at the call. A set taken before fRowsCrea
// has made the labels would not pick them up later, so each method takes a fresh one.
DisplayLines displayLines(winMain &w)
{
    return DisplayLines {{&w.objRow0, &w.objRow1, &w.objRow2, &w.objRow3, &w.objRow4},
                         {nullptr, w.texRow1, w.texRow2, w.texRow3, w.texRow4},
                         {nullptr, w.radShedSho1, w.radShedSho2, w.radShedSho3, w.radShedSho4}};
}

// The font the display width is measured in: the largest of the line fonts (on equal sizes
// the earlier one), starting from the last chosen font.
QFont widestLineFont(winMain &w)
{
    QFont font = w.gRowsFont;
    for (int n = 0; n <= 4; ++n) {
        const QFont &f = w.fRowsLine(n).font;
        // A font sized in pixels reports a point size of -1 in Qt, so it cannot replace a font
        // sized in points here.
        if (f.pointSize() > font.pointSize())
            font = f;
    }
    return font;
}

// The texts the display shows without a title file while the settings window is open.
QStringList sampleLineTexts(winMain &w)
{
    const QString P = w.fL(QStringLiteral("fRowsInit"));
    QStringList t;
    for (int n = 1; n <= 4; ++n) {
        const QString d = QString::number(n);
        t << P + QLatin1Char(' ') + d + QStringLiteral(" - ") + P + QLatin1Char(' ') + d;
    }
    if (w.gSecoText)
        t[1] = P + QStringLiteral(" 2 / ") + P + QStringLiteral(" 1");
    if (w.gSecoItal)
        t[1] = QStringLiteral("<i>") + t[1] + QStringLiteral("</i>");
    return t;
}

// Every loaded title line measured again in `font` as the reading measures it, so that the
// widest-line table follows the display font. A line now too wide for the screen joins the
// problem list as the reading lists it (once); the titles stay loaded.
void measureLoadedTitles(winMain &w, const QFont &font)
{
    const int L = qBound(1, w.objRowsNumb.valu, 4);
    const int last = qMin(w.gRowsMaxi, w.griText->rowCount() - 1);
    std::vector<LoadedLine> lines;
    // last is -1 for a grid without rows. Cast to size_t unchecked, that would ask for an enormous
    // reserve, hence the lower bound of 0.
    lines.reserve(size_t(qMax(0, last)) * size_t(L));
    for (int r = 1; r <= last; ++r) {
        for (int c = 3; c < 3 + L; ++c) {
            LoadedLine line;
            line.row = r;
            line.column = c;
            line.inGrid = w.griText->fText(r, c);
            if (line.inGrid.isEmpty())
                continue;
            line.shown = w.fGridTextClean(line.inGrid);
            lines.push_back(std::move(line));
        }
    }
    std::vector<int> tooWide;
    w.fFileMaxiKeep(
        measureLoadedLines(lines, w.gGridFont, font, w.fFileMaxiTable(), w.objWind.basW, &tooWide));
    // fRowsWidtCalc compares its font with this one and measures all titles again only when they
    // differ. It has to be set together with the new widest-line table.
    w.gFileMaxiFont = font;
    QStringList listed = w.gFileErro.split(QLatin1Char('|'));
    for (const int row : tooWide) {
        const QString entry = WidestLines::tooWideEntry(row);
        // The list was split at the bars, so its parts carry none. The entry is compared without
        // its first character, and listed grows along with gFileErro so that a row reported twice
        // in tooWide is added once.
        if (!listed.contains(entry.mid(1))) {
            w.gFileErro += entry;
            listed << entry.mid(1);
        }
    }
}

} // namespace

winMain::objRows &winMain::fRowsLine(int iR)
{
    switch (iR) {
    case 0:
        return objRow0;
    case 2:
        return objRow2;
    case 3:
        return objRow3;
    case 4:
        return objRow4;
    default:
        return objRow1;
    }
}

// ------------------------------------------------------------------------ creation

void winMain::fRowsCrea()
{
    gRowsFont = QFont(QApplication::font().family(), 22, QFont::Normal, false);
    gRowsBack = QStringLiteral("#000000");
    gRowsColo = QStringLiteral("#ffffff");

    objRow0.text.clear();
    objRow0.show = true;
    objRow0.font = gRowsFont;
    objRow0.colB = QColor(gRowsBack);
    objRow0.colF = QColor(gRowsColo);
    objRow0.colO = QColor(gOutlColo);
    objRow0.widt = objWind.basW;
    objRow0.heig = objRowsHeig.val0;
    objRow0.spac = objRowsSpac.val0;
    objRow0.rota = objRowsRota.dbas;
    objRow0.outl = objRowsOutl.val0;
    objRow0.savH = objRow0.heig;
    objRow0.savS = objRow0.spac;
    objRow0.hori = 0;
    objRow0.vert = 0;

    // The second number is only a starting top edge, 30 pixels apart. The first fRowsAdapt
    // replaces these positions with the computed stacking.
    fRowsBase(1, 0);
    fRowsBase(2, 30);
    fRowsBase(3, 60);
    fRowsBase(4, 90);

    fraRows = new rowSkin(winWind, objWind.basW, objRow4.y + objRow4.heig);
    if (fraMenu)
        fraRows->stackUnder(fraMenu);
    connect(fraRows, &rowSkin::sMoved, this, &winMain::fRowsStatMove);

    // Addresses of the members, so that the loop can store each new label in its own member.
    QLabel **labels[] = {&texRow1, &texRow2, &texRow3, &texRow4};
    for (int n = 1; n <= 4; ++n) {
        const objRows &r = fRowsLine(n);
        QLabel *label = new QLabel(fraRows);
        label->setContentsMargins(0, 0, 0, 0);
        label->setGeometry(r.x, r.y, r.widt, r.heig);
        *labels[n - 1] = label;
    }

    // The display starts centred across the audience screen, with its centre point 61 pixels below
    // that screen's top edge.
    gRowsHcen = fScreAudiRect().x() + fScreAudiRect().width() / 2;
    gRowsVcen = fScreAudiRect().y() + 61;

    butRowsCent = new QToolButton(winWind);
    butRowsCent->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_cent.png"))));
    butRowsCent->setIconSize(QSize(16, 16));
    butRowsCent->setStyleSheet(QStringLiteral("background-color:transparent;border:none;"));
    butRowsCent->setContentsMargins(0, 0, 0, 0);
    butRowsCent->setAutoRepeat(false);
    butRowsCent->setGeometry(gRowsHcen - 7, gRowsVcen - 7, 16, 16);
    butRowsCent->hide();
    connect(butRowsCent, &QToolButton::clicked, this, &winMain::fRowsLocC);
}

// Copies everything but the position from the all-lines record. x and y belong to the single line,
// so they are set here.
void winMain::fRowsBase(int iR, int iY)
{
    objRows &r = fRowsLine(iR);
    r.text = objRow0.text;
    r.show = objRow0.show;
    r.font = objRow0.font;
    r.colB = objRow0.colB;
    r.colF = objRow0.colF;
    r.colO = objRow0.colO;
    r.widt = objRow0.widt;
    r.heig = objRow0.heig;
    r.spac = objRow0.spac;
    r.savH = objRow0.savH;
    r.savS = objRow0.savS;
    r.rota = objRow0.rota;
    r.outl = objRow0.outl;
    r.hori = objRow0.hori;
    r.vert = objRow0.vert;
    r.x = 0;
    r.y = iY;
    if (iR == 4) {
        r.spac = 0;
        r.savS = 0;
    }
}

// ------------------------------------------------------------------------ stacking and placement

void winMain::fRowsAdapt()
{
    // The order matters. fRowsBound settles the records, the labels then take their geometry from
    // them, the frame is placed by its new size, and the pictures come last because fRowsStyle
    // reads their size from the labels.
    fRowsBound();
    DisplayLines L = displayLines(*this);
    for (int n = 1; n <= 4; ++n) {
        const objRows &r = *L.row[n];
        if (r.show)
            L.label[n]->setGeometry(r.x, r.y, r.widt, r.heig);
    }
    fRowsFramPosi();
    fRowsTextForm();

    // A display grown under the open settings window must not stay hidden behind it.
    if (diaSett && !diaSett->isHidden()) {
        // The settings window's rectangle is mapped to main window coordinates, the same ones
        // fRowsShownRects uses. Without that the intersection test would compare unrelated
        // positions.
        const QRect sett(diaSett->mapTo(this, QPoint()), diaSett->size());
        const QList<QRect> lines = fRowsShownRects();
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const QRect &l) { return sett.intersects(l); }))
            fWindKeepClear(diaSett);
    }
}

// Passes the four lines and the frame width to layDisplayLines and writes the result back into the
// records. No widget is touched here: fRowsAdapt moves the labels and the frame afterwards.
void winMain::fRowsBound()
{
    DisplayLines L = displayLines(*this);
    DisplayLinesRequest request;
    request.screen = fScreAudiRect().size();
    request.frameWidth = fraRows->iW;
    for (int n = 1; n <= 4; ++n) {
        const objRows &r = *L.row[n];
        request.lines[size_t(n - 1)] =
            DisplayLineBox {r.show, r.x, r.y, r.widt, r.heig, n < 4 ? r.spac : 0};
    }
    const DisplayLinesLayout out = layDisplayLines(request);
    for (int n = 1; n <= 4; ++n) {
        objRows &r = *L.row[n];
        const DisplayLineBox &b = out.lines[size_t(n - 1)];
        r.x = b.x;
        r.y = b.y;
        r.widt = b.width;
        r.heig = b.height;
        if (n < 4 && r.spac != b.spacing) {
            r.spac = b.spacing;
            if (r.show)
                r.savS = r.spac; // what showing the line again gives back
        }
    }
    fraRows->iW = out.frameWidth;
    fraRows->iH = out.frameHeight;

    // The all-lines record and values: a line shown again takes them, and they are written.
    const DisplayLineBox all =
        boundLikeLines(DisplayLineBox {objRow0.show, objRow0.x, objRow0.y, objRow0.widt,
                                       objRow0.heig, objRow0.spac},
                       out);
    // Only position, height and spacing are taken over; the width of the all-lines record is set
    // elsewhere, as in fRowsWidtCalc.
    objRow0.x = all.x;
    objRow0.y = all.y;
    objRow0.heig = all.height;
    if (objRow0.spac != all.spacing) {
        objRow0.spac = all.spacing;
        objRow0.savS = all.spacing;
    }
    // std::min can only lower these two values. A chosen spacing of 10 with a limit of 6 becomes
    // 6, while a chosen 4 stays 4 and does not grow to the limit.
    objRowsSpac.valu = std::min(objRowsSpac.valu, out.spacingAtMost);
    objRowsHeig.valu = std::min(objRowsHeig.valu, out.heightAtMost);
}

// The rectangles are in main window coordinates, and the list is empty while the frame is hidden.
// isHidden tells whether a widget itself was hidden, so a line also counts before its parent
// window is on screen.
QList<QRect> winMain::fRowsShownRects() const
{
    QList<QRect> rects;
    if (!fraRows || fraRows->isHidden())
        return rects;
    for (const QLabel *label : {texRow1, texRow2, texRow3, texRow4}) {
        if (label && !label->isHidden() && !label->geometry().isEmpty())
            rects << QRect(fraRows->mapTo(this, label->pos()), label->size());
    }
    return rects;
}

// Moves a window off the shown title lines, and off the menu and the settings window where they
// are open. The settings window is not listed as an obstacle to itself.
void winMain::fWindKeepClear(QWidget *window)
{
    if (!window || !window->parentWidget())
        return;
    QWidget *parent = window->parentWidget();
    const QPoint origin = parent == this ? QPoint() : parent->mapTo(this, QPoint());
    QList<QRect> alsoClear;
    if (fraMenu && !fraMenu->isHidden())
        alsoClear << QRect(fraMenu->mapTo(this, QPoint()), fraMenu->size());
    if (diaSett && window != diaSett && !diaSett->isHidden())
        alsoClear << QRect(diaSett->mapTo(this, QPoint()), diaSett->size());
    // The search area is the part of the parent that lies inside the main window. All rectangles
    // here are in main window coordinates, so origin is added to the window's position above and
    // taken off again before the move.
    const QRect area = QRect(origin, parent->size()) & QRect(0, 0, objWind.widt, objWind.heig);
    const QPoint preferred = origin + window->pos();
    const QPoint place =
        placeWindowClear(area, window->size(), preferred, fRowsShownRects(), alsoClear);
    // A window that already stands clear gets its own position back and is not moved.
    if (place != preferred)
        window->move(place - origin);
}

// Derives the centre point from the frame, the reverse of fRowsFramInit. The halves are whole
// numbers: a frame at 100 with width 301 has its centre at 250.
void winMain::fRowsFramCent()
{
    gRowsHcen = fraRows->iX + fraRows->iW / 2;
    gRowsVcen = fraRows->iY + fraRows->iH / 2;
    if (butRowsCent)
        butRowsCent->move(gRowsHcen - 8, gRowsVcen - 8);
}

void winMain::fRowsFramPosi()
{
    // A frame pushed in from an edge moves its centre point with it.
    rowSkin *f = fraRows;
    // Inside the audience screen (with one screen, the whole background).
    const QRect screen = fScreAudiRect();
    // placeDisplayFrame takes a screen size without an origin, so the centre is made relative to
    // the audience screen first and the result is shifted back. On a second screen starting at
    // 1920, a centre at 2880 goes in as 960.
    const QRect r =
        placeDisplayFrame(screen.size(), QPoint(gRowsHcen, gRowsVcen) - screen.topLeft(),
                          QSize(f->iW, f->iH))
            .translated(screen.topLeft());
    f->iX = r.x();
    f->iY = r.y();
    f->iW = r.width();
    f->iH = r.height();
    // Needs the new iX, iY, iW and iH, so it follows the four assignments. The centre is read back
    // from the placed frame, which is how a frame pushed in from an edge takes its centre along.
    fRowsFramCent();
    fRowsFram();
}

// Puts the four numbers kept in the frame onto the widget. The move methods below change iX or iY
// first and then call this.
void winMain::fRowsFram()
{
    fraRows->setGeometry(fraRows->iX, fraRows->iY, fraRows->iW, fraRows->iH);
    fRowsStat();
}

// The width comes from entry 0 of the measured widths, so that table must be filled before this is
// called, as fRowsWidtCalc does for loaded titles.
void winMain::fRowsFramInit()
{
    rowSkin *f = fraRows;
    f->iW = gFileMaxiLeng[0];
    f->iH = objRow4.y + objRow4.heig;
    f->iX = gRowsHcen - f->iW / 2;
    f->iY = gRowsVcen - f->iH / 2;
    fRowsFramPosi();
}

void winMain::fRowsStatMove()
{
    // The button marks the centre point as it was before the move, so it is taken away once the
    // frame has moved.
    if (butRowsCent)
        butRowsCent->hide();
    fRowsStat();
}

// ------------------------------------------------------------------------ moves

void winMain::fRowsLocU()
{
    // The topmost position is 1: from 2 the frame still moves to 1, and there it stops.
    if (fraRows->iY < 2)
        return;
    fraRows->iY -= 1;
    fRowsFram();
}

void winMain::fRowsLocUFast()
{
    if (fraRows->iY < 2)
        return;
    // The step of five is cut at the same limit as the single step: from 4 the frame goes to 1,
    // not to -1.
    fraRows->iY = qMax(1, fraRows->iY - 5);
    fRowsFram();
}

void winMain::fRowsLocL()
{
    if (fraRows->iX < 2)
        return;
    fraRows->iX -= 1;
    fRowsFram();
}

void winMain::fRowsLocLFast()
{
    if (fraRows->iX < 2)
        return;
    fraRows->iX = qMax(1, fraRows->iX - 5);
    fRowsFram();
}

void winMain::fRowsLocR()
{
    // The right edge stops one pixel short of the window. With a window of 1920 and a frame of
    // 800, iX goes up to 1119.
    if (fraRows->iX + fraRows->iW >= objWind.widt - 1)
        return;
    fraRows->iX += 1;
    fRowsFram();
}

void winMain::fRowsLocRFast()
{
    if (fraRows->iX + fraRows->iW >= objWind.widt - 1)
        return;
    // Cut at the limit of the single step: with the same numbers, 1117 goes to 1119 instead of
    // 1122.
    fraRows->iX = qMin(objWind.widt - fraRows->iW - 1, fraRows->iX + 5);
    fRowsFram();
}

void winMain::fRowsLocD()
{
    // The downward counterpart of the right move, also leaving one pixel free at the bottom.
    if (fraRows->iY >= objWind.heig - fraRows->iH - 1)
        return;
    fraRows->iY += 1;
    fRowsFram();
}

void winMain::fRowsLocDFast()
{
    if (fraRows->iY >= objWind.heig - fraRows->iH - 1)
        return;
    fraRows->iY = qMin(objWind.heig - fraRows->iH - 1, fraRows->iY + 5);
    fRowsFram();
}

void winMain::fRowsLocC()
{
    // The centre is renewed on both the showing and the hiding click, so this is how a position
    // reached with the move methods becomes the remembered centre point.
    fRowsFramCent();
    if (butRowsCent->isHidden()) {
        butRowsCent->show();
        // Raised because the button and the frame are both children of winWind, and the frame
        // could otherwise cover it.
        butRowsCent->raise();
    } else {
        butRowsCent->hide();
    }
}

// ------------------------------------------------------------------------ all-lines geometry

void winMain::fRowsDimH(int w)
{
    // The frame's width is set along with the lines' because fRowsBound passes it to the stacking
    // as frameWidth.
    fraRows->iW = w;
    for (int n = 1; n <= 4; ++n)
        fRowsLine(n).widt = w;
    fRowsAdapt();
}

void winMain::fRowsDimV(int h)
{
    // A hidden line keeps taking no room: it only remembers the height for later.
    for (int n = 0; n <= 4; ++n) {
        objRows &r = fRowsLine(n);
        r.savH = h;
        // The all-lines record always takes the height, since a line shown again gets its height
        // from there.
        if (n == 0 || r.show)
            r.heig = h;
    }
    objRowsHeig.valu = h;
    fRowsAdapt();
}

void winMain::fRowsSpac(int s)
{
    objRow0.spac = s;
    objRow0.savS = s;
    for (int n = 1; n <= 3; ++n) {
        objRows &r = fRowsLine(n);
        if (r.show) {
            r.spac = s;
            r.savS = s;
        }
    }
    objRowsSpac.valu = s;
    fRowsAdapt();
}

void winMain::fRowsRota(double r)
{
    for (int n = 0; n <= 4; ++n)
        fRowsLine(n).rota = r;
    objRowsRota.dval = r;
    fRowsAdapt();
}

// ------------------------------------------------------------------------ lines in use

void winMain::fRowsNumb()
{
    objRow1.show = true;
    objRow2.show = objRowsNumb.valu > 1;
    objRow3.show = objRowsNumb.valu > 2;
    objRow4.show = objRowsNumb.valu > 3;
    fRowsNumbAdap();
    if (gGridShow)
        fGridInit();
}

void winMain::fShedNumb()
{
    DisplayLines L = displayLines(*this);
    for (int n = 1; n <= 4; ++n) {
        if (L.toggle[n])
            L.row[n]->show = L.toggle[n]->isChecked();
    }
    fRowsNumbAdap();
    if (gGridShow)
        fGridInit();
}

// A line that stays shown keeps its own height; a line shown again takes the all-lines
// height, and its own spacing back.
void winMain::fRowsNumbAdap()
{
    DisplayLines L = displayLines(*this);
    for (int n = 1; n <= 4; ++n) {
        objRows &r = *L.row[n];
        if (QRadioButton *toggle = L.toggle[n]) {
            // The toggle only follows the record here. Unblocked, setChecked would send its
            // signals as if the operator had clicked.
            const QSignalBlocker block(toggle);
            toggle->setChecked(r.show);
        }
        // Must be read before setVisible on the next line changes the label's state.
        const bool wasShown = !L.label[n]->isHidden() && r.heig != 0;
        L.label[n]->setVisible(r.show);
        if (r.show) {
            objRowsNumb.valu = n;
            if (!wasShown)
                r.heig = objRow0.heig;
            r.spac = n < 4 ? r.savS : 0;
        } else {
            // A line already hidden has height 0. Without this test a second pass would overwrite
            // the saved height and spacing with zeros.
            if (r.heig != 0) {
                r.savH = r.heig;
                if (n < 4)
                    r.savS = r.spac;
            }
            r.heig = 0;
            r.spac = 0;
        }
    }
    fRowsAdapt();
}

// Sets the toggles from the count, clearing them all first. A count of 3 checks 1, 2 and 3.
void winMain::fRowsChck()
{
    DisplayLines L = displayLines(*this);
    for (int n = 1; n <= 4; ++n) {
        if (L.toggle[n])
            L.toggle[n]->setChecked(false);
    }
    const int v = objRowsNumb.valu;
    const bool on[5] = {false, v > 0, v > 1, v > 2, v == 4};
    for (int n = 1; n <= 4; ++n) {
        if (L.toggle[n] && on[n])
            L.toggle[n]->setChecked(true);
    }
}

// ------------------------------------------------------------------------ sizes from fonts

void winMain::fRowsHeigCalc()
{
    // The integer part of 2p / 1.3, with a multiple of 13 giving one less than the exact
    // quotient (22 pt -> 33, 13 pt -> 19), as the decimal division always did.
    const int p = gRowsFont.pointSize();
    // 20p / 13 is 2p / 1.3 in whole numbers. Taking 1 off first changes the result only where 13
    // divides 20p: 24 pt gives 479 / 13 = 36 either way. A font without a point size gives 0.
    int iHone = p > 0 ? (20 * p - 1) / 13 : 0;
    if (iHone > objRowsHeig.maxi)
        iHone = objRowsHeig.maxi;

    DisplayLines L = displayLines(*this);
    // gShed 0 means all lines, 1 to 4 a single one. For a single line the all-lines record keeps
    // its height.
    if (gShed == 0)
        objRow0.heig = iHone;
    for (int n = 1; n <= 4; ++n) {
        const bool toggled = L.toggle[n] ? L.toggle[n]->isChecked() : L.row[n]->show;
        if (gShed == n || (gShed == 0 && toggled))
            L.row[n]->heig = iHone;
    }
    objRowsHeig.valu = iHone;
}

void winMain::fRowsWidtCalc()
{
    // Works out the common width of the lines and stores it in the frame and the records. Nothing
    // moves on screen until fRowsAdapt runs, so a caller has to follow up with it, as
    // fRowsFontChan does.
    const QFont font = widestLineFont(*this);
    const QFontMetrics metrics(font);
    int iW = 0;
    if (gWork && griText) {
        if (font != gFileMaxiFont)
            measureLoadedTitles(*this, font);
        for (int i = 0; i < 9; ++i) {
            const QString cell = griText->fText(gFileMaxiRows[i], gFileMaxiColo[i]);
            // Each of the nine table cells is measured without its style tags and divided by 1.25,
            // cutting the fraction: 1001 pixels give 800. Entry 0 then sets the display width.
            gFileMaxiLeng[i] = int(lineWidth(metrics, stripStyleTags(cell)) / 1.25);
        }
        iW = gFileMaxiLeng[0];
    } else {
        // Without a title file the width is that of the sample lines in use.
        const QStringList samples = sampleLineTexts(*this);
        for (int n = 1; n <= 4; ++n) {
            if (fRowsLine(n).show)
                iW = qMax(iW, int(lineWidth(metrics, stripStyleTags(samples.at(n - 1))) / 1.25));
        }
    }

    // Made even so that halving it around the centre point loses no pixel: 801 becomes 802.
    if (iW % 2 != 0)
        iW += 1;
    if (iW < objRowsWidt.mini)
        iW = objRowsWidt.mini;
    // The width is cut to the limit before the message appears, so the display carries on with the
    // widest size allowed.
    if (iW > objWind.basW) {
        iW = objWind.basW;
        messSkin box;
        box.fMess(winWind, fraMenu, fL(QStringLiteral("msgFontWideMess")),
                  fL(QStringLiteral("butOkOk")), QString());
    }
    fraRows->iW = iW;
    for (int n = 0; n <= 4; ++n)
        fRowsLine(n).widt = iW;
}

// Height and width go into the records first; fRowsAdapt then stacks, places and redraws once with
// both.
void winMain::fRowsFontChan()
{
    fRowsHeigCalc();
    fRowsWidtCalc();
    fRowsAdapt();
}

// ------------------------------------------------------------------------ pictures

TitleLineStyle winMain::fRowsStyle(int iR, const QString &sText) const
{
    const int n = (iR >= 1 && iR <= 4) ? iR : 1;
    const objRows *rows[] = {&objRow1, &objRow2, &objRow3, &objRow4};
    const QLabel *labels[] = {texRow1, texRow2, texRow3, texRow4};
    const objRows &r = *rows[n - 1];
    TitleLineStyle s;
    s.text = sText;
    s.font = r.font;
    s.colB = r.colB;
    s.colF = r.colF;
    s.colO = r.colO;
    s.hori = r.hori;
    s.vert = r.vert;
    s.outl = r.outl;
    s.rota = r.rota;
    // The picture's size is that of the label, not of the record, so the label's geometry must be
    // set before a style is made.
    if (const QLabel *label = labels[n - 1]) {
        s.width = label->width();
        s.height = label->height();
    }
    return s;
}

void winMain::fRowsTextDraw(int iR)
{
    const int n = (iR >= 1 && iR <= 4) ? iR : 1;
    QLabel *labels[] = {texRow1, texRow2, texRow3, texRow4};
    QLabel *label = labels[n - 1];
    if (!label)
        return;
    const QImage picture = oRowsPict.image(fRowsStyle(n, fRowsLine(n).text));
    label->setPixmap(QPixmap::fromImage(picture));
    ++gRowsDraws;
}

// Draws all four lines from their records. The neighbouring rows are queued again as well, since
// pictures prepared for an earlier size or style would no longer match.
void winMain::fRowsTextForm()
{
    fRowsTextDraw(1);
    fRowsTextDraw(2);
    fRowsTextDraw(3);
    fRowsTextDraw(4);
    if (gGridShow && griText)
        fRowsPrepareNear(griText->currentRow());
}

void winMain::fRowsClear()
{
    fRowsPut(-1);
}

// Puts the texts of a grid row on the display. A negative row, one past the end or a missing grid
// blanks all four lines and is remembered as -1.
void winMain::fRowsPut(int iR)
{
    const bool blank = iR < 0 || !griText || iR >= griText->rowCount();
    const QStringList t = blank ? QStringList(4, QString()) : fRowsTextOfRow(iR);
    const int shown = blank ? -1 : iR;
    // The row alone is not enough: fRowsInit writes sample texts without changing gRowsDisp, so
    // blanking them later still has to redraw. The texts alone are not enough either: another row
    // with equal texts must still be announced by sShown.
    if (shown == gRowsDisp && objRow1.text == t.at(0) && objRow2.text == t.at(1)
        && objRow3.text == t.at(2) && objRow4.text == t.at(3))
        return;
    // Row and texts are stored before the drawing and the signal, so whatever answers sShown finds
    // the new state.
    gRowsDisp = shown;
    objRow1.text = t.at(0);
    objRow2.text = t.at(1);
    objRow3.text = t.at(2);
    objRow4.text = t.at(3);
    fRowsTextForm();
    emit sShown();
}

void winMain::fRowsInit()
{
    if (butRowsCent)
        butRowsCent->hide();
    if (gGridShow)
        return;
    if (!gSettShow) {
        fRowsClear();
        fRowsFram();
        // Needed although fRowsClear draws too: on a display that is already blank, fRowsClear
        // returns early and a changed size or style would not be drawn.
        fRowsTextForm();
        fRowsShow(1);
        return;
    }
    const QStringList samples = sampleLineTexts(*this);
    for (int n = 1; n <= 4; ++n)
        fRowsLine(n).text = samples.at(n - 1);
    fRowsFram();
    fRowsTextForm();
    fRowsShow(1);
}

// ------------------------------------------------------------------------ drawing ahead

QStringList winMain::fRowsTextOfRow(int iR) const
{
    // Starts from the texts now on display, so a line beyond the count keeps what it shows.
    // Nothing is changed here, which lets the drawing ahead use the method for rows not yet shown.
    QStringList t {objRow1.text, objRow2.text, objRow3.text, objRow4.text};
    if (!griText)
        return t;
    QString t1 = griText->fText(iR, 3);
    QString t2;
    const int L = objRowsNumb.valu;
    if (L > 1) {
        t2 = griText->fText(iR, 4);
        if (gSecoText && t2.isEmpty()) {
            t2 = t1;
            t1.clear();
        }
        if (gSecoItal) {
            // Italics are turned round so that a stressed word still stands out: "a <i>b</i>"
            // loses its tags, while a text without tags is set in italics as a whole.
            if (t2.contains(QStringLiteral("<i>"))) {
                t2.remove(QStringLiteral("<i>"));
                t2.remove(QStringLiteral("</i>"));
            } else {
                t2 = QStringLiteral("<i>") + t2 + QStringLiteral("</i>");
            }
        }
    }
    t[0] = t1;
    if (L > 1)
        t[1] = t2;
    if (L > 2)
        t[2] = griText->fText(iR, 5);
    if (L > 3)
        t[3] = griText->fText(iR, 6);
    return t;
}

// Prepares the given lines at once, without the queue that fRowsPrepareNear uses.
void winMain::fRowsPrepare(const QStringList &sLines)
{
    for (int n = 1; n <= 4 && n <= sLines.size(); ++n)
        oRowsPict.prepare(fRowsStyle(n, sLines.at(n - 1)));
}

void winMain::fRowsPrepareNear(int iR)
{
    // The newest request replaces what is still waiting: only the rows around the current
    // one can come next.
    gRowsPrepQueue.clear();
    if (!griText)
        return;
    // The next row comes first in the queue, the previous one after it, so at most eight lines
    // wait.
    for (int r : {iR + 1, iR - 1}) {
        if (r < 0 || r >= griText->rowCount())
            continue;
        const QStringList lines = fRowsTextOfRow(r);
        for (int n = 1; n <= 4; ++n)
            gRowsPrepQueue.append(qMakePair(n, lines.at(n - 1)));
    }
    // The flag means that a timer is already pending. That step will find the new queue, so a
    // second timer would only have two chains running at once.
    if (!gRowsPrepBusy && !gRowsPrepQueue.isEmpty()) {
        gRowsPrepBusy = true;
        QTimer::singleShot(0, this, &winMain::fRowsPrepareStep);
    }
}

// One line per turn of the event loop, so that a key pressed meanwhile waits for one line
// at most.
void winMain::fRowsPrepareStep()
{
    // Cleared first, because the timer that led here is spent; it is set again below only if lines
    // still wait.
    gRowsPrepBusy = false;
    while (!gRowsPrepQueue.isEmpty()) {
        const QPair<int, QString> job = gRowsPrepQueue.takeFirst();
        // The queue holds only line number and text. The style is made here, so it follows the
        // fonts, colours and label sizes of this moment. A true result ends the turn; on false the
        // next line is tried at once.
        if (oRowsPict.prepare(fRowsStyle(job.first, job.second)))
            break;
    }
    if (!gRowsPrepQueue.isEmpty()) {
        gRowsPrepBusy = true;
        QTimer::singleShot(0, this, &winMain::fRowsPrepareStep);
    }
}
