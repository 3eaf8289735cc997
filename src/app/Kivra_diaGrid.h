#pragma once

#include <QBrush>
#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "SearchFolding.h"

class QKeyEvent;
class QLabel;
class QMouseEvent;
class QMoveEvent;
class menuSkin;
class diaGridAsk;

// ================================================================================ gridItem
// One grid cell. Text, font and background live in plain members instead of the generic
// list of roles, so that a grid of 100,000 titles stays small and quick to fill. Every
// cell of the grid is one of these (winMain::fGridItemSetx creates them).
class gridItem : public QTableWidgetItem
{
public:
    gridItem(const QString &sText, const QFont &oFont);

    QVariant data(int role) const override;
    void setData(int role, const QVariant &value) override;
    QTableWidgetItem *clone() const override;

    // Cells come from a pool of their own: a large file makes hundreds of thousands of
    // them at once, and the general allocator is the larger part of that cost.
    static void *operator new(size_t size);
    static void operator delete(void *cell, size_t size);

    // The text without a copy through QVariant, for searching many cells.
    const QString &fTextRef() const { return sText; }

    // For repainting a whole grid at once: no change notice per cell, so the caller
    // repaints the table afterwards.
    void fBackQuiet(const QBrush &oBrush) { oBack = oBrush; }
    void fFontQuiet(const QFont &oNew) { oFont = oNew; }

private:
    QString sText;
    QFont oFont;
    QBrush oBack;
};

// What a grid cell shows of its text: the whole text up to a length no column can show,
// else its start and an ellipsis, so that painting a cell never lays out megabytes.
QString gridCellShownText(const QString &sText);

// A row header of the grid: the row's number, made into text only when it is shown.
class gridHeadItem : public QTableWidgetItem
{
public:
    explicit gridHeadItem(int iNumb) : QTableWidgetItem(UserType + 1), iNumb(iNumb) { }

    QVariant data(int role) const override;
    QTableWidgetItem *clone() const override { return new gridHeadItem(*this); }

    const int iNumb;
};

// ============================================================================ diaGridSkin
// The grid's frameless frame: a title, the table and eight buttons. It is dragged by its
// title, resized from any of its four borders and, while bound, carries the control bar
// along, centred on it and docked above or below.
class diaGridSkin : public QFrame
{
    Q_OBJECT

public:
    diaGridSkin(QWidget *parent, menuSkin *menu, QString pTitl, int pWidt, int pHeig);

    void fGridSizeInit(int pW, int pRowsMaxi);
    void fGridSizeHori(bool pL, int pW);
    void fGridSizeVert(bool pB, int pD);
    void fGridSizeBord();
    void fRePosi();
    void fGridLink();
    void fMenuMove();
    // Brings the bar's own binding flag in line with this frame's (call after showing,
    // hiding or binding).
    void fMenuLinkSync();
    void fWorkLang(const QStringList &pCode, const QStringList &pText);
    QString fL(const QString &sI) const;

    QLabel *labTitl;
    QFrame *fraSizL;
    int iX;
    int iY;
    int iW;
    int iH;
    bool bLink;
    int nColo = 4;
    int iWid3 = 0;
    int iWid4 = 0;
    int iWid5 = 0;
    int iWid6 = 0;
    double dPou3 = 0.0;
    double dPou4 = 0.0;
    double dPou5 = 0.0;
    double dPou6 = 0.0;
    QWidget *parWin;
    menuSkin *parMen;
    int iCx = 0;
    int iCy = 0;
    int iPr;
    int iPb;
    int iPm;
    QString sPf;
    QFrame *fraSizT;
    QFrame *fraSizR;
    QFrame *fraSizB;
    bool bSizT = false;
    bool bSizL = false;
    bool bSizB = false;
    bool bSizR = false;
    QString sStylBord;
    QStringList gLangCode;
    QStringList gLangText;

signals:
    void sMoved();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    QTableWidget *fTable() const;
    void fButtPosi();
    void fColuShar();
};

// =============================================================================== diaGridC
// The grid table. It never moves its current row by itself: the keys it does not use go
// to the screen window, from where they reach the show's keyboard commands.
class diaGridC : public QTableWidget
{
    Q_OBJECT

public:
    diaGridC(diaGridSkin *parent, QWidget *wind, QFrame *menu);
    // The model outlives the folded rows: its last signals must not reach them.
    ~diaGridC() override;

    void fWorkLang(const QStringList &pCode, const QStringList &pText);
    QString fL(const QString &sI) const;

    // The text of cell (iR, iC); empty where there is no cell.
    QString fText(int iR, int iC) const;

    // The go-to and find dialogs, the search and F3, and the flags of title rows.
    void fGridGoto();
    void fGridFind();
    // Searches rows pFrom.. (backward: pFrom down to row 0) for pText (case and accents do
    // not matter); false when nothing matched, after telling the operator.
    bool fGridFindLoop(const QString &pText, int pFrom, bool bBack = false);
    // Folds the rows the search would fold, ahead, a slice at a time while the program
    // waits (after a file was read, an edit or an undo).
    void fFindFoldAhead();
    // The folded row texts find searches; rebuilt from the cells whenever they change.
    FoldedRows oFold;
    // The flag of row iR (the current row when -1): title rows only, never an edited one.
    void fGridMarkRows(int iR = -1);
    // The marker of row iR: "" none, "I" flagged, "E" edited; and setting it with its icon.
    QString fMark(int iR) const;
    void fMarkSet(int iR, const QString &sMark);

    diaGridSkin *parEnt;
    QWidget *parWin;
    QFrame *parMen;
    QStringList gLangCode;
    QStringList gLangText;
    bool gGridGoto = false;
    bool gGridFind = false;
    QString gFindText;
    int gFindFrom = 0;
    // Follows the controller's gGridEdit: while the show clock runs, going to or finding a
    // row (which puts it on the display) is refused, as editing is.
    bool gGridEdit = true;
    QPointer<diaGridAsk> diaGoto;
    QPointer<diaGridAsk> diaFind;
    int iTitles = 0; // number of titles while a go-to dialog is open

signals:
    // A row picked by go to or find: the controller puts it on the display, also when it
    // was the current row already.
    void sPicked(int iR);
    // The same, while cueing blind: the row is cued, the display stays as it is.
    void sCued(int iR);
    // The operator flagged title row iR, or took its flag away.
    void sFlagged(int iR, bool bOn);

public slots:
    void fGridGotoLine();
    void fGridGotoCanc();
    void fGridFindWord();
    void fGridFindCanc();

    // Makes (iR, iC) current, centred in the view, and puts row iR on the display.
    void fGridPick(int iR, int iC);

public:
    // Cueing blind: a pick (go to, find, a click) cues the row instead of showing it, and
    // the mouse never moves the current row. Follows the controller.
    bool gCueBlind = false;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QString fFoldRow(int iR) const;
    bool gFoldBusy = false; // a slice of fFindFoldAhead is queued
};
