// The grid's frame (drag, four resize borders, binding to the control bar) and its table.
#include "Kivra_diaGrid.h"

#include "Kivra_diaButt.h"
#include "Kivra_diaGridAsk.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_toolTip.h"

#include "KeyCommands.h"
#include "LanguageTable.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringMatcher>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <vector>

namespace {

QRect desktopRect()
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        return screen->virtualGeometry();
    return QRect(0, 0, 1024, 768);
}

QCursor imageCursor(const QString &path, Qt::CursorShape fallback)
{
    const QPixmap image(path);
    if (image.isNull())
        return QCursor(fallback);
    return QCursor(image, image.width() / 2, image.height() / 2);
}

} // namespace

// ================================================================================ gridItem

gridItem::gridItem(const QString &sText, const QFont &oFont)
    : QTableWidgetItem(UserType), sText(sText), oFont(oFont)
{
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

QVariant gridItem::data(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return sText;
    case Qt::FontRole:
        return oFont;
    case Qt::BackgroundRole:
        if (oBack.style() == Qt::NoBrush)
            return QVariant();
        return oBack;
    default:
        return QTableWidgetItem::data(role);
    }
}

void gridItem::setData(int role, const QVariant &value)
{
    QList<int> roles;
    switch (role) {
    // An unchanged value is no change, as for the toolkit's own items: the playback tick
    // hands the row that is up to the display again and again.
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QString text = value.toString();
        if (text == sText)
            return;
        sText = std::move(text);
        roles = {Qt::DisplayRole, Qt::EditRole};
        break;
    }
    case Qt::FontRole: {
        const QFont font = qvariant_cast<QFont>(value);
        if (font == oFont)
            return;
        oFont = font;
        roles = {Qt::FontRole};
        break;
    }
    case Qt::BackgroundRole: {
        const QBrush back = qvariant_cast<QBrush>(value);
        if (back == oBack)
            return;
        oBack = back;
        roles = {Qt::BackgroundRole};
        break;
    }
    default:
        QTableWidgetItem::setData(role, value);
        return;
    }
    // The roles kept here bypass the base class, so the view learns of the change here.
    if (QTableWidget *table = tableWidget()) {
        QAbstractItemModel *model = table->model();
        const QModelIndex index = model->index(row(), column());
        emit model->dataChanged(index, index, roles);
    }
}

// The pool keeps the cells of the largest grid loaded so far and hands them out again for
// the next file. GUI thread only, like every grid operation. Sanitizer builds use the
// general allocator, so that a use after free of a cell is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define KIVRA_CELL_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVRA_CELL_POOL 0
#endif
#endif
#ifndef KIVRA_CELL_POOL
#define KIVRA_CELL_POOL 1
#endif

namespace {

struct CellPool
{
    static constexpr size_t kBlockCells = 4096;
    void *freeList = nullptr;
    char *next = nullptr;
    char *last = nullptr;
    std::vector<std::unique_ptr<char[]>> blocks;
};

CellPool &cellPool()
{
    static CellPool pool;
    return pool;
}

} // namespace

void *gridItem::operator new(size_t size)
{
    if (!KIVRA_CELL_POOL || size != sizeof(gridItem))
        return ::operator new(size);
    CellPool &pool = cellPool();
    if (pool.freeList) {
        void *cell = pool.freeList;
        pool.freeList = *static_cast<void **>(cell);
        return cell;
    }
    if (!pool.next || pool.next + size > pool.last) {
        pool.blocks.emplace_back(new char[size * CellPool::kBlockCells]);
        pool.next = pool.blocks.back().get();
        pool.last = pool.next + size * CellPool::kBlockCells;
    }
    void *cell = pool.next;
    pool.next += size;
    return cell;
}

void gridItem::operator delete(void *cell, size_t size)
{
    if (!KIVRA_CELL_POOL || size != sizeof(gridItem)) {
        ::operator delete(cell);
        return;
    }
    CellPool &pool = cellPool();
    *static_cast<void **>(cell) = pool.freeList;
    pool.freeList = cell;
}

QTableWidgetItem *gridItem::clone() const
{
    return new gridItem(*this);
}

QVariant gridHeadItem::data(int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::number(iNumb);
    return QTableWidgetItem::data(role);
}

// ============================================================================ diaGridSkin

diaGridSkin::diaGridSkin(QWidget *parent, menuSkin *menu, QString pTitl, int pWidt, int pHeig)
    : QFrame(parent), parWin(parent), parMen(menu)
{
    const QRect desk = desktopRect();
    iPr = desk.width() - 1;
    iPb = desk.height() - 1;
    iPm = desk.height() / 2;
    sPf = QApplication::font().family();

    bLink = true;
    iW = pWidt;
    iH = pHeig;
    iX = fCalcPosX(iW);
    iY = fCalcPosY(iH, menu);

    sStylBord = QStringLiteral("border:none;background-color:transparent;");
    // The frame's colours reach its buttons and their tips: the tips name their own.
    setStyleSheet(withToolTipRule(fStylFram()));
    setMinimumSize(500, iH);
    setMaximumSize(iW, iH + 160);
    setContentsMargins(0, 0, 0, 0);
    setCursor(Qt::ArrowCursor);
    setGeometry(iX, iY, iW, iH);
    hide();

    // The title names the loaded file: a name is shown as it is written, never read as
    // markup (a name such as <img src=...> would have a file loaded as a picture).
    labTitl = new QLabel(this);
    labTitl->setTextFormat(Qt::PlainText);
    labTitl->setText(pTitl);
    labTitl->setStyleSheet(fStylTitl());
    labTitl->setGeometry(0, 0, iW, 30);

    const QCursor vert =
        imageCursor(QStringLiteral(":/Imag/Kivra_size_vert.png"), Qt::SizeVerCursor);
    const QCursor hori = imageCursor(QStringLiteral(":/Imag/Kivra_size.png"), Qt::SizeHorCursor);
    auto border = [this](const QRect &rect, const QCursor &cursor) {
        QFrame *f = new QFrame(this);
        f->setFrameShape(QFrame::NoFrame);
        f->setStyleSheet(sStylBord);
        f->setGeometry(rect);
        f->setCursor(cursor);
        return f;
    };
    fraSizT = border(QRect(0, 0, iW, 5), vert);
    fraSizL = border(QRect(0, 0, 5, iH), hori);
    fraSizR = border(QRect(iW - 5, 0, 5, iH), hori);
    fraSizB = border(QRect(0, iH - 5, iW, 5), vert);
    fraSizT->raise();
    fraSizL->raise();
    fraSizB->raise();
}

QTableWidget *diaGridSkin::fTable() const
{
    return findChild<QTableWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void diaGridSkin::fWorkLang(const QStringList &pCode, const QStringList &pText)
{
    gLangCode = pCode;
    gLangText = pText;
}

QString diaGridSkin::fL(const QString &sI) const
{
    return LanguageTable::lookup(gLangCode, gLangText, sI);
}

// The buttons, in their order of creation, stand in two columns near the right edge.
void diaGridSkin::fButtPosi()
{
    const QList<QToolButton *> buttons =
        findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < buttons.size(); ++i) {
        QToolButton *b = buttons.at(i);
        b->move(i % 2 == 0 ? iW - 69 : iW - 39, b->y());
    }
}

void diaGridSkin::fColuShar()
{
    QTableWidget *table = fTable();
    if (!table)
        return;
    const double iw = iW - 81;
    if (iw <= 0)
        return;
    dPou3 = iWid3 / iw;
    dPou4 = iWid4 / iw;
    dPou5 = iWid5 / iw;
    dPou6 = iWid6 / iw;
}

void diaGridSkin::fGridSizeInit(int pW, int pRowsMaxi)
{
    // 18 pixels per row whatever the row height; the frame never shrinks below the height
    // it was created with, so a short file keeps that height.
    const int maxH = pRowsMaxi <= 15 ? pRowsMaxi * 18 + 34 : 322;
    setMaximumHeight(qMax(maxH, minimumHeight()));
    iH = qBound(minimumHeight(), iH, maximumHeight());

    iW = qMax(pW, minimumWidth());
    iW = qMin(iW, maximumWidth());
    if (iX + iW > iPr)
        iX = (iPr - iW) / 2;
    setGeometry(iX, iY, iW, iH);

    const int iw = iW - 81;
    if (QTableWidget *table = fTable()) {
        table->resize(iw, iH - 33);
        table->setColumnWidth(3, iWid3);
        table->setColumnWidth(4, iWid4);
        table->setColumnWidth(5, iWid5);
        table->setColumnWidth(6, iWid6);
    }
    fColuShar();
    fGridSizeBord();
    fButtPosi();
    if (bLink)
        fMenuMove();
}

void diaGridSkin::fGridSizeHori(bool pL, int pW)
{
    const int jX = pL ? pW : x();
    const int jW = pL ? x() + width() - pW : pW - jX;
    if (jW < minimumWidth() || jW > maximumWidth())
        return;
    if (pL) {
        iX = jX;
        move(iX, iY);
    }
    iW = jW;
    resize(iW, iH);
    const int iw = iW - 81;
    if (QTableWidget *table = fTable()) {
        table->resize(iw, table->height());
        if (nColo >= 1)
            table->setColumnWidth(3, int(iw * dPou3));
        if (nColo >= 2)
            table->setColumnWidth(4, int(iw * dPou4));
        if (nColo >= 3)
            table->setColumnWidth(5, int(iw * dPou5));
        if (nColo == 4)
            table->setColumnWidth(6, int(iw * dPou6));
    }
    fGridSizeBord();
    fButtPosi();
    if (bLink)
        fMenuMove();
}

void diaGridSkin::fGridSizeVert(bool pB, int pD)
{
    const int jH = pB ? iH - pD : iH + pD;
    if (jH < minimumHeight() || jH > maximumHeight())
        return;
    iH = jH;
    resize(iW, iH);
    if (bLink) {
        // The edge that touches the bar stays; the bar itself does not move.
        iY = fCalcPosY(iH, parMen);
        bLink = false;
        move(iX, iY);
        bLink = true;
    } else {
        if (iY > iPb - iH)
            iY = iPb - iH;
        move(iX, iY);
    }
    if (QTableWidget *table = fTable())
        table->resize(table->width(), iH - 33);
    fGridSizeBord();
    if (bLink)
        fMenuMove();
}

void diaGridSkin::fGridSizeBord()
{
    labTitl->resize(iW, 30);
    fraSizT->resize(iW, 5);
    fraSizL->resize(5, iH);
    fraSizB->setGeometry(0, iH - 5, iW, 5);
    fraSizR->setGeometry(iW - 5, 0, 5, iH);
}

void diaGridSkin::fRePosi()
{
    iX = fCalcPosX(iW);
    if (bLink)
        iY = fCalcPosY(iH, parMen);
    const bool link = bLink;
    bLink = false;
    move(iX, iY);
    bLink = link;
}

void diaGridSkin::fGridLink()
{
    bLink = !bLink;
    if (bLink)
        fMenuMove();
    fMenuLinkSync();
}

// The bar refuses to be dragged exactly while it travels with a grid on screen. Toggling
// the bar's flag on its own would invert the two as soon as they start apart.
void diaGridSkin::fMenuLinkSync()
{
    if (parMen)
        parMen->bLink = bLink && !isHidden();
}

void diaGridSkin::fMenuMove()
{
    if (!parMen)
        return;
    parMen->iX = iX + (iW - parMen->width()) / 2;
    if (y() + iH / 2 > iPm)
        parMen->iY = iY + height();
    else
        parMen->iY = iY - parMen->height();
    parMen->move(parMen->iX, parMen->iY);
}

void diaGridSkin::mousePressEvent(QMouseEvent *e)
{
    const QPoint p = e->position().toPoint();
    const int x = p.x();
    const int y = p.y();
    bSizT = y >= 0 && y <= 5;
    bSizL = y >= 0 && x <= 5;
    bSizB = y >= iH - 5 && y <= iH;
    bSizR = y >= 0 && x >= iW - 5;
    const QPoint g = e->globalPosition().toPoint();
    iCx = g.x();
    iCy = g.y();
}

void diaGridSkin::mouseMoveEvent(QMouseEvent *e)
{
    const QPoint g = e->globalPosition().toPoint();
    if (bSizT) {
        fGridSizeVert(false, iCy - g.y());
    } else if (bSizL) {
        fGridSizeHori(true, g.x());
    } else if (bSizB) {
        fGridSizeVert(true, iCy - g.y());
    } else if (bSizR) {
        fGridSizeHori(false, g.x());
    } else {
        int jX = iX + g.x() - iCx;
        if (jX <= 0)
            jX = 1;
        if (jX > iPr - iW)
            jX = iPr - iW;
        // A bound pair is pushed back one pixel at a time once the bar meets a screen edge.
        if (bLink && parMen && parMen->iX <= 0)
            jX = iX + 1;
        if (bLink && parMen && parMen->iX > iPr - parMen->iW)
            jX = iX - 1;
        iX = jX;
        int jY = iY + g.y() - iCy;
        if (jY <= 0)
            jY = 1;
        if (bLink && jY <= 40)
            jY = 41;
        if (jY > iPb - iH)
            jY = iPb - iH;
        if (bLink && jY > iPb - iH - 40)
            jY = iPb - iH - 40;
        iY = jY;
        move(iX, iY);
        emit sMoved();
    }
    iCx = g.x();
    iCy = g.y();
}

void diaGridSkin::moveEvent(QMoveEvent *e)
{
    QFrame::moveEvent(e);
    iX = x();
    iY = y();
    if (bLink)
        fMenuMove();
}

// =============================================================================== diaGridC

namespace {
constexpr qsizetype shownMost = 2048; // characters; far more than the widest column shows
} // namespace

QString gridCellShownText(const QString &sText)
{
    if (sText.size() <= shownMost)
        return sText;
    qsizetype cut = shownMost;
    if (sText.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return sText.left(cut) + QChar(0x2026);
}

namespace {

// Paints each cell from gridCellShownText; the cell keeps its whole text.
class gridCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->text.size() > shownMost)
            option->text = gridCellShownText(option->text);
    }
};

} // namespace

diaGridC::diaGridC(diaGridSkin *parent, QWidget *wind, QFrame *menu)
    : QTableWidget(parent), parEnt(parent), parWin(wind), parMen(menu)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    // Long lines are shortened on screen; the cell text itself stays whole.
    setWordWrap(false);
    setItemDelegate(new gridCellDelegate(this));
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);

    // The folded rows follow the cells: a changed text makes its rows stale, new rows or a
    // grid filled anew all of them; each is folded again before it is searched.
    QAbstractItemModel *m = model();
    connect(m, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &a, const QModelIndex &b, const QList<int> &roles) {
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole)
                    && !roles.contains(Qt::EditRole))
                    return;
                oFold.setStale(a.row(), b.row());
                fFindFoldAhead();
            });
    const auto all = [this] {
        oFold.reset(rowCount());
        fFindFoldAhead();
    };
    connect(m, &QAbstractItemModel::rowsInserted, this, all);
    connect(m, &QAbstractItemModel::rowsRemoved, this, all);
    connect(m, &QAbstractItemModel::modelReset, this, all);
    connect(m, &QAbstractItemModel::layoutChanged, this, all);
}

diaGridC::~diaGridC()
{
    disconnect(model(), nullptr, this, nullptr);
}

QString diaGridC::fFoldRow(int iR) const
{
    QString row;
    for (int c = 1; c <= 6; ++c) {
        if (c > 1)
            row.append(FoldedRows::kFoldedCellGap);
        if (const QTableWidgetItem *it = item(iR, c)) {
            row.append(foldForSearch(it->type() == QTableWidgetItem::UserType
                                         ? static_cast<const gridItem *>(it)->fTextRef()
                                         : it->text()));
        }
    }
    return row;
}

void diaGridC::fFindFoldAhead()
{
    if (gFoldBusy || oFold.staleCount() == 0)
        return;
    gFoldBusy = true;
    QTimer::singleShot(0, this, [this] {
        gFoldBusy = false;
        // A slice small enough never to hold a key press up noticeably.
        int budget = 2000;
        for (int r = 0; r < oFold.rows() && budget > 0 && oFold.staleCount() > 0; ++r) {
            if (!oFold.isStale(r))
                continue;
            oFold.store(r, fFoldRow(r));
            --budget;
        }
        fFindFoldAhead();
    });
}

void diaGridC::fWorkLang(const QStringList &pCode, const QStringList &pText)
{
    gLangCode = pCode;
    gLangText = pText;
}

QString diaGridC::fL(const QString &sI) const
{
    return LanguageTable::lookup(gLangCode, gLangText, sI);
}

QString diaGridC::fText(int iR, int iC) const
{
    if (const QTableWidgetItem *it = item(iR, iC))
        return it->text();
    return QString();
}

void diaGridC::keyPressEvent(QKeyEvent *e)
{
    // The table's own navigation is never used: stepping belongs to the controller.
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods == Qt::ControlModifier && (e->key() == Qt::Key_F || e->key() == Qt::Key_G)) {
        if (e->key() == Qt::Key_F)
            fGridFind();
        else
            fGridGoto();
        return;
    }
    if (isFlagKey(e->key(), mods, e->text())) {
        fGridMarkRows();
        return;
    }
    if (mods == Qt::NoModifier && e->key() == Qt::Key_F3) {
        if (gGridEdit && !gFindText.isEmpty())
            fGridFindLoop(gFindText, gFindFrom);
        return;
    }
    // Backward from the row before the last one found.
    if (mods == Qt::ShiftModifier && e->key() == Qt::Key_F3) {
        if (gGridEdit && !gFindText.isEmpty())
            fGridFindLoop(gFindText, gFindFrom - 2, true);
        return;
    }
    forwardKeyPress(parWin, e);
}

// While cueing blind the mouse picks without moving the current row (which is the title
// the audience sees): a click is handed on as a click, and dragging selects nothing.
void diaGridC::mousePressEvent(QMouseEvent *e)
{
    if (!gCueBlind) {
        QTableWidget::mousePressEvent(e);
        return;
    }
    e->accept();
    setFocus();
    const QModelIndex at = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && at.isValid())
        emit cellClicked(at.row(), at.column());
}

void diaGridC::mouseMoveEvent(QMouseEvent *e)
{
    if (gCueBlind)
        e->accept();
    else
        QTableWidget::mouseMoveEvent(e);
}

void diaGridC::mouseReleaseEvent(QMouseEvent *e)
{
    if (gCueBlind)
        e->accept();
    else
        QTableWidget::mouseReleaseEvent(e);
}

void diaGridC::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (gCueBlind)
        mousePressEvent(e);
    else
        QTableWidget::mouseDoubleClickEvent(e);
}

// ------------------------------------------------------------------------ go to and find

namespace {

// The text field rules of the two dialogs: go-to numbers in a fixed-width face.
const QString gotoFieldRule =
    QStringLiteral("QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;"
                   "font:11px normal courier new;}");
const QString findFieldRule =
    QStringLiteral("QLineEdit {background-color:#ffffff;color:#000000;border:1px solid #202020;}");

} // namespace

void diaGridC::fGridPick(int iR, int iC)
{
    if (gCueBlind) {
        if (QTableWidgetItem *it = item(iR, iC))
            scrollToItem(it, QAbstractItemView::PositionAtCenter);
        emit sCued(iR);
        return;
    }
    setCurrentCell(iR, iC);
    if (QTableWidgetItem *it = item(iR, iC))
        scrollToItem(it, QAbstractItemView::PositionAtCenter);
    emit sPicked(iR);
}

void diaGridC::fGridGoto()
{
    if (!gGridEdit || rowCount() < 3)
        return;
    iTitles = rowCount() - 2;
    diaGoto =
        new diaGridAsk(parEnt, 50, 145, QApplication::font().family(), gotoFieldRule,
                       fL(QStringLiteral("butGridGotoSave")), fL(QStringLiteral("butGridGotoCanc")),
                       QStringLiteral("1 \u2192 %1").arg(iTitles));
    connect(diaGoto->ediText, &QLineEdit::returnPressed, this, &diaGridC::fGridGotoLine);
    connect(diaGoto->butSave, &QPushButton::clicked, this, &diaGridC::fGridGotoLine);
    connect(diaGoto->butCanc, &QPushButton::clicked, this, &diaGridC::fGridGotoCanc);
    gGridGoto = false;
    diaGoto->exec();
    const int r = diaGoto->ediText->text().trimmed().toInt();
    diaGoto->deleteLater();
    if (gGridGoto)
        fGridPick(r, 3);
    activateWindow();
    setFocus();
}

void diaGridC::fGridGotoLine()
{
    if (!diaGoto)
        return;
    bool number = false;
    const int r = diaGoto->ediText->text().trimmed().toInt(&number);
    if (!number || r < 1 || r > iTitles) {
        diaGoto->fRefuse(); // the dialog waits for a title number or Cancel
        return;
    }
    gGridGoto = true;
    diaGoto->accept();
}

void diaGridC::fGridGotoCanc()
{
    gGridGoto = false;
    if (diaGoto)
        diaGoto->reject();
}

void diaGridC::fGridFind()
{
    if (!gGridEdit || rowCount() < 1)
        return;
    diaFind =
        new diaGridAsk(parEnt, 100, 195, QApplication::font().family(), findFieldRule,
                       fL(QStringLiteral("butGridFindSave")), fL(QStringLiteral("butGridFindCanc")),
                       fL(QStringLiteral("labGridFind")));
    connect(diaFind->ediText, &QLineEdit::returnPressed, this, &diaGridC::fGridFindWord);
    connect(diaFind->butSave, &QPushButton::clicked, this, &diaGridC::fGridFindWord);
    connect(diaFind->butCanc, &QPushButton::clicked, this, &diaGridC::fGridFindCanc);
    gGridFind = false;
    diaFind->exec();
    const QString text = diaFind->ediText->text();
    diaFind->deleteLater();
    if (gGridFind && !text.isEmpty()) {
        gFindText = text;
        gFindFrom = 0;
        fGridFindLoop(gFindText, 0);
    }
    activateWindow();
    setFocus();
}

void diaGridC::fGridFindWord()
{
    gGridFind = true;
    if (diaFind)
        diaFind->accept();
}

void diaGridC::fGridFindCanc()
{
    gGridFind = false;
    if (diaFind)
        diaFind->reject();
}

bool diaGridC::fGridFindLoop(const QString &pText, int pFrom, bool bBack)
{
    // Hidden columns (a text file's time codes, lines not in use) take no part.
    unsigned cells = 0;
    for (int c = 1; c <= 6; ++c) {
        if (columnWidth(c) > 0)
            cells |= 1u << (c - 1);
    }
    if (oFold.rows() != rowCount())
        oFold.reset(rowCount());
    const int rows = rowCount();
    int cell = -1;
    int r = -1;
    if (bBack) {
        if (pFrom >= 0 && rows > 0)
            r = oFold.find(
                pText, qMin(pFrom, rows - 1), 0, cells, [this](int iR) { return fFoldRow(iR); },
                &cell);
    } else if (pFrom < rows) {
        r = oFold.find(
            pText, qMax(0, pFrom), rows - 1, cells, [this](int iR) { return fFoldRow(iR); }, &cell);
    }
    if (r >= 0) {
        gGridFind = true;
        gFindFrom = r + 1;
        if (diaFind && diaFind->isVisible())
            diaFind->reject();
        fGridPick(r, cell + 1);
        return true;
    }
    // A notice only: the show's keys go on reaching the show while it is up.
    messSkin box;
    box.fMess(this, parMen,
              fL(bBack ? QStringLiteral("butGridFindStart") : QStringLiteral("butGridFindEnd")),
              fL(QStringLiteral("butOkOk")), QString());
    return false;
}

// ----------------------------------------------------------------------------- markers

QString diaGridC::fMark(int iR) const
{
    return fText(iR, 0);
}

void diaGridC::fMarkSet(int iR, const QString &sMark)
{
    const QTableWidgetItem *old = item(iR, 0);
    const QFont font = old ? old->font() : QFont();
    auto *cell = new gridItem(sMark, font);
    if (sMark == u"E")
        cell->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_edit.png"))));
    else if (sMark == u"I")
        cell->setIcon(QIcon(QPixmap(QStringLiteral(":/Imag/Kivra_flag.png"))));
    setItem(iR, 0, cell);
}

void diaGridC::fGridMarkRows(int iR)
{
    const int r = iR < 0 ? currentRow() : iR;
    // Title rows only: the start row and the end row carry no flag.
    if (r < 1 || r >= rowCount() - 1)
        return;
    const QString mark = fMark(r);
    if (mark == u"E")
        return; // an edited row carries the edit mark; its flag comes back with undo
    fMarkSet(r, mark == u"I" ? QString() : QStringLiteral("I"));
    emit sFlagged(r, mark != u"I");
}
