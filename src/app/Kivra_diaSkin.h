#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QString>

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;

// ============================================================ placement and style helpers

// Left edge that centres a window of width iWidt on the desktop.
int fCalcPosX(int iWidt);
// The operator's screen, in which fCalcPosX and fCalcPosY place windows; an empty area
// (the start) stands for the whole desktop.
void fCalcArea(const QRect &rArea);
// Top edge for a window of height iHeig next to the control bar: above the bar when the bar
// stands in the lower half of the desktop, else below it.
int fCalcPosY(int iHeig, QFrame *parMen);

QString fStylFram();
QString fStylTitl();
QString fStylClos();

// ================================================================================ diaSkin
// Frameless, draggable frame inside the screen window (the settings window).
class diaSkin : public QFrame
{
    Q_OBJECT

public:
    diaSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
            int pTopy);

    void fRePosi();

    QLabel *labTitl;
    QWidget *parWin;
    QFrame *parMen;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sClosed();

public slots:
    void fGridClos();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
};

// =============================================================================== grpSkin
// Plain dark group frame of the settings window's pages; no title, no mouse or keys.
class grpSkin : public QFrame
{
    Q_OBJECT

public:
    grpSkin(QWidget *parent, int pWidt, int pHeig, int pLefx, int pTopy);
};

// =========================================================================== diaExitSkin
// The exit dialog: a separate frameless modal window; the owner runs it modally.
class diaExitSkin : public QDialog
{
    Q_OBJECT

public:
    diaExitSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                int pTopy);

    void fRePosi();

    QLabel *labTitl;
    QWidget *parWin;
    QFrame *parMen;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sClosed();

public slots:
    void fGridClos();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
};

// =========================================================================== diaConfSkin
// The settings choice on opening a file: a frameless modal window without a close button
// that ignores Escape; the owner's confirm button is the only way out.
class diaConfSkin : public QDialog
{
    Q_OBJECT

public:
    diaConfSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                int pTopy);

    void fRePosi();

    QLabel *labTitl;
    QWidget *parWin;
    QFrame *parMen;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
};

// =========================================================================== diaInfoSkin
// Frame that is dragged on every move and resized from its top and bottom borders. The
// owner puts one scroll area (table or text view) into it; resizing keeps that area's
// height at the frame height less the title band.
class diaInfoSkin : public QFrame
{
    Q_OBJECT

public:
    diaInfoSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                int pTopy);

    void fRePosi();
    void fGridSizeVert(bool pB, int pD);
    void fGridSizeBord();

    QLabel *labTitl;
    QFrame *fraSizB;
    QWidget *parWin;
    QFrame *parMen;
    int iX = 0;
    int iY = 0;
    int iW = 0;
    int iH = 0;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;
    QFrame *fraSizT;
    bool bSizT = false;
    bool bSizB = false;
    QString sStylBord;

signals:
    void sClosed();

public slots:
    void fGridClos();

protected:
    diaInfoSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                int pTopy, int minHeight, int maxHeight);

    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// =========================================================================== diaHelpSkin
// The help window: as diaInfoSkin, with height 236 up to the height it was created with.
class diaHelpSkin : public diaInfoSkin
{
    Q_OBJECT

public:
    diaHelpSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                int pTopy);
};

// ============================================================================== messSkin
// Modal message box with one or two buttons. Construct one on the stack per message:
//     messSkin box; if (box.fMess(this, fraMenu, text, yes, no)) ...
// "|" in the text starts a new line. The box fits its text within the screen: a longer line
// wraps, a taller text scrolls. A one-button notice hands the show's keys on to `parent`.
class messSkin : public QDialog
{
    Q_OBJECT

public:
    messSkin();

    // bFocY gives the keyboard focus (and so Return) to the first button instead of the
    // second: for the questions whose second answer loses the operator's work.
    bool fMess(QWidget *parent, QFrame *menu, QString sMess, QString sBut1, QString sBut2,
               bool bFocY = false);

    bool bOk = false;
    QWidget *parWin = nullptr;
    QFrame *parMen = nullptr;
    QLabel *labMess = nullptr;
    QPushButton *bY = nullptr;
    QPushButton *bN = nullptr;

public slots:
    void fButY();
    void fButN();
};

// =========================================================================== diaColoSkin
// Colour chooser: the toolkit's colour dialog embedded in a skinned frame. Not modal.
class diaColoSkin : public QFrame
{
    Q_OBJECT

public:
    diaColoSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pColo);

    // The buttons' texts in the interface language (an empty text keeps the English one).
    void fButtText(const QString &sConf, const QString &sCanc, const QString &sAddc);

    QWidget *parWin;
    QFrame *parMen;
    QColorDialog *diaColo;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sClosed();
    void sColorGet(QColor);

public slots:
    void fGridClos();
    void fColorGet(QColor cColo);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
    QPushButton *butConf = nullptr;
    QPushButton *butCanc = nullptr;
    QPushButton *butAddc = nullptr;
};

// =========================================================================== diaFontSkin
// Font chooser: the toolkit's font dialog embedded in a skinned frame. Not modal.
class diaFontSkin : public QFrame
{
    Q_OBJECT

public:
    diaFontSkin(QWidget *parent, QFrame *menu, QString pTitl, QFont pFont);

    // The buttons' texts in the interface language (an empty text keeps the English one).
    void fButtText(const QString &sConf, const QString &sCanc);

    QWidget *parWin;
    QFrame *parMen;
    QFontDialog *diaFont;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sClosed();
    void sFontGet(QFont);

public slots:
    void fGridClos();
    void fFontGet(QFont cFont);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
    QPushButton *butConf = nullptr;
    QPushButton *butCanc = nullptr;
};

// =========================================================================== diaFileSkin
// Title file chooser (.srt and .txt): the toolkit's file dialog embedded in a skinned
// frame. Not modal; the frame deletes itself when closed.
class diaFileSkin : public QFrame
{
    Q_OBJECT

public:
    diaFileSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pFold, QString pFile,
                QString pType);

    // The buttons' texts in the interface language (an empty text keeps the English one).
    void fButtText(const QString &sConf, const QString &sCanc);

    QWidget *parWin;
    QFrame *parMen;
    QFileDialog *diaFile;
    int iCx = 0;
    int iCy = 0;
    int iPr = 0;
    int iPb = 0;
    int iPm = 0;

signals:
    void sClosed();
    void sFileGet(QString);

public slots:
    void fGridClos();
    void fFileGet(QString cFile);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    static int moveCounter;
    QPushButton *butConf = nullptr;
    QPushButton *butCanc = nullptr;
};
