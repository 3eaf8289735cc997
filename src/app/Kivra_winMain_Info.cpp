// The file information window: the loaded title file's facts, its widest lines and the
// problems found in it; a widest line or a problem clicked selects its cell in the grid.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_oscServer.h"
#include "Kivra_winMain.h"

#include "FileInformation.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QIcon>
#include <QTableWidget>

namespace {

constexpr int infoWidth = 574;
constexpr int infoHeight = 308;
constexpr int rowHeight = 18;
constexpr int startRows = 15;
// Where a clicked cell leads in the grid.
constexpr int gotoRowRole = Qt::UserRole;
constexpr int gotoColumnRole = Qt::UserRole + 1;

QTableWidgetItem *infoItem(const QString &text, Qt::ItemFlags flags)
{
    // Table items show their text as it stands: a file name or a problem never becomes
    // markup.
    auto *item = new QTableWidgetItem(text);
    item->setFlags(flags);
    return item;
}

} // namespace

void winMain::fFileInfoDial()
{
    if (!gGridShow || (gAuto && gPlay))
        return;
    if (gInfoDial) {
        fFileInfoClos();
        return;
    }

    const bool srt = gSrtx;
    int height = infoHeight;
    if (diaGrid->height() < infoHeight)
        height = diaGrid->height() + 3;
    int top = diaGrid->y() - 9;
    if (srt) {
        height += rowHeight;
        top -= 16;
    }
    // The frame keeps its height within its bounds; the table fills what it got.
    height = qBound(164, height, infoHeight);
    // Beside a grid frame at the screen's edge the window would start outside the screen.
    const int left = qBound(0, diaGrid->x() + diaGrid->width() - infoWidth - 70,
                            qMax(0, objWind.widt - infoWidth));
    top = qBound(0, top, qMax(0, objWind.heig - height));

    gInfoDial = true;
    diaInfo = new diaInfoSkin(winWind, fraMenu, fL(QStringLiteral("diaInfo")), infoWidth, height,
                              left, top);
    connect(diaInfo, &diaInfoSkin::sClosed, this, &winMain::fFileInfoClos);

    griInfo = new QTableWidget(diaInfo);
    QTableWidget *t = griInfo;
    t->setStyleSheet(
        QStringLiteral("QTableWidget {background-color:#222222;color:#ffffff;border:none;}"
                       "QTableCornerButton::section {background-color:#222222;color:#222222;"
                       "border:none;border-bottom:1px solid #777777;}"
                       "QHeaderView {background-color:#222222;color:#222222;border:none;}"
                       "QHeaderView::section:horizontal {background-color:#222222;"
                       "color:#222222;border:none;}"
                       "QHeaderView::section:vertical {font:normal 11px ")
        + gSystFontFami
        + QStringLiteral(";background-color:#222222;color:#ffffff;border:1px solid #777777;"
                         "border-top:0px solid #222222;}"
                         "QScrollBar:vertical {width:10px;background-color:#222222;"
                         "margin:10 0 10 0;border:none;}"));
    t->setGeometry(2, 32, infoWidth - 4, height - 35);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keys belong to the show: the frame passes them on to the controller.
    t->setFocusPolicy(Qt::NoFocus);
    t->horizontalHeader()->setFixedHeight(3);
    t->verticalHeader()->setFixedWidth(0);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(rowHeight);
    t->setColumnCount(2);
    t->setColumnWidth(0, 210);
    t->setColumnWidth(1, 350);
    t->setRowCount(startRows);
    connect(t, &QTableWidget::cellClicked, this, &winMain::fFileInfoGoto);
    connect(t, &QTableWidget::cellDoubleClicked, this, &winMain::fFileInfoGoto);

    FileFacts facts;
    facts.path = gFile;
    facts.modified = QFileInfo(gFile).lastModified();
    facts.encoding = gFileEncoName;
    facts.linesPerTitle = objRowsNumb.valu;
    facts.titles = gRowsMaxi - 1;
    facts.subRip = srt;
    facts.lastTimeOut = gSrtxStop;
    facts.widest = fFileMaxiTable();
    facts.problems = gFileErro;

    const QIcon gotoIcon(QStringLiteral(":/Imag/Kivra_info_goto.png"));
    QList<FileInfoRow> rows = fileInfoRows(facts);
    // Show control: what it took and what it dropped, while it is on.
    if (oOsc || !gOscFail.isEmpty()) {
        const auto fact = [&rows](const char *key, const QString &value) {
            FileInfoRow row;
            row.labelKey = QLatin1String(key);
            row.value = value;
            rows.append(row);
        };
        if (!gOscFail.isEmpty())
            fact("msgOscFail", gOscFail);
        fact("labOscTaken", QString::number(gOscTaken));
        fact("labOscDropAllow", QString::number(gOscDropAllow));
        fact("labOscDropType", QString::number(gOscDropType + (oOsc ? oOsc->droppedHere() : 0)));
        fact("labOscDropRang", QString::number(gOscDropRange));
    }
    if (rows.size() > t->rowCount())
        t->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const FileInfoRow &row = rows.at(r);
        const QString label = row.labelKey.isEmpty() ? QString() : fL(row.labelKey);
        if (row.kind == FileInfoRow::Kind::Fact) {
            t->setItem(r, 0, infoItem(label, Qt::NoItemFlags));
            t->setItem(r, 1, infoItem(row.value, Qt::NoItemFlags));
            continue;
        }
        QTableWidgetItem *left = infoItem(label, Qt::NoItemFlags);
        if (row.kind != FileInfoRow::Kind::Widest) {
            left->setBackground(gErroBack);
            left->setForeground(gErroColo);
        }
        t->setItem(r, 0, left);
        if (row.kind == FileInfoRow::Kind::MoreProblems) {
            // Leads nowhere: no icon.
            t->setItem(
                r, 1,
                infoItem(fL(QStringLiteral("msgConfProbMore")).arg(row.value), Qt::NoItemFlags));
            continue;
        }
        // Enabled only: it can be clicked, not selected.
        QTableWidgetItem *value = infoItem(row.value, Qt::ItemIsEnabled);
        value->setIcon(gotoIcon);
        value->setData(gotoRowRole, row.gotoRow);
        value->setData(gotoColumnRole, row.gotoColumn);
        t->setItem(r, 1, value);
    }

    diaInfo->fGridSizeBord();
    diaInfo->show();
    diaInfo->raise();
    diaInfo->setFocus();
}

void winMain::fFileInfoClos()
{
    gInfoDial = false;
    if (diaInfo) {
        diaInfoSkin *frame = diaInfo;
        diaInfo = nullptr;
        griInfo = nullptr;
        // Also when the frame itself is closing: it is told no more, and goes when the
        // program is back in its event loop.
        disconnect(frame, nullptr, this, nullptr);
        frame->hide();
        frame->deleteLater();
    }
    fGridFocus();
}

void winMain::fFileInfoGoto(int iR, int iC)
{
    // The clicked cell itself: only the widest lines and the problems lead somewhere.
    if (iC != 1 || !griInfo || !griText)
        return;
    const QTableWidgetItem *item = griInfo->item(iR, iC);
    if (!item || item->icon().isNull())
        return;
    const int row = item->data(gotoRowRole).toInt();
    const int column = item->data(gotoColumnRole).toInt();
    // A problem may name a title the grid does not hold (the reading stopped before it).
    if (!gGridShow || row < 0 || row > gRowsMaxi || row >= griText->rowCount() || column < 0
        || column >= griText->columnCount())
        return;
    griText->fGridPick(row, column);
    fGridFocus();
}
