// The title grid: the table that stores every title, its frame and buttons, its layout
// for a loaded file, the hand-over of a row to the display, its style and its font.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaSett.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"
#include "LineWidthBound.h"

#include "StyleTags.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Builds the table that holds the titles and passes the chosen row on to the display. Column 0
// takes the marks, 1 and 2 the times, 3 to 6 up to four lines; a start row and an end row enclose
// the titles. fGridCrea must run first, as most methods here use griText or diaGrid unchecked. A
// load calls fGridZero before reading and fGridInit after it, which sizes columns from the
// widest-line table and paints the rows. Picks reach fGridRows through fGridChan or fGridClic, and
// changes of style or font update the shared colour, brush and font fields, then repeat the layout
// steps.
constexpr int kGridColumns = 7;

QPixmap gridIcon(const char *name)
{
    return QPixmap(QStringLiteral(":/Imag/") + QLatin1String(name));
}

} // namespace

void winMain::fGridCrea()
{
    gGridModi = 0;
    gGridRowsHeig = 18;
    const int W = fScreOperRect().width() - 2;
    // Room for seven rows plus 34 pixels: 7 * 18 + 34 = 160.
    const int H = 7 * gGridRowsHeig + 34;

    diaGrid = new diaGridSkin(winWind, fraMenu, fL(QStringLiteral("Grid")), W, H);
    diaGrid->fWorkLang(gLangCode, gLangText);
    connect(diaGrid, &diaGridSkin::sMoved, this, &winMain::fRowsStat);

    griText = new diaGridC(diaGrid, winWind, fraMenu);
    griText->stackUnder(diaGrid->fraSizL);
    griText->setColumnCount(kGridColumns);
    // The table ends 81 pixels short of the frame's width, which leaves the strip where the two
    // columns of buttons stand, at W - 69 and W - 39.
    griText->setGeometry(2, 31, W - 81, 7 * gGridRowsHeig + 2);
    griText->setSelectionBehavior(QAbstractItemView::SelectRows);
    griText->setSelectionMode(QAbstractItemView::SingleSelection);
    griText->setStyleSheet(gGriCStyl);
    // Every row has the same height, so the header never measures rows one by one.
    griText->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    griText->verticalHeader()->setDefaultSectionSize(gGridRowsHeig);
    connect(griText, &QTableWidget::currentCellChanged, this, &winMain::fGridChan);
    // Needed beside currentCellChanged, which stays silent when the cell clicked is already the
    // current one.
    connect(griText, &QTableWidget::cellClicked, this, &winMain::fGridClic);
    connect(griText, &diaGridC::sPicked, this, &winMain::fGridRows);
    connect(griText, &diaGridC::sCued, this, &winMain::fGridCue);
    connect(griText, &diaGridC::sFlagged, this, &winMain::fJourFlag);
    griText->fWorkLang(gLangCode, gLangText);

    // Created in this order: the frame re-places its buttons by their order.
    auto button = [this, W](const char *key, const char *icon, int x, int y) {
        const QString k = QLatin1String(key);
        butToolC *b = new butToolC(diaGrid, gridIcon(icon), QStringLiteral("M") + fL(k), false);
        b->setObjectName(k);
        b->move(W - x, y);
        return b;
    };
    butGridInfo = button("butGridInfo", "Kivra_info_enab.png", 69, 36);
    butGridSave = button("butGridSave", "Kivra_save_disa.png", 39, 36);
    butGridEdit = button("butGridEdit", "Kivra_edit_enab.png", 69, 66);
    butGridUndo = button("butGridUndo", "Kivra_undo_disa.png", 39, 66);
    butGridGoto = button("butGridGoto", "Kivra_goto_enab.png", 69, 96);
    butGridFind = button("butGridFind", "Kivra_find_enab.png", 39, 96);
    butGridClea = button("butGridClea", "Kivra_clea.png", 69, 126);
    butGridLink = button("butLink", "Kivra_link_none.png", 39, 126);
    connect(butGridInfo, &QToolButton::clicked, this, &winMain::fFileInfoDial);
    connect(butGridEdit, &QToolButton::clicked, this, &winMain::fGridEditButt);
    connect(butGridUndo, &QToolButton::clicked, this, &winMain::fGridUndo);
    connect(butGridSave, &QToolButton::clicked, this, &winMain::fGridSave);
    connect(butGridGoto, &QToolButton::clicked, this, &winMain::fGridGoto);
    connect(butGridFind, &QToolButton::clicked, this, &winMain::fGridFind);
    connect(butGridClea, &QToolButton::clicked, this, &winMain::fClearGrid);
    connect(butGridLink, &QToolButton::clicked, this, &winMain::fGridLink);
}

void winMain::fGridZero()
{
    griText->gFindFrom = 0; // F3 goes on from the top of a new file
    // Row 0 is the start row and row 1 the end row. gridTitleSink::begin takes the items out of
    // row 1 and finish() puts them back after the last title, so both rows must be filled before
    // reading.
    griText->setRowCount(2);
    griText->setColumnCount(kGridColumns);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < kGridColumns; ++c)
            fGridItemSetx(QString(), r, c);
    }
    // Relies on gSrtx being set before the read begins, as fFileDialRepo does. The two outer rows
    // then enclose the real times from below and above.
    if (gSrtx) {
        fGridItemSetx(QStringLiteral("00:00:00,000"), 0, 1);
        fGridItemSetx(QStringLiteral("00:00:00,000"), 0, 2);
        fGridItemSetx(QStringLiteral("99:99:99,999"), 1, 1);
        fGridItemSetx(QStringLiteral("99:99:99,999"), 1, 2);
    }
}

void winMain::fGridItemSetx(const QString &sText, int iR, int iC)
{
    // The table owns the new item and deletes the one it replaces, so a pointer got from item()
    // earlier must not be used after this call.
    griText->setItem(iR, iC, new gridItem(sText, gGridFont));
}

void winMain::fGridInit()
{
    // The edit memory is the reader's to clear when a file starts; this also runs when a
    // line is hidden or shown, which keeps the edits and what was saved.
    griText->horizontalHeader()->setFixedHeight(2);
    griText->verticalHeader()->setFixedWidth(34);
    fGridInitCols();
    fGridInitRows();
}

void winMain::fGridInitCols()
{
    const int L = qBound(1, objRowsNumb.valu, 4);
    const int screenW = fScreOperRect().width();
    int cwTot = 145;
    // What the fixed parts leave is shared evenly by the lines in use: a 1920-pixel screen and two
    // lines give (1920 - 2 - 145) / 2 = 886 pixels at most for each.
    int cwMax = (screenW - 2 - cwTot) / L;

    QHeaderView *head = griText->horizontalHeader();
    // Clears the widths of the previous file first; otherwise time columns would stay visible
    // after changing to a file without times.
    for (int c = 0; c < kGridColumns; ++c)
        griText->setColumnWidth(c, 0);
    griText->setColumnWidth(0, 20);
    head->setSectionResizeMode(0, QHeaderView::Fixed);

    if (gSrtx) {
        // Measured on the text of the end row in the current grid font, so the columns follow a
        // font change. Both are then taken off the space left for the lines.
        const int cw =
            QFontMetrics(gGridFont).horizontalAdvance(QStringLiteral("99:99:99,999")) + 9;
        griText->setColumnWidth(1, cw);
        griText->setColumnWidth(2, cw);
        cwTot += 2 * cw;
        cwMax = (screenW - 2 - cwTot) / L;
    }
    head->setSectionResizeMode(1, QHeaderView::Fixed);
    head->setSectionResizeMode(2, QHeaderView::Fixed);

    int widths[4];
    for (int c = 3; c <= 6; ++c) {
        int cw = gFileMaxiColu[c - 3];
        // An unused line keeps width 0 and its column stays closed. With a limit of 886, a
        // 300-pixel line gets 309, while one of 900 is cut from 909 to 886.
        if (cw > 0)
            cw += 9;
        if (cw > cwMax)
            cw = cwMax;
        cwTot += cw;
        widths[c - 3] = cw;
    }
    // The line columns are still at width 0 here. Their widths go to the frame's fields, which
    // have to be filled before fGridSizeInit is called.
    diaGrid->iWid3 = widths[0];
    diaGrid->iWid4 = widths[1];
    diaGrid->iWid5 = widths[2];
    diaGrid->iWid6 = widths[3];
    diaGrid->nColo = L;
    diaGrid->fGridSizeInit(cwTot, griText->rowCount());
    fRowsStat();
}

void winMain::fGridInitRows()
{
    const int rows = griText->rowCount();
    griText->verticalHeader()->setDefaultSectionSize(gGridRowsHeig);

    // One shared brush for all cells; per-cell change notices would cost more than the
    // whole repaint that follows.
    const QBrush &back = oGridBackBrush;
    QAbstractItemModel *model = griText->model();
    {
        const QSignalBlocker quiet(model);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                QTableWidgetItem *it = griText->item(r, c);
                // The type is checked before the cast, because a cell may also hold a plain
                // QTableWidgetItem.
                if (it && it->type() == QTableWidgetItem::UserType)
                    static_cast<gridItem *>(it)->fBackQuiet(back);
                else if (it)
                    it->setBackground(back);
            }
            const QTableWidgetItem *head = griText->verticalHeaderItem(r);
            // A header item that already carries the right number is kept, so repeated runs create
            // items only for new or wrongly numbered rows.
            if (!head || head->type() != QTableWidgetItem::UserType + 1
                || static_cast<const gridHeadItem *>(head)->iNumb != r)
                griText->setVerticalHeaderItem(r, new gridHeadItem(r));
        }
    }
    // The model was blocked during the loop, so the header has not heard of its new items. This
    // must stay outside the blocker's scope, or the signal would be swallowed as well.
    if (rows > 0)
        emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
    griText->viewport()->update();
}

void winMain::fGridTitle()
{
    QString s = QFileInfo(gFile).fileName() + QStringLiteral("  \u00b7  ");
    // gRowsMaxi is the index of the end row, one more than the number of titles: 100 titles make
    // 102 rows, gRowsMaxi is 101 and the title says 100.
    s += QString::number(gRowsMaxi - 1) + QLatin1Char(' ') + fL(QStringLiteral("diaGridTitlLine"))
         + QStringLiteral(" (");
    s += fL(QStringLiteral("diaGridTitlWidt")) + QStringLiteral(": ")
         + QString::number(gFileMaxiRows[0]);
    // The first eight characters leave out the milliseconds: 01:23:45,678 is shown as 01:23:45.
    if (gSrtx)
        s += QStringLiteral(" \u00b7 ") + fL(QStringLiteral("diaGridTitlEnd"))
             + QStringLiteral(": ") + gSrtxStop.left(8);
    s += QLatin1Char(')');
    diaGrid->labTitl->setText(s);
}

void winMain::fGridShow(bool bShow)
{
    gGridShow = bShow;
    if (bShow) {
        diaGrid->fRePosi();
        diaGrid->show();
    } else {
        diaGrid->hide();
    }
    diaGrid->fMenuLinkSync();
}

void winMain::fGridFocus()
{
    if (!gGridShow)
        return;
    diaGrid->activateWindow();
    griText->setFocus();
}

QString winMain::fGridTextClean(const QString &sText) const
{
    return stripStyleTags(sText);
}

void winMain::fGridRows(int pR)
{
    // The next-title marker goes, wherever it was.
    if (gGridNext >= 0 && gGridNext < griText->rowCount()) {
        // One brush shared by every cleared cell: a brush made per title would stay with
        // each row a show has passed, and memory would grow with every title.
        for (int c = 0; c < kGridColumns; ++c) {
            if (QTableWidgetItem *it = griText->item(gGridNext, c))
                it->setBackground(oGridBackBrush);
        }
    }
    // Comes after the clearing, which paints over whatever colour the row had.
    fGridCueMark();

    fRowsPut(pR);
}

void winMain::fGridChan(int iR, int iC, int, int)
{
    // A call from the table's own signal finds the cell current already. A direct call for another
    // cell moves the selection, and the nested call this causes stops at the same test instead of
    // recursing. Row -1, sent when no cell is current, is passed on to fGridRows.
    if (iR >= 0 && (griText->currentRow() != iR || griText->currentColumn() != iC))
        griText->setCurrentCell(iR, iC);
    fGridRows(iR);
}

void winMain::fGridClic(int iR, int iC)
{
    // The first column is for marking: a click there returns before the display or the timer is
    // touched.
    if (iC == 0) {
        fGridMarkRows(iR);
        return;
    }
    // Tested before the row is made current, so this branch only cues the row and leaves the
    // selection and playback to the code below.
    if (fCueBlindNow()) {
        fGridCue(iR);
        return;
    }
    // A picked row goes on the display, also when it was the current row already (the
    // display may be blank in a gap or after a blank step).
    griText->setCurrentCell(iR, iC);
    fGridRows(iR);
    if (!gAuto)
        return;
    // Timer mode: playback goes on from the clicked row.
    const bool running = gInit && gPlay && tmrAuto;
    if (running)
        tmrAuto->stop();
    griText->setCurrentCell(iR, iC);
    fAutoStarInit();
    if (running)
        tmrAuto->start();
}

void winMain::fGridNext()
{
    const int current = griText->currentRow();
    // The end row has no successor. With gRowsMaxi at 101, row 100 still marks row 101, while row
    // 101 returns here.
    if (current < 0 || current >= gRowsMaxi)
        return;
    // Kept so that fGridRows can find and clear the marker later; this method does not clear an
    // earlier one itself.
    gGridNext = current + 1;
    // The selection colour fades into the background over the upper half of the row: with a height
    // of 18 it is gone at pixel 9.
    QLinearGradient band(0, 0, 0, gGridRowsHeig);
    band.setColorAt(0.0, QColor(gGridSele));
    band.setColorAt(0.5, QColor(gGridBack));
    band.setColorAt(1.0, QColor(gGridBack));
    const QBrush brush(band);
    for (int c = 0; c < kGridColumns; ++c) {
        if (QTableWidgetItem *it = griText->item(gGridNext, c))
            it->setBackground(brush);
    }
    fGridCueMark();
}

void winMain::fGridSaveIcon()
{
    // Can be called before the grid and its buttons have been created.
    if (!diaGrid || !butGridSave || !butGridUndo)
        return;
    // Only the icons change here; the buttons themselves are neither enabled nor disabled.
    const bool edits = gGridModi > 0;
    butGridSave->setIcon(gridIcon(edits ? "Kivra_save_enab.png" : "Kivra_save_disa.png"));
    butGridUndo->setIcon(gridIcon(edits ? "Kivra_undo_enab.png" : "Kivra_undo_disa.png"));
}

void winMain::fGridColo()
{
    gGridColoDark = !gGridColoDark;
    if (gGridColoDark) {
        gGridBack = QStringLiteral("#222222");
        gGridColo = QStringLiteral("#ffffff");
    } else {
        gGridBack = QStringLiteral("#ffffff");
        gGridColo = QStringLiteral("#000000");
    }
    gGridSele = QStringLiteral("#0055aa");
    // The cells share this brush, so it has to be renewed before fGridInitRows hands it out below.
    oGridBackBrush = QBrush(QColor(gGridBack));
    if (diaSett)
        diaSett->fReadOut(); // the style buttons show the style
    gGriCStyl = QStringLiteral("background:") + gGridBack + QStringLiteral(";color:") + gGridColo
                + QStringLiteral(";selection-background-color:") + gGridSele
                + QStringLiteral(";selection-color:") + gGridColo + QStringLiteral(";border:none;");
    griText->setStyleSheet(gGriCStyl);
    fWindStyle();
    // A hidden grid is not repainted here; fGridInit paints the cells before a load shows it.
    if (gGridShow) {
        fGridInitRows();
        fGridFocus();
    }
}

void winMain::fGridColoTogg()
{
    if (!diaSett || !diaSett->radGridDark)
        return;
    const bool dark = diaSett->radGridDark->isChecked();
    if (dark == gGridColoDark)
        return; // the style shown already
    // fGridColo flips the flag, so it is first set to the opposite of what is wanted: for dark it
    // becomes false here and true there.
    gGridColoDark = !dark;
    fGridColo();
}

void winMain::fGridLink()
{
    diaGrid->fGridLink();
    butGridLink->setIcon(gridIcon(diaGrid->bLink ? "Kivra_link_none.png" : "Kivra_link_done.png"));
}

void winMain::fGridFontDial()
{
    // A second call while the chooser is open closes it instead of opening another.
    if (gGridDial) {
        if (diaGridFont)
            diaGridFont->fGridClos();
        gGridDial = false;
        return;
    }
    gGridDial = true;
    // A chooser closed earlier is still held by this pointer. deleteLater leaves its destruction
    // to the event loop, in case one of its own signals is still being handled.
    if (diaGridFont)
        diaGridFont->deleteLater();
    diaGridFont = new diaFontSkin(winWind, fraMenu, fL(QStringLiteral("diaGridFont")), gGridFont);
    diaGridFont->fButtText(fL(QStringLiteral("butChooOkok")), fL(QStringLiteral("butChooCanc")));
    fWindKeepClear(diaGridFont);
    connect(diaGridFont, &diaFontSkin::sClosed, this, &winMain::fGridFontClos);
    connect(diaGridFont, &diaFontSkin::sFontGet, this, &winMain::fGridFontGet);
}

void winMain::fGridFontClos()
{
    gGridDial = false;
}

void winMain::fGridFontGet(QFont pFont)
{
    // Choosing the same font again skips the measuring of every title.
    if (pFont != gGridFont) {
        gGridFont = pFont;
        fGridFontSize();
    }
    gGridDial = false;
}

// Limits the font to 8 to 16 points, sets the row height to match and measures the loaded titles
// again. The widest-line table is emptied first, because it keeps maxima: without that, a smaller
// font could never make a column narrower.
void winMain::fGridFontSize()
{
    int size = gGridFont.pointSize();
    // Also catches a font set in pixels, for which pointSize() returns -1; it becomes 8 points.
    if (size <= 7)
        size = 8;
    if (size > 16)
        size = 16;
    gGridFont.setPointSize(size);
    // Sizes 8 and 9 give rows of 18 pixels, 10 gives 19, and 11 to 16 give 20.
    gGridRowsHeig = size <= 9 ? 18 : (size == 10 ? 19 : 20);
    if (!gWork)
        return;

    // Re-measure the loaded titles in the new font. The too-wide answer is not used here:
    // the titles are loaded already, so measuring goes on. Every cell takes the new font,
    // the time codes too: their columns are sized for it.
    fFileTextMaxi(-1, 0, 0, 0, 0, 0);
    // Two measures are needed: the grid shows a line with its style tags in the grid font, while
    // the display width counts the text without tags in gRowsFont.
    LineWidthBound grid(gGridFont);
    LineWidthBound rows(gRowsFont);
    const int L = qBound(1, objRowsNumb.valu, 4);
    // Takes in the end row, whose time codes need the new font too, and never goes past the table
    // even if gRowsMaxi is out of step with it.
    const int last = qMin(gRowsMaxi, griText->rowCount() - 1);
    {
        // Keeps the model from announcing a change for each cell; fGridInitRows repaints them all
        // at the end.
        const QSignalBlocker quiet(griText->model());
        for (int r = 0; r <= last; ++r) {
            for (int c = 0; c < kGridColumns; ++c) {
                QTableWidgetItem *it = griText->item(r, c);
                if (!it)
                    continue;
                if (it->type() == QTableWidgetItem::UserType)
                    static_cast<gridItem *>(it)->fFontQuiet(gGridFont);
                else
                    it->setFont(gGridFont);
                // Stands after the font change on purpose: every cell gets the font, but only
                // lines in use are measured. With two lines, columns 3 and 4 count and 5 and 6 are
                // skipped.
                if (c < 3 || c > 2 + L)
                    continue;
                const QString text = it->text();
                const QString clean = fGridTextClean(text);
                // The exact widths are worked out only for a line that may change the table, which
                // spares most of the measuring in a long file. The row number also serves as the
                // file line, since the grid does not hold the latter.
                if (lineMayChangeWidest(rows, grid, clean, text, objWind.basW, gFileMaxiLeng[8],
                                        gFileMaxiColu[c - 3]))
                    fFileTextMaxi(grid.exact(text), rows.exact(clean), int(clean.size()), r, r, c);
            }
        }
    }
    // Runs after the blocker is gone, so the view hears of the changes, and after the loop, since
    // the column widths come from the table just filled.
    fGridInitCols();
    fGridInitRows();
}
