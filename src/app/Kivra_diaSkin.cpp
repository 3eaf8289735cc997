/*
 * Builds the application's frameless windows: draggable frames inside the screen window, modal
 * dialogs and a message box. The skinned frames and dialogs with a title record the desktop
 * bounds, resolve their position, apply a style sheet and then add the title and, where there is
 * one, the close button. A mouse press stores the global pointer position, and later moves shift
 * or resize the window by the distance from it. Keys that a window does not use itself are handed
 * to its parent window. Automatic placement reads one shared area, so fCalcArea() affects windows
 * placed or repositioned after the call. The message box instead rebuilds its whole content on
 * every fMess() call and blocks until it is answered.
 */
#include "Kivra_diaSkin.h"

#include "Kivra_diaButt.h"
#include "Kivra_diaSkinParts.h"
#include "Kivra_toolTip.h"
#include "LineWidthBound.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QToolButton>

#include <algorithm>

// ============================================================ shared frame machinery

namespace {

// The desktop: the union of all screens, as the screen window covers it.
QRect desktopRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

int resolveLeft(int pLefx, int pWidt)
{
    // -1 asks for automatic placement, so it cannot be used as a real coordinate; other values,
    // negative ones included, are taken as they are.
    return pLefx == -1 ? fCalcPosX(pWidt) : pLefx;
}

int resolveTop(int pTopy, int pHeig, QFrame *menu)
{
    return pTopy == -1 ? fCalcPosY(pHeig, menu) : pTopy;
}

QPoint globalPos(const QMouseEvent *e)
{
    return e->globalPosition().toPoint();
}

// Where a drag to the global mouse position `g` puts the frame: never off the desktop, at
// least one pixel from the left and top edges, touching at most the right and bottom ones.
QPoint boundedDragPos(const QWidget *w, const QPoint &g, int iCx, int iCy, int iPr, int iPb)
{
    int nFx = w->x() + (g.x() - iCx);
    if (nFx <= 0)
        nFx = 1;
    // The far edge is tested last and wins if both limits apply. With iPr 1919 and a frame 400
    // wide, the largest x is 1519.
    if (nFx > iPr - w->width())
        nFx = iPr - w->width();
    int nFy = w->y() + (g.y() - iCy);
    if (nFy <= 0)
        nFy = 1;
    if (nFy > iPb - w->height())
        nFy = iPb - w->height();
    return QPoint(nFx, nFy);
}

QString dialogButtonRules()
{
    return QStringLiteral(
        "QPushButton {min-height:20px;max-height:20px;min-width:70px;max-width:90px;"
        "background-color:#202020;color:#ffffff;border:1px solid #555555;border-radius:3px;"
        "text-align:left;padding-left:2px;}"
        "QPushButton:hover {border-color:#0055aa;}");
}

} // namespace

namespace skinParts {

QString appFamily()
{
    return QApplication::font().family();
}

void recordBounds(int &iPr, int &iPb, int &iPm)
{
    // The bounds are a snapshot taken at construction. A 1920 x 1080 desktop gives iPr 1919, iPb
    // 1079 and iPm 540.
    const QRect desk = desktopRect();
    iPr = desk.width() - 1;
    iPb = desk.height() - 1;
    iPm = desk.height() / 2;
}

// Fixed size, no margins, arrow cursor, placed; shared by every skinned frame.
void fixGeometry(QWidget *w, int left, int top, int width, int height)
{
    // Equal minimum and maximum sizes lock the frame's size, so layouts and later resize() calls
    // cannot change it.
    w->setMinimumSize(width, height);
    w->setMaximumSize(width, height);
    w->setContentsMargins(0, 0, 0, 0);
    w->setCursor(Qt::ArrowCursor);
    w->setGeometry(left, top, width, height);
}

// Titles come from the language table and may name a file: plain text, never markup.
QLabel *makeTitle(QWidget *frame, const QString &text, int width, const QString &style)
{
    auto *label = new QLabel(frame);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    label->setMinimumSize(width, 30);
    label->move(0, 0);
    return label;
}

QToolButton *makeCloseButton(QWidget *frame, int width)
{
    auto *button = new QToolButton(frame);
    button->setStyleSheet(fStylClos());
    button->setContentsMargins(0, 0, 0, 0);
    button->setFixedSize(16, 16);
    // The button sits inside the title's 30 px band, so it must be created after the title: later
    // siblings lie on top, and a label above it would take its clicks. In a frame 400 wide it
    // covers x 378 to 393.
    button->move(width - 22, 7);
    button->setAutoRepeat(false);
    return button;
}

// A drag step handled on every second move event only; the skipped event loses nothing
// because the next one measures from the last handled position.
void dragEverySecondMove(QWidget *w, QMouseEvent *e, int &counter, int &iCx, int &iCy, int iPr,
                         int iPb)
{
    // The counter goes 1 (skipped), 2 (handled), then back to 0. After a press at x 100, a move to
    // 103 does nothing and the next one to 107 shifts the frame by the full 7 px. The callers pass
    // a static member, so all windows of one class share the count.
    ++counter;
    if (counter % 2 == 1)
        return;
    const QPoint g = globalPos(e);
    w->move(boundedDragPos(w, g, iCx, iCy, iPr, iPb));
    // The reference follows the pointer even when the position was limited at an edge, so the
    // frame starts moving back as soon as the pointer turns round.
    iCx = g.x();
    iCy = g.y();
    counter = 0;
}

void pressToDrag(QWidget *w, QMouseEvent *e, int &iCx, int &iCy)
{
    const QPoint g = globalPos(e);
    iCx = g.x();
    iCy = g.y();
    // Raising and focusing bring the pressed window to the front and direct the following key
    // presses, such as Escape, to it.
    w->raise();
    w->setFocus();
}

} // namespace skinParts

using namespace skinParts;

namespace {
// Shared by all automatic placement; it stays empty until fCalcArea() sets it.
QRect operatorArea;

QRect placingArea()
{
    // The fallback has the desktop's size but starts at 0,0, not at the desktop's own top left
    // corner.
    return operatorArea.isEmpty() ? QRect(QPoint(), desktopRect().size()) : operatorArea;
}
} // namespace

void fCalcArea(const QRect &rArea)
{
    operatorArea = rArea;
}

int fCalcPosX(int iWidt)
{
    const QRect area = placingArea();
    // An area starting at x 1920 and 1920 wide places a window of width 400 at 1920 + 760 = 2680.
    return area.x() + (area.width() - iWidt) / 2;
}

int fCalcPosY(int iHeig, QFrame *parMen)
{
    const QRect area = placingArea();
    const int heig = area.height();
    // Without a control bar there is nothing to stand next to: centre vertically.
    if (!parMen)
        return area.y() + (heig - iHeig) / 2;
    // The bar's top edge alone decides the side, and exactly half way still counts as the upper
    // half. In an area 1080 high from y 0, a bar at 1000 puts a window of height 300 at 700; a bar
    // at 50 with height 40 puts it at 90. The result is not limited to the area, so a tall window
    // can get a negative y.
    const int barTop = parMen->y();
    if (barTop - area.y() > heig / 2)
        return barTop - iHeig;
    return barTop + parMen->height();
}

QString fStylFram()
{
    // These declarations have no selector, so they also reach the frame's child widgets, border
    // included, unless a child's own style overrides them.
    return QStringLiteral("font:normal 11px ") + appFamily()
           + QStringLiteral(";background-color:#151515;color:#ffffff;"
                            "border:1px solid #0055aa;border-radius:3px;");
}

QString fStylTitl()
{
    return QStringLiteral("font:bold;color:#0055aa;padding-left:10px;");
}

QString fStylClos()
{
    return QStringLiteral("QToolButton {image:url(:/Imag/Kivra_clos.png);border:none;"
                          "background-color:transparent;} "
                          "QToolButton:hover {image:url(:/Imag/Kivra_clos_over.png);"
                          "background-color:transparent;}");
}

// ================================================================================ diaSkin

int diaSkin::moveCounter = 0;

diaSkin::diaSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig, int pLefx,
                 int pTopy)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    // Must run before the first drag, since the move handler limits the frame with iPr and iPb.
    recordBounds(iPr, iPb, iPm);
    const int left = resolveLeft(pLefx, pWidt);
    const int top = resolveTop(pTopy, pHeig, menu);
    setStyleSheet(withToolTipRule(fStylFram()));
    fixGeometry(this, left, top, pWidt, pHeig);
    labTitl = makeTitle(this, pTitl, pWidt, fStylTitl());
    connect(makeCloseButton(this, pWidt), &QToolButton::clicked, this, &diaSkin::fGridClos);
    // An explicitly hidden child stays hidden when its parent is shown, so the owner has to show
    // the frame itself.
    hide();
}

void diaSkin::fRePosi()
{
    // Goes back to the automatic position, even if the constructor was given explicit coordinates.
    move(fCalcPosX(width()), fCalcPosY(height(), parMen));
}

void diaSkin::fGridClos()
{
    // Directly connected slots run while the frame is still visible, because it closes only after
    // the signal.
    emit sClosed();
    close();
}

void diaSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaSkin::keyPressEvent(QKeyEvent *e)
{
    // An accepted key is not also propagated to the parent by Qt, so the parent gets it just once,
    // through the forwarding below.
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =============================================================================== grpSkin

grpSkin::grpSkin(QWidget *parent, int pWidt, int pHeig, int pLefx, int pTopy) : QFrame(parent)
{
    setStyleSheet(withToolTipRule(QStringLiteral("background-color:#222222;color:#ffffff;"
                                                 "border:1px solid #222222;border-radius:3px;")));
    // The position is used literally; -1 has no special meaning here, unlike in the titled frames.
    fixGeometry(this, pLefx, pTopy, pWidt, pHeig);
    // A child added to a parent that is already visible would otherwise stay hidden.
    show();
}

// =========================================================================== diaExitSkin

int diaExitSkin::moveCounter = 0;

diaExitSkin::diaExitSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig,
                         int pLefx, int pTopy)
    : QDialog(parent), parWin(parent), parMen(menu)
{
    // A window of its own above the screen window, without a window-system frame.
    setParent(parent, Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    recordBounds(iPr, iPb, iPm);
    const int left = resolveLeft(pLefx, pWidt);
    const int top = resolveTop(pTopy, pHeig, menu);
    const QString f = appFamily();
    // Selectors keep the rules for dialog, labels and push buttons apart. The close button is a
    // QToolButton, so the push button sizes do not touch it.
    setStyleSheet(withToolTipRule(QStringLiteral("QDialog {font:normal 11px ") + f
                                  + QStringLiteral(";color:#ffffff;background-color:#000000;"
                                                   "border:1px solid #0055aa;border-radius:3px;}"
                                                   "QLabel {font:bold 11px ")
                                  + f
                                  + QStringLiteral(";background-color:transparent;color:#0055aa;"
                                                   "border:1px solid #0055aa;border-radius:3px;"
                                                   "text-align:left;padding-left:5px;}")
                                  + dialogButtonRules()));
    fixGeometry(this, left, top, pWidt, pHeig);
    labTitl = makeTitle(this, pTitl, pWidt, fStylTitl());
    connect(makeCloseButton(this, pWidt), &QToolButton::clicked, this, &diaExitSkin::fGridClos);
    hide();
}

void diaExitSkin::fRePosi()
{
    move(fCalcPosX(width()), fCalcPosY(height(), parMen));
}

void diaExitSkin::fGridClos()
{
    emit sClosed();
    // Closing a visible dialog rejects it, which ends a running exec() with the Rejected result.
    close();
}

void diaExitSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaExitSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaExitSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaConfSkin

int diaConfSkin::moveCounter = 0;

diaConfSkin::diaConfSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig,
                         int pLefx, int pTopy)
    : QDialog(parent), parWin(parent), parMen(menu)
{
    // Qt::Window keeps the dialog a top-level window although it has a parent; without that flag
    // it would be embedded in the parent as a child widget.
    setParent(parent, Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    recordBounds(iPr, iPb, iPm);
    const int left = resolveLeft(pLefx, pWidt);
    const int top = resolveTop(pTopy, pHeig, menu);
    const QString f = appFamily();
    setStyleSheet(withToolTipRule(QStringLiteral("QDialog {font:normal 11px ") + f
                                  + QStringLiteral(";color:#ffffff;background-color:#151515;"
                                                   "border:1px solid #0055aa;border-radius:3px;}"
                                                   "QLabel {font:bold 11px ")
                                  + f
                                  + QStringLiteral(";background-color:transparent;color:#ffffff;"
                                                   "border:1px solid #0055aa;border-radius:3px;"
                                                   "text-align:left;padding-left:5px;}")
                                  + dialogButtonRules()));
    fixGeometry(this, left, top, pWidt, pHeig);
    labTitl =
        makeTitle(this, pTitl, pWidt, QStringLiteral("font:bold;color:#ffffff;padding-left:10px;"));
    hide();
}

void diaConfSkin::fRePosi()
{
    move(fCalcPosX(width()), fCalcPosY(height(), parMen));
}

void diaConfSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaConfSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

// QDialog's own handler is not called, because it would reject the dialog on Escape.
void diaConfSkin::keyPressEvent(QKeyEvent *e)
{
    // Escape is swallowed: the choice must be confirmed before the file is read.
    e->accept();
    if (e->key() != Qt::Key_Escape)
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaInfoSkin

diaInfoSkin::diaInfoSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig,
                         int pLefx, int pTopy)
    : diaInfoSkin(parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy, 164, 308)
{
}

diaInfoSkin::diaInfoSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig,
                         int pLefx, int pTopy, int minHeight, int maxHeight)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    recordBounds(iPr, iPb, iPm);
    // iX, iY, iW and iH mirror the real geometry, and resizing calculates from them. Code that
    // moves or resizes the frame must update them too, or the next border drag starts from old
    // values. pHeig should lie within minHeight and maxHeight, since iH keeps it unlimited while
    // Qt limits the real height.
    iX = resolveLeft(pLefx, pWidt);
    iY = resolveTop(pTopy, pHeig, menu);
    iW = pWidt;
    iH = pHeig;
    sStylBord = QStringLiteral("border:none;background-color:transparent;");
    setStyleSheet(withToolTipRule(fStylFram()));
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    // The width is fixed; only the height may vary between the two limits.
    setMinimumSize(iW, minHeight);
    setMaximumSize(iW, maxHeight);
    setGeometry(iX, iY, iW, iH);
    labTitl = makeTitle(this, pTitl, iW, fStylTitl());
    connect(makeCloseButton(this, iW), &QToolButton::clicked, this, &diaInfoSkin::fGridClos);

    const QPixmap sizeImage(QStringLiteral(":/Imag/Kivra_size_vert.png"));
    const QCursor sizeCursor = sizeImage.isNull() ? QCursor(Qt::SizeVerCursor) : QCursor(sizeImage);
    auto makeBorder = [&](int top) {
        // The strip handles no mouse events, so Qt passes them up to the frame with coordinates
        // converted to it. The strip itself only supplies the cursor.
        auto *border = new QFrame(this);
        border->setFrameShape(QFrame::NoFrame);
        border->setStyleSheet(sStylBord);
        border->setCursor(sizeCursor);
        border->setGeometry(0, top, iW, 5);
        border->raise();
        return border;
    };
    fraSizT = makeBorder(0);
    fraSizB = makeBorder(iH - 5);
    hide();
}

void diaInfoSkin::fRePosi()
{
    iX = fCalcPosX(width());
    iY = fCalcPosY(height(), parMen);
    move(iX, iY);
}

void diaInfoSkin::fGridClos()
{
    emit sClosed();
    close();
}

void diaInfoSkin::fGridSizeVert(bool pB, int pD)
{
    // pD is the upward pointer distance. At the bottom border it shrinks the frame, at the top
    // border it makes it grow: with iY 200, iH 250 and pD 10, a top drag gives height 260 and y
    // 190, so the bottom edge stays at 450.
    const int jH = pB ? iH - pD : iH + pD;
    // A step beyond the limits is dropped whole, not cut to fit: at height 300 with a maximum of
    // 308, a step of 12 changes nothing.
    if (jH < minimumHeight() || jH > maximumHeight())
        return;
    // Growing upwards past the top of the desktop would hide the title and close button.
    if (!pB && iY - pD < 1)
        return;
    iH = jH;
    resize(iW, iH);
    if (!pB)
        iY -= pD;
    // Growing downwards past the desktop pushes the frame up instead. With iPb 1079 and height
    // 260, y is at most 819.
    if (iY > iPb - iH)
        iY = iPb - iH;
    move(iX, iY);
    // Direct children only, so scroll areas nested inside the owner's content keep their own size.
    const auto areas = findChildren<QAbstractScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractScrollArea *area : areas)
        area->resize(area->width(), iH - 33);
    fGridSizeBord();
}

void diaInfoSkin::fGridSizeBord()
{
    fraSizB->setGeometry(0, iH - 5, iW, 5);
    // The owner adds its content after construction; keep the borders above it.
    fraSizT->raise();
    fraSizB->raise();
}

void diaInfoSkin::mousePressEvent(QMouseEvent *e)
{
    // The y position is relative to the frame, so the whole width of a border acts as a grip. The
    // flags hold until the next press, which decides anew between resizing and dragging.
    const int y = e->position().toPoint().y();
    bSizT = y >= 0 && y <= 5;
    bSizB = y >= iH - 5 && y <= iH;
    const QPoint g = globalPos(e);
    iCx = g.x();
    iCy = g.y();
}

void diaInfoSkin::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint g = globalPos(e);
    if (bSizT) {
        fGridSizeVert(false, iCy - g.y());
    } else if (bSizB) {
        fGridSizeVert(true, iCy - g.y());
    } else {
        const QPoint to = boundedDragPos(this, g, iCx, iCy, iPr, iPb);
        iX = to.x();
        iY = to.y();
        move(to);
    }
    // Updated even after a refused resize step, so each move passes on only the distance since the
    // previous event.
    iCx = g.x();
    iCy = g.y();
}

void diaInfoSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaHelpSkin

diaHelpSkin::diaHelpSkin(QWidget *parent, QFrame *menu, QString pTitl, int pWidt, int pHeig,
                         int pLefx, int pTopy)
    : diaInfoSkin(parent, menu, pTitl, pWidt, pHeig, pLefx, pTopy, 236, pHeig)
{
}

// ============================================================================== messSkin

messSkin::messSkin() : QDialog(nullptr) { }

namespace {

// A word wider than the box cannot wrap at a blank: it may break anywhere instead, so that
// no part of it runs past the box's edge.
QString breakableWords(const QString &piece, const QFontMetrics &fm, int width)
{
    // Splitting keeps empty parts, so runs of several blanks survive the join at the end.
    const QStringList words = piece.split(QLatin1Char(' '));
    QStringList out;
    for (const QString &word : words) {
        if (lineWidth(fm, word) <= width) {
            out << word;
            continue;
        }
        QString broken;
        for (const QChar c : word) {
            if (!broken.isEmpty())
                broken += QChar(0x200B); // a zero-width break opportunity
            broken += c;
        }
        out << broken;
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

bool messSkin::fMess(QWidget *parent, QFrame *menu, QString sMess, QString sBut1, QString sBut2,
                     bool bFocY)
{
    parWin = parent;
    parMen = menu;
    // Stays false when the box is left by Escape, so that counts as the second answer.
    bOk = false;
    // A box asked a second time shows only its new message, with one key forwarder.
    const QObjectList earlier = children();
    // Works on a copy of the list, because each deleted child removes itself from children(). The
    // pointers are then cleared so that none refers to a deleted widget; bN stays null in a box
    // with one button.
    qDeleteAll(earlier);
    labMess = nullptr;
    bY = nullptr;
    bN = nullptr;
    QApplication::beep();

    // Every piece is shown: a long list of problems scrolls rather than losing its end.
    QStringList pieces = sMess.split(QLatin1Char('|'));
    for (QString &piece : pieces)
        piece = piece.trimmed();
    int lH = 18 * int(pieces.size());

    // Chosen by character count, which need not be the widest in pixels; the loop over all pieces
    // further down covers that case.
    qsizetype widest = 0;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (pieces.at(i).size() > pieces.at(widest).size())
            widest = i;
    }
    // This size is 11 points, while the label uses 11 pixels, so this is only a first estimate. A
    // width of 500 gives 400; if the shown text needs 412, the width becomes 422.
    QFont measure(appFamily(), 11, QFont::Normal);
    int lW = int(lineWidth(QFontMetrics(measure), pieces.at(widest)) / 1.25);
    // The label's own face (11 px) and its left padding: the box is never narrower than
    // the text it shows.
    QFont shown(appFamily());
    shown.setPixelSize(11);
    const QFontMetrics shownMetrics(shown);
    int need = 0;
    for (const QString &piece : std::as_const(pieces))
        need = std::max(need, lineWidth(shownMetrics, piece));
    lW = std::max(lW, need + 10);
    if (lW % 2 != 0)
        ++lW;

    // Within the screen: a wider text wraps, a taller one scrolls.
    const QRect desk = desktopRect();
    // On a 1920 x 1080 desktop the box may be 1880 wide and its text 990 high. The lower limits
    // keep both values usable when no screen is reported.
    const int maxW = std::max(180, desk.width() - 40);
    const int maxLH = std::max(18, desk.height() - 40 - 50);
    const bool wrap = lW + 20 > maxW;
    if (wrap)
        lW = maxW - 20;

    setParent(parent, Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    const QString f = appFamily();
    setStyleSheet(
        withToolTipRule(QStringLiteral("QDialog {font:normal 11px ") + f
                        + QStringLiteral(";color:#000000;background-color:#151515;"
                                         "border:1px solid #33ff33;border-radius:3px;}"
                                         "QLabel {font:normal 11px ")
                        + f
                        + QStringLiteral(";color:#000000;background-color:#33ff33;border:none;"
                                         "text-align:left;padding-left:5px;}"
                                         "QPushButton {font:normal 11px ")
                        + f
                        + QStringLiteral(";height:20px;;width:70px;background-color:#202020;"
                                         "color:#ffffff;border:1px solid #555555;border-radius:3px;"
                                         "text-align:left;padding-left:2px;}"
                                         "QPushButton:hover {border-color:#cccccc;}"
                                         "QScrollArea {background-color:#33ff33;border:none;}")));

    // Created first so that it lies beneath the text and the buttons.
    auto *back = new QLabel(QString(), this);
    auto *area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    // Keeps the keyboard focus on the buttons.
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    labMess = new QLabel;
    // Messages may quote title text; show it as it is, never as markup.
    labMess->setTextFormat(Qt::PlainText);
    labMess->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->setWidget(labMess);
    // Applies the style sheet's font and padding now; the size queries below would otherwise
    // measure with the default ones.
    labMess->ensurePolished();

    // Up to five lines take 18 px each, as the box always had; a longer text takes the
    // height its lines need, so a long list has no empty band around it.
    const int ruleH = pieces.size() <= 5 ? lH : 0;
    // Lays the text out at a width and returns the height it takes.
    auto layOut = [&](int width) {
        if (!wrap) {
            labMess->setText(pieces.join(QLatin1Char('\n')));
            return std::max(ruleH, labMess->sizeHint().height());
        }
        QStringList broken;
        for (const QString &piece : std::as_const(pieces))
            broken << breakableWords(piece, shownMetrics, width - 12);
        labMess->setWordWrap(true);
        labMess->setText(broken.join(QLatin1Char('\n')));
        return std::max(ruleH, labMess->heightForWidth(width));
    };
    int labelW = lW;
    lH = layOut(labelW);
    int areaW = lW;
    int visibleH = lH;
    if (lH > maxLH) {
        visibleH = maxLH;
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The bar takes width from the text. Wrapped text is laid out again in the narrower label,
        // since it may need more lines. Unwrapped text keeps its layout and the area grows
        // instead, up to the limit: 400 with a bar of 15 gives an area of 415.
        const int bar = area->verticalScrollBar()->sizeHint().width();
        if (wrap) {
            labelW = lW - bar;
            lH = layOut(labelW);
        } else {
            areaW = std::min(lW + bar, maxW - 20);
            labelW = areaW - bar;
        }
    } else {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The scroll area does not resize its widget by itself, so the label needs its full height
    // here for the text to scroll.
    labMess->resize(labelW, lH);

    const int iW = std::max(areaW + 20, 180);
    // The 50 px are 10 above the text, 10 between text and buttons, 20 for the buttons and 10
    // below. A text height of 54 gives a box of 104 with its buttons at y 74.
    const int iH = visibleH + 50;
    setFixedSize(iW, iH);
    // The inset of one pixel leaves the dialog's border visible.
    back->setGeometry(1, 1, iW - 2, iH - 2);
    area->setGeometry((iW - areaW) / 2, 10, areaW, visibleH);

    const bool two = !sBut2.isEmpty();
    bY = new QPushButton(QIcon(QStringLiteral(":/Imag/Kivra_okok.png")), sBut1, this);
    bY->setIconSize(QSize(16, 16));
    // At the minimum width of 180, two buttons cover x 10 to 79 and 97 to 166, and a single one 55
    // to 124.
    bY->setGeometry(two ? iW / 2 - 80 : iW / 2 - 35, iH - 30, 70, 20);
    bY->setFocus();
    connect(bY, &QPushButton::clicked, this, &messSkin::fButY);
    if (two) {
        bN = new QPushButton(QIcon(QStringLiteral(":/Imag/Kivra_canc.png")), sBut2, this);
        bN->setIconSize(QSize(16, 16));
        bN->setGeometry(iW / 2 + 7, iH - 30, 70, 20);
        if (!bFocY)
            bN->setFocus();
        connect(bN, &QPushButton::clicked, this, &messSkin::fButN);
    } else {
        // A notice never holds the show: its keys step the show under it; the button,
        // Return and Escape close it.
        forwardShowKeys(this, parent);
    }

    // Next to the bar, but never off the screen.
    int top = fCalcPosY(iH, menu);
    // The top limit is applied last and wins for a tall box: a bar at y 560 and a height of 700
    // give -140, which becomes 1 on a desktop starting at 0.
    top = std::max(desk.top() + 1, std::min(top, desk.bottom() - iH));
    move(fCalcPosX(iW), top);
    exec();
    return bOk;
}

void messSkin::fButY()
{
    // close() ends the exec() in fMess(), which then returns this value.
    bOk = true;
    close();
}

void messSkin::fButN()
{
    bOk = false;
    close();
}
