// Correcting the titles in the grid: the edit dialog, the edit memory and undo, flags,
// and saving the grid as a title file.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "CellCorrection.h"
#include "LineWidthBound.h"
#include "StyleTags.h"
#include "TitleFileWriter.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace {

QPixmap image(const char *name)
{
    return QPixmap(QStringLiteral(":/Imag/") + QLatin1String(name));
}

// The grid as the writers read it: rows 1..n are the titles.
class GridRows : public TitleRowSource
{
public:
    GridRows(const diaGridC *grid, int rowsMaxi) : m_grid(grid), m_titles(qMax(0, rowsMaxi - 1)) { }
    int titleCount() const override { return m_titles; }
    QString cell(int row, int column) const override { return m_grid->fText(row, column); }

private:
    const diaGridC *m_grid;
    int m_titles;
};

// The format a file of this name is read in must be the one written: a SubRip grid saved
// as "x.txt" would read back as one title per line, a text grid saved as "x.srt" as a
// broken SubRip file.
QString withFormatSuffix(const QString &path, bool subRip)
{
    const QString suffix = subRip ? QStringLiteral("srt") : QStringLiteral("txt");
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + suffix;
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

// ------------------------------------------------------------------------ allowed or not

void winMain::fGridEditEnab()
{
    gGridEdit = true;
    if (griText)
        griText->gGridEdit = true;
    if (!butGridEdit)
        return;
    butGridEdit->setIcon(image("Kivra_edit_enab.png"));
    butGridFind->setIcon(image("Kivra_find_enab.png"));
    butGridGoto->setIcon(image("Kivra_goto_enab.png"));
    butGridInfo->setIcon(image("Kivra_info_enab.png"));
    if (butHelp)
        butHelp->setIcon(image("Kivra_help_enab.png"));
}

void winMain::fGridEditDisa()
{
    gGridEdit = false;
    if (griText)
        griText->gGridEdit = false;
    if (!butGridEdit)
        return;
    butGridEdit->setIcon(image("Kivra_edit_disa.png"));
    butGridFind->setIcon(image("Kivra_find_disa.png"));
    butGridGoto->setIcon(image("Kivra_goto_disa.png"));
    butGridInfo->setIcon(image("Kivra_info_disa.png"));
    if (butHelp)
        butHelp->setIcon(image("Kivra_help_disa.png"));
}

// ------------------------------------------------------------------------------- markers

QString winMain::fGridMark(int iR) const
{
    return griText ? griText->fMark(iR) : QString();
}

void winMain::fGridMarkSet(int iR, const QString &sMark)
{
    griText->fMarkSet(iR, sMark);
}

void winMain::fGridMarkRows(int iR)
{
    if (gGridShow && griText)
        griText->fGridMarkRows(iR);
}

void winMain::fGridGoto()
{
    fGridAsk(Qt::Key_G);
}

void winMain::fGridFind()
{
    fGridAsk(Qt::Key_F);
}

// The grid's go-to and find buttons: the table opens its dialog through its own keys.
void winMain::fGridAsk(int key)
{
    if ((gAuto && gPlay) || !gGridShow || !griText)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(griText, &press);
}

// ----------------------------------------------------------------------------- editing

void winMain::fGridEditButt()
{
    if (!griText)
        return;
    // Stepping makes column 1 current; in a text file it is hidden, and the operator means
    // the title's first line.
    int column = griText->currentColumn();
    if (column >= 1 && column <= 2 && griText->columnWidth(column) == 0)
        column = 3;
    fGridEdit(griText->currentRow(), column);
}

void winMain::fGridEdit(int iR, int iC)
{
    // The time columns of a text file are hidden and hold nothing that is written.
    const bool cell =
        gGridShow && iR >= 1 && iR < gRowsMaxi && iC >= 1 && iC <= 6 && (gSrtx || iC >= 3);
    if (!gGridEdit || !cell) {
        messSkin box;
        box.fMess(this, fraMenu, fL(QStringLiteral("msgGridEditMess")),
                  fL(QStringLiteral("butOkOk")), QString());
        fGridFocus();
        return;
    }

    const int lw = griText->columnWidth(iC) + 10;
    const int dw = lw + 95;
    diaEdit =
        new diaGridAsk(diaGrid, lw, dw, gSystFontFami,
                       QStringLiteral("QLineEdit {background-color:#ffffff;color:#000000;"
                                      "border:1px solid #202020;font:11px normal courier new;}"),
                       fL(QStringLiteral("butEditSave")), fL(QStringLiteral("butEditCanc")));
    QLineEdit *field = diaEdit->ediText;
    field->setFont(gGridFont);
    const QString before = griText->fText(iR, iC);
    field->setText(before);
    field->setModified(false);
    connect(field, &QLineEdit::returnPressed, this, &winMain::fGridEditSave);
    connect(diaEdit->butSave, &QPushButton::clicked, this, &winMain::fGridEditSave);
    connect(diaEdit->butCanc, &QPushButton::clicked, this, &winMain::fGridEditCanc);

    gEditColu = iC;
    gGridEditSave = false;
    diaEdit->exec();

    // The cell holds what the saved file reads back as, which is what was confirmed.
    const QString after = correctCell(field->text(), fGridEditKind(iC)).text;
    const bool changed = gGridEditSave && field->isModified();
    diaEdit->deleteLater();
    diaEdit = nullptr;
    if (changed) {
        griText->item(iR, iC)->setText(after);
        fGridEditMemo(iR, iC, before);
        fGridMarkSet(iR, QStringLiteral("E"));
        fGridSaveIcon();
        fGridEditWide(iR, iC);
        // The display shows what the grid holds: the title that is up is drawn again;
        // another row, or a blank display, stays as it is.
        if (iR == gRowsDisp)
            fRowsPut(iR);
    }
    fGridFocus();
}

void winMain::fGridEditWide(int iR, int iC)
{
    if (iC < 3 || iC > 6)
        return;
    const QString text = griText->fText(iR, iC);
    const QString clean = stripStyleTags(text);
    WidestLines table = fFileMaxiTable();
    const int widest = table.leng[0];
    const auto columns = table.colu;
    // Measured so that a line of millions of characters saturates instead of overflowing.
    table.replace(lineWidth(QFontMetrics(gGridFont), text),
                  lineWidth(QFontMetrics(gRowsFont), clean), int(clean.size()), iR, iR, iC);
    fFileMaxiKeep(table);
    if (table.colu != columns)
        fGridInitCols();
    if (table.leng[0] > widest)
        fRowsFontChan(); // grows the display around its centre
}

void winMain::fGridEditMemo(int iR, int iC, const QString &sTextOrig)
{
    // Called before the row gets the edit mark: the memory keeps the marker it had.
    oEditMemo.record(iR, iC, sTextOrig, griText->fText(iR, iC), fGridMark(iR));
    fJourEdit(iR, iC, sTextOrig, griText->fText(iR, iC));
    gGridModi = oEditMemo.count();
    gGridSave = oEditMemo.state() != gGridSaveStat;
}

CorrectedCellKind winMain::fGridEditKind(int iC) const
{
    if (!gSrtx)
        return CorrectedCellKind::TextFileLine;
    return iC <= 2 ? CorrectedCellKind::TimeCode : CorrectedCellKind::SubRipLine;
}

void winMain::fGridEditSave()
{
    if (!diaEdit)
        return;
    // What is accepted reads back from the saved file as the grid then shows it: a time
    // code the SubRip reader takes without a problem, no backslash in a line of a text
    // file (it would split the title there), and no style tag left open (the reader would
    // carry it to every title after it). A refusal says why in the dialog.
    const CellCorrection corrected =
        correctCell(diaEdit->ediText->text(), fGridEditKind(gEditColu));
    QString reason;
    switch (corrected.refusal) {
    case CellRefusal::None:
        break;
    case CellRefusal::TimeCode:
        reason = fL(QStringLiteral("msgEditTimeCode"));
        break;
    case CellRefusal::Backslash:
        reason = fL(QStringLiteral("msgEditBackslash"));
        break;
    case CellRefusal::OpenTag:
        reason =
            fL(QStringLiteral("msgEditOpenTag")).arg(corrected.openTags, corrected.closingTags);
        break;
    }
    if (corrected.refusal != CellRefusal::None) {
        diaEdit->fRefuse(reason);
        return;
    }
    gGridEditSave = true;
    diaEdit->accept();
}

void winMain::fGridEditCanc()
{
    gGridEditSave = false;
    if (diaEdit)
        diaEdit->reject();
}

void winMain::fGridUndo()
{
    if (!gGridEdit || oEditMemo.isEmpty() || !griText)
        return;
    const CellEdit edit = oEditMemo.undo();
    fJourUndo();
    if (QTableWidgetItem *item = griText->item(edit.row, edit.column))
        item->setText(edit.before);
    // The row stays marked while an older edit of it remains; else it gets back the flag
    // it had before its first edit, or nothing.
    fGridMarkSet(edit.row, oEditMemo.rowEdited(edit.row) ? QStringLiteral("E") : edit.markBefore);
    gGridModi = oEditMemo.count();
    gGridSave = oEditMemo.state() != gGridSaveStat;
    fGridSaveIcon();
    fGridEditWide(edit.row, edit.column);
    if (edit.row == gRowsDisp)
        fRowsPut(edit.row);
}

// ------------------------------------------------------------------------------ saving

void winMain::fGridModi()
{
    if (!gGridSave)
        return;
    messSkin box;
    // Return saves: No throws the corrections away.
    if (box.fMess(this, fraMenu, fL(QStringLiteral("GridTextModiMess")),
                  fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")), true))
        fGridSave();
}

void winMain::fGridSave()
{
    if (!gGridSave || (gAuto && gPlay))
        return;
    QFileDialog dialog(this, fL(QStringLiteral("diaSaveFileTitl")), gFile,
                       fL(QStringLiteral("diaSaveFileExte")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!gFile.isEmpty())
        dialog.selectFile(gFile);
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    QString path = chosen ? dialog.selectedFiles().constFirst() : QString();
    if (!path.isEmpty()) {
        const QString named = path;
        path = withFormatSuffix(path, gSrtx);
        messSkin box;
        bool go = true;
        // The dialog asked before replacing the name it was given, not one made longer.
        if (path != named && QFileInfo::exists(path))
            go = box.fMess(this, fraMenu, fL(QStringLiteral("FileSaveReplMess")).arg(path),
                           fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")));
        // After a critical problem the grid holds only the titles before it.
        if (go && gFilePart && sameFile(path, gFile))
            go = box.fMess(this, fraMenu, fL(QStringLiteral("FileSavePartMess")),
                           fL(QStringLiteral("butYeYe")), fL(QStringLiteral("butNoNo")));
        if (go)
            fFileWritAny(path);
        fGridSaveIcon();
    }
    if (griText)
        griText->setFocus();
}

bool winMain::fFileWritAny(const QString &sFile)
{
    return gSrtx ? fFileWritSrtx(sFile) : fFileWrit(sFile);
}

bool winMain::fFileWrit(const QString &sFile)
{
    return fFileWritForm(sFile, false);
}

bool winMain::fFileWritSrtx(const QString &sFile)
{
    return fFileWritForm(sFile, true);
}

bool winMain::fFileWritForm(const QString &sFile, bool bSrtx)
{
    const QString error = writeTitleFile(sFile, GridRows(griText, gRowsMaxi),
                                         TitleWriteOptions {bSrtx, gSecoText}, gFile);
    if (!error.isEmpty()) {
        // The edits stay unsaved, so quitting still asks; the old file is whole.
        gGridSaveFail = sFile + QStringLiteral(": ") + error;
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("FileProbWritMess")) + QLatin1Char('|') + sFile
                      + QLatin1Char('|') + error,
                  fL(QStringLiteral("butOkOk")), QString());
        return false;
    }
    gGridSaveFail.clear();
    gGridSaveStat = oEditMemo.state();
    gGridSave = false;
    fJourSaved(sFile);
    return true;
}
