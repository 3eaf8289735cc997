#include "Kivra_diaSkin.h"

#include "Kivra_diaButt.h"
#include "Kivra_toolTip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <limits>

// ============================================================ shared frame machinery

namespace {

// The desktop: the union of all screens, as the screen window covers it.
QRect desktopRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect();
}

QString appFamily()
{
    return QApplication::font().family();
}

void recordBounds(int &iPr, int &iPb, int &iPm)
{
    const QRect desk = desktopRect();
    iPr = desk.width() - 1;
    iPb = desk.height() - 1;
    iPm = desk.height() / 2;
}

int resolveLeft(int pLefx, int pWidt)
{
    return pLefx == -1 ? fCalcPosX(pWidt) : pLefx;
}

int resolveTop(int pTopy, int pHeig, QFrame *menu)
{
    return pTopy == -1 ? fCalcPosY(pHeig, menu) : pTopy;
}

// Fixed size, no margins, arrow cursor, placed; shared by every skinned frame.
void fixGeometry(QWidget *w, int left, int top, int width, int height)
{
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
    button->move(width - 22, 7);
    button->setAutoRepeat(false);
    return button;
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
    if (nFx > iPr - w->width())
        nFx = iPr - w->width();
    int nFy = w->y() + (g.y() - iCy);
    if (nFy <= 0)
        nFy = 1;
    if (nFy > iPb - w->height())
        nFy = iPb - w->height();
    return QPoint(nFx, nFy);
}

// A drag step handled on every second move event only; the skipped event loses nothing
// because the next one measures from the last handled position.
void dragEverySecondMove(QWidget *w, QMouseEvent *e, int &counter, int &iCx, int &iCy, int iPr,
                         int iPb)
{
    ++counter;
    if (counter % 2 == 1)
        return;
    const QPoint g = globalPos(e);
    w->move(boundedDragPos(w, g, iCx, iCy, iPr, iPb));
    iCx = g.x();
    iCy = g.y();
    counter = 0;
}

void pressToDrag(QWidget *w, QMouseEvent *e, int &iCx, int &iCy)
{
    const QPoint g = globalPos(e);
    iCx = g.x();
    iCy = g.y();
    w->raise();
    w->setFocus();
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

int fCalcPosX(int iWidt)
{
    return (desktopRect().width() - iWidt) / 2;
}

int fCalcPosY(int iHeig, QFrame *parMen)
{
    const int heig = desktopRect().height();
    // Without a control bar there is nothing to stand next to: centre vertically.
    if (!parMen)
        return (heig - iHeig) / 2;
    const int barTop = parMen->y();
    if (barTop > heig / 2)
        return barTop - iHeig;
    return barTop + parMen->height();
}

QString fStylFram()
{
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
    recordBounds(iPr, iPb, iPm);
    const int left = resolveLeft(pLefx, pWidt);
    const int top = resolveTop(pTopy, pHeig, menu);
    setStyleSheet(withToolTipRule(fStylFram()));
    fixGeometry(this, left, top, pWidt, pHeig);
    labTitl = makeTitle(this, pTitl, pWidt, fStylTitl());
    connect(makeCloseButton(this, pWidt), &QToolButton::clicked, this, &diaSkin::fGridClos);
    hide();
}

void diaSkin::fRePosi()
{
    move(fCalcPosX(width()), fCalcPosY(height(), parMen));
}

void diaSkin::fGridClos()
{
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
    fixGeometry(this, pLefx, pTopy, pWidt, pHeig);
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
    iX = resolveLeft(pLefx, pWidt);
    iY = resolveTop(pTopy, pHeig, menu);
    iW = pWidt;
    iH = pHeig;
    sStylBord = QStringLiteral("border:none;background-color:transparent;");
    setStyleSheet(withToolTipRule(fStylFram()));
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setMinimumSize(iW, minHeight);
    setMaximumSize(iW, maxHeight);
    setGeometry(iX, iY, iW, iH);
    labTitl = makeTitle(this, pTitl, iW, fStylTitl());
    connect(makeCloseButton(this, iW), &QToolButton::clicked, this, &diaInfoSkin::fGridClos);

    const QPixmap sizeImage(QStringLiteral(":/Imag/Kivra_size_vert.png"));
    const QCursor sizeCursor = sizeImage.isNull() ? QCursor(Qt::SizeVerCursor) : QCursor(sizeImage);
    auto makeBorder = [&](int top) {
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
    const int jH = pB ? iH - pD : iH + pD;
    if (jH < minimumHeight() || jH > maximumHeight())
        return;
    // Growing upwards past the top of the desktop would hide the title and close button.
    if (!pB && iY - pD < 1)
        return;
    iH = jH;
    resize(iW, iH);
    if (!pB)
        iY -= pD;
    if (iY > iPb - iH)
        iY = iPb - iH;
    move(iX, iY);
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

bool messSkin::fMess(QWidget *parent, QFrame *menu, QString sMess, QString sBut1, QString sBut2)
{
    parWin = parent;
    parMen = menu;
    bOk = false;
    QApplication::beep();

    QStringList pieces = sMess.split(QLatin1Char('|'));
    if (pieces.size() > 5)
        pieces = pieces.mid(0, 5);
    for (QString &piece : pieces)
        piece = piece.trimmed();
    const int lH = 18 * int(pieces.size());

    qsizetype widest = 0;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (pieces.at(i).size() > pieces.at(widest).size())
            widest = i;
    }
    QFont measure(appFamily(), 11, QFont::Normal);
    int lW = int(QFontMetrics(measure).horizontalAdvance(pieces.at(widest)) / 1.25);
    if (lW % 2 != 0)
        ++lW;
    const int iW = std::max(lW + 20, 180);
    const int iH = lH + 50;

    setParent(parent, Qt::Window | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(iW, iH);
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
                                         "QPushButton:hover {border-color:#cccccc;}")));

    auto *back = new QLabel(QString(), this);
    back->setGeometry(1, 1, iW - 2, iH - 2);
    labMess = new QLabel(this);
    // Messages may quote title text; show it as it is, never as markup.
    labMess->setTextFormat(Qt::PlainText);
    labMess->setText(pieces.join(QLatin1Char('\n')));
    labMess->setGeometry((iW - lW) / 2, 10, lW, lH);

    const bool two = !sBut2.isEmpty();
    bY = new QPushButton(QIcon(QStringLiteral(":/Imag/Kivra_okok.png")), sBut1, this);
    bY->setIconSize(QSize(16, 16));
    bY->setGeometry(two ? iW / 2 - 80 : iW / 2 - 35, iH - 30, 70, 20);
    bY->setFocus();
    connect(bY, &QPushButton::clicked, this, &messSkin::fButY);
    if (two) {
        bN = new QPushButton(QIcon(QStringLiteral(":/Imag/Kivra_canc.png")), sBut2, this);
        bN->setIconSize(QSize(16, 16));
        bN->setGeometry(iW / 2 + 7, iH - 30, 70, 20);
        bN->setFocus();
        connect(bN, &QPushButton::clicked, this, &messSkin::fButN);
    }

    move(fCalcPosX(iW), fCalcPosY(iH, menu));
    exec();
    return bOk;
}

void messSkin::fButY()
{
    bOk = true;
    close();
}

void messSkin::fButN()
{
    bOk = false;
    close();
}

// ====================================================================== chooser frames

namespace {

// Frame, title and close button of a chooser; the caller connects the close button. The
// frame is centred and placed on the centre side of the control bar.
struct ChooserChrome
{
    QLabel *title;
    QToolButton *close;
};

ChooserChrome buildChooserFrame(QFrame *frame, QFrame *menu, const QString &title, int width,
                                int height, const QString &style)
{
    frame->setStyleSheet(withToolTipRule(style));
    fixGeometry(frame, fCalcPosX(width), fCalcPosY(height, menu), width, height);
    return {makeTitle(frame, title, width, fStylTitl()), makeCloseButton(frame, width)};
}

// The embedded dialog fills the frame below the title band. Where the toolkit's dialog needs
// more room than that, the frame grows to its minimum rather than cutting it off.
void fitChooser(QFrame *frame, QDialog *dialog, QFrame *menu, const ChooserChrome &chrome)
{
    dialog->ensurePolished();
    if (dialog->layout())
        dialog->layout()->invalidate();
    const QSize need = dialog->minimumSizeHint();
    const int width = std::max(frame->width(), need.width() + 2);
    const int height = std::max(frame->height(), need.height() + 31);
    if (width != frame->width() || height != frame->height()) {
        fixGeometry(frame, fCalcPosX(width), fCalcPosY(height, menu), width, height);
        chrome.title->setMinimumSize(width, 30);
        chrome.close->move(width - 22, 7);
    }
    dialog->resize(width - 2, height - 31);
}

// The toolkit's font dialog picks the first style of the family when the font's style
// has no exact name there (plain "DejaVu Sans" came back as "Oblique"); name the style
// that matches the font's slant and weight so that confirming unchanged keeps the font.
QFont withMatchingStyleName(QFont font)
{
    if (!font.styleName().isEmpty())
        return font;
    const QStringList styles = QFontDatabase::styles(font.family());
    if (styles.isEmpty() || styles.contains(QFontDatabase::styleString(font)))
        return font;
    QString best;
    int bestScore = std::numeric_limits<int>::max();
    for (const QString &style : styles) {
        const QFont candidate = QFontDatabase::font(font.family(), style, 12);
        if (candidate.italic() != font.italic())
            continue;
        // Same weight first; then the plainest name ("Book" before "Condensed").
        const int score = std::abs(candidate.weight() - font.weight()) * 1000 + int(style.size());
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

// Embedded, not a window: drawn inside the frame, never the platform's own chooser.
void embedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::SubWindow);
    dialog->setCursor(Qt::ArrowCursor);
    dialog->move(1, 30);
}

void styleButton(QPushButton *button, const QString &text, const QString &icon,
                 const QString &style)
{
    if (!button)
        return;
    button->setText(text);
    if (icon.isEmpty()) {
        button->setIcon(QIcon());
        button->setIconSize(QSize(0, 0));
    } else {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(16, 16));
    }
    button->setStyleSheet(withToolTipRule(style));
}

QPushButton *standardButton(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    const auto boxes = dialog->findChildren<QDialogButtonBox *>();
    for (QDialogButtonBox *box : boxes) {
        if (QPushButton *button = box->button(which))
            return button;
    }
    return nullptr;
}

const QString kOkIcon = QStringLiteral(":/Imag/Kivra_okok.png");
const QString kCancelIcon = QStringLiteral(":/Imag/Kivra_canc.png");

QString styleS1()
{
    return QStringLiteral("height:20px;width:90px;background-color:#151515;color:#555555;"
                          "border:none;padding-left:2px;");
}

QString styleS2()
{
    return QStringLiteral("height:20px;width:70px;background-color:#151515;color:#ffffff;"
                          "border:1px solid #0055aa;border-radius:3px;text-align:left;"
                          "padding-left:2px;");
}

QString styleS3()
{
    return QStringLiteral(";height:20px;width:70px;background-color:#151515;color:#ffffff;"
                          "border:1px solid #0055aa;border-radius:3px;text-align:left;"
                          "padding-left:2px;");
}

QString comboRules()
{
    return QStringLiteral(
        "QComboBox:editable {background-color:#aaaaaa;color:#000000;"
        "border:1px solid #555555;}"
        "QComboBox:!editable {background-color:#aaaaaa;color:#000000;border:none;}"
        "QComboBox QAbstractItemView {selection-background-color:#aaaaaa;color:#000000;"
        "border:none;}");
}

QString lineEditRule()
{
    return QStringLiteral("QLineEdit {background-color:#aaaaaa;color:#000000;border:none;"
                          "selection-background-color:#0055aa;selection-color:#000000;}");
}

} // namespace

// =========================================================================== diaColoSkin

int diaColoSkin::moveCounter = 0;

diaColoSkin::diaColoSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pColo)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    recordBounds(iPr, iPb, iPm);
    const ChooserChrome chrome = buildChooserFrame(this, menu, pTitl, 500, 380, fStylFram());
    connect(chrome.close, &QToolButton::clicked, this, &diaColoSkin::fGridClos);

    diaColo = new QColorDialog(this);
    diaColo->setOption(QColorDialog::DontUseNativeDialog);
    embedDialog(diaColo);
    diaColo->setCurrentColor(QColor(pColo));
    connect(diaColo, &QColorDialog::colorSelected, this, &diaColoSkin::fColorGet);
    connect(diaColo, &QDialog::rejected, this, &diaColoSkin::fGridClos);

    // Buttons are found by their role: the toolkit's own button order and count vary.
    QPushButton *ok = standardButton(diaColo, QDialogButtonBox::Ok);
    QPushButton *cancel = standardButton(diaColo, QDialogButtonBox::Cancel);
    const QString addText = QColorDialog::tr("&Add to Custom Colors");
    const auto buttons = diaColo->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button == ok || button == cancel)
            continue;
        if (button->text() == addText) {
            styleButton(button, QStringLiteral("Add to custom"), QString(), styleS1());
        } else {
            // Extra tool buttons of the toolkit (the screen colour picker) stay usable, in
            // the same quiet look as "Add to custom".
            button->setStyleSheet(
                withToolTipRule(QStringLiteral("height:20px;background-color:#151515;"
                                               "color:#555555;border:none;padding-left:2px;")));
        }
    }
    styleButton(ok, QStringLiteral("Confirm"), kOkIcon, styleS2());
    styleButton(cancel, QStringLiteral("Cancel"), kCancelIcon, styleS2());

    diaColo->setStyleSheet(withToolTipRule(
        QStringLiteral("QColorDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {background-color:#151515;}"
                       "QSpinBox {height:24px;color:#ffffff;border:1px solid #777777;"
                       "background-color:#eeeeee;color:#000000;}"
                       "QFocusFrame {border:1px solid #eeeeee;}")));
    fitChooser(this, diaColo, menu, chrome);
    diaColo->show();
    show();
    setFocus();
}

void diaColoSkin::fGridClos()
{
    // hide(), not close(): closing would reject the dialog and call this slot again.
    diaColo->hide();
    close();
    emit sClosed();
}

void diaColoSkin::fColorGet(QColor cColo)
{
    diaColo->hide();
    close();
    emit sColorGet(cColo);
}

void diaColoSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaColoSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaColoSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaFontSkin

int diaFontSkin::moveCounter = 0;

diaFontSkin::diaFontSkin(QWidget *parent, QFrame *menu, QString pTitl, QFont pFont)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    recordBounds(iPr, iPb, iPm);
    const QString f = appFamily();
    const ChooserChrome chrome =
        buildChooserFrame(this, menu, pTitl, 505, 395,
                          QStringLiteral("background-color:#151515;color:#ffffff;"
                                         "border:1px solid #0055aa;border-radius:3px;"));
    connect(chrome.close, &QToolButton::clicked, this, &diaFontSkin::fGridClos);

    diaFont = new QFontDialog(this);
    diaFont->setOption(QFontDialog::DontUseNativeDialog);
    embedDialog(diaFont);
    diaFont->setCurrentFont(withMatchingStyleName(pFont));
    diaFont->setSizeGripEnabled(false);
    connect(diaFont, &QFontDialog::fontSelected, this, &diaFontSkin::fFontGet);
    connect(diaFont, &QDialog::rejected, this, &diaFontSkin::fGridClos);

    const QString buttonStyle = QStringLiteral("font:normal 11px ") + f + styleS3();
    styleButton(standardButton(diaFont, QDialogButtonBox::Ok), QStringLiteral("Confirm"), kOkIcon,
                buttonStyle);
    styleButton(standardButton(diaFont, QDialogButtonBox::Cancel), QStringLiteral("Cancel"),
                kCancelIcon, buttonStyle);

    const QString font11 = QStringLiteral("font:normal 11px ") + f;
    diaFont->setStyleSheet(withToolTipRule(
        QStringLiteral("QFontDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {")
        + font11
        + QStringLiteral(";background-color:#151515;}"
                         "QGroupBox {margin-top:7px;border:1px solid #555555;}"
                         "QGroupBox::title {")
        + font11
        + QStringLiteral(";subcontrol-origin:margin;subcontrol-position:top left;"
                         "border:none;}"
                         "QComboBox {")
        + font11 + QStringLiteral(";background-color:#cccccc;color:#000000;border:none;}")
        + comboRules() + QStringLiteral("QAbstractScrollArea {") + font11
        + QStringLiteral(";background-color:#cccccc;color:#000000;"
                         "border:1px solid #aaaaaa;}")
        + lineEditRule()));
    fitChooser(this, diaFont, menu, chrome);
    diaFont->show();
    show();
    setFocus();
}

void diaFontSkin::fGridClos()
{
    diaFont->hide();
    close();
    emit sClosed();
}

void diaFontSkin::fFontGet(QFont cFont)
{
    diaFont->hide();
    close();
    emit sFontGet(cFont);
}

void diaFontSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaFontSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaFontSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}

// =========================================================================== diaFileSkin

int diaFileSkin::moveCounter = 0;

diaFileSkin::diaFileSkin(QWidget *parent, QFrame *menu, QString pTitl, QString pFold, QString pFile,
                         QString pType)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    setAttribute(Qt::WA_DeleteOnClose);
    recordBounds(iPr, iPb, iPm);
    const ChooserChrome chrome = buildChooserFrame(this, menu, pTitl, 642, 307, fStylFram());
    connect(chrome.close, &QToolButton::clicked, this, &diaFileSkin::fGridClos);

    diaFile = new QFileDialog(this, QString(), QString());
    diaFile->setOption(QFileDialog::DontUseNativeDialog);
    embedDialog(diaFile);
    diaFile->setNameFilter(QStringLiteral("Supported (*.srt *.txt)"));
    diaFile->setFileMode(QFileDialog::ExistingFile);
    diaFile->setViewMode(QFileDialog::Detail);
    diaFile->setAcceptMode(QFileDialog::AcceptOpen);
    diaFile->setLabelText(QFileDialog::LookIn, pFold);
    diaFile->setLabelText(QFileDialog::FileName, pFile);
    diaFile->setLabelText(QFileDialog::FileType, pType);
    diaFile->setLabelText(QFileDialog::Accept, QStringLiteral("Ouvrir"));
    diaFile->setLabelText(QFileDialog::Reject, QStringLiteral("Abandon"));
    // The captions above come from the language table: shown as written.
    const auto captions = diaFile->findChildren<QLabel *>();
    for (QLabel *caption : captions)
        caption->setTextFormat(Qt::PlainText);
    diaFile->setSizeGripEnabled(false);
    diaFile->setFixedHeight(276);
    connect(diaFile, &QFileDialog::fileSelected, this, &diaFileSkin::fFileGet);
    connect(diaFile, &QDialog::rejected, this, &diaFileSkin::fGridClos);

    QPushButton *accept = standardButton(diaFile, QDialogButtonBox::Open);
    QPushButton *reject = standardButton(diaFile, QDialogButtonBox::Cancel);
    styleButton(accept, QStringLiteral("Confirm"), kOkIcon, styleS2());
    styleButton(reject, QStringLiteral("Cancel"), kCancelIcon, styleS2());
    // The dialog rewrites its accept button from the label text whenever the selection
    // changes; register the final texts there too so "Confirm" stays.
    if (accept)
        diaFile->setLabelText(QFileDialog::Accept, accept->text());
    if (reject)
        diaFile->setLabelText(QFileDialog::Reject, reject->text());

    diaFile->setStyleSheet(withToolTipRule(
        QStringLiteral("QFileDialog {background-color:#151515;border:none;}"
                       "QWidget {border:none;}"
                       "QLabel {background-color:#151515;border:none;}"
                       "QComboBox {background-color:#cccccc;color:#000000;border:none;}")
        + comboRules()
        + QStringLiteral("QHeaderView::section:horizontal {background-color:#aaaaaa;"
                         "color:#000000;border:none;}"
                         "QAbstractScrollArea {background-color:#cccccc;color:#000000;"
                         "border:1px solid #aaaaaa;}")
        + lineEditRule()));
    fitChooser(this, diaFile, menu, chrome);
    diaFile->show();
    show();
    setFocus();
}

void diaFileSkin::fGridClos()
{
    diaFile->hide();
    close(); // deletes the frame once control returns to the event loop
    emit sClosed();
}

void diaFileSkin::fFileGet(QString cFile)
{
    diaFile->hide();
    close();
    emit sFileGet(cFile);
}

void diaFileSkin::mousePressEvent(QMouseEvent *e)
{
    pressToDrag(this, e, iCx, iCy);
}

void diaFileSkin::mouseMoveEvent(QMouseEvent *e)
{
    dragEverySecondMove(this, e, moveCounter, iCx, iCy, iPr, iPb);
}

void diaFileSkin::keyPressEvent(QKeyEvent *e)
{
    e->accept();
    if (e->key() == Qt::Key_Escape)
        fGridClos();
    else
        forwardKeyPress(parWin, e);
}
