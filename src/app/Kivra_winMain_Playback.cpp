// Timer playback of SubRip files: the show clock, its ticks and read-outs, speed and jumps.
#include "Kivra_diaButt.h"
#include "Kivra_diaGrid.h"
#include "Kivra_winMain.h"

#include "PlaybackStep.h"
#include "TimeCode.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace {

// The grid's time cells as playback reads them, converted on demand: a tick looks at one
// or a few rows, so nothing is copied out of the grid, which stays the only title store.
class GridTimes : public TitleTimes
{
public:
    GridTimes(const QTableWidget *grid, int rowsMaxi) : m_grid(grid), m_maxi(rowsMaxi) { }
    int rowsMaxi() const override { return m_maxi; }
    qint64 timeInMs(int row) const override { return cell(row, 1); }
    qint64 timeOutMs(int row) const override { return cell(row, 2); }

private:
    qint64 cell(int row, int column) const
    {
        const QTableWidgetItem *item = m_grid ? m_grid->item(row, column) : nullptr;
        return item ? timeCodeToMs(item->text()) : 0;
    }
    const QTableWidget *m_grid;
    int m_maxi;
};

QTime timeOfMs(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms % (24 * 3600 * 1000)));
}

} // namespace

void winMain::fAutoSync()
{
    gAcce = oShowClock.acce();
    gJump = oShowClock.pendingJump();
    timAuto = timeOfMs(oShowClock.ms());
    fAutoDueArm();
    fJourClock();
}

void winMain::fAutoDueArm()
{
    if (!gAuto || !gPlay || !oShowClock.isRunning() || !griText) {
        if (tmrDue)
            tmrDue->stop();
        return;
    }
    const qint64 due =
        nextChangeMs(GridTimes(griText, gRowsMaxi), gRows, oShowClock.ms(), gRowsDisp == gRows);
    const qint64 ns = due < 0 ? -1 : oShowClock.realNsUntil(due);
    if (ns < 0) {
        if (tmrDue)
            tmrDue->stop();
        return;
    }
    if (!tmrDue) {
        tmrDue = new QTimer(this);
        tmrDue->setSingleShot(true);
        tmrDue->setTimerType(Qt::PreciseTimer);
        connect(tmrDue, &QTimer::timeout, this, &winMain::fAutoDue);
    }
    // The event loop wakes timers to the whole millisecond and a little after it, so the
    // timer is set to wake gAutoDueLeadNs ahead and fAutoDue waits out the rest.
    gAutoDueMs = due;
    tmrDue->start(
        int(qMin<qint64>(qMax<qint64>(ns - gAutoDueLeadNs, 0) / 1000000, 24 * 3600 * 1000)));
}

void winMain::fAutoDue()
{
    if (!gPlay)
        return;
    // Waits out the lead on the show clock itself; the wait never passes the lead and a
    // millisecond in real time, whatever the clock says (a clock that does not move).
    const qint64 left = oShowClock.realNsUntil(gAutoDueMs);
    if (left > gAutoDueLeadNs) {
        fAutoDueArm(); // woken early: armed again for what is left
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (oShowClock.realNsUntil(gAutoDueMs) > 0
           && waited.nsecsElapsed() < gAutoDueLeadNs + 1000000) { }
    oShowClock.update();
    fAutoGridShow();
    fAutoSync();
}

QTime winMain::fAutoTimeConv(const QString &s)
{
    return timeOfMs(timeCodeToMs(s));
}

void winMain::fAutoInit()
{
    gAuto = true;
    gShow = false;
    gShowButt = true;
    gPlay = false;
    gInit = false;
    gRows = 0;
    oShowClock.pause();
    oShowClock.setAcce(0);
    oShowClock.cancelJump();
    oShowClock.setMs(0);
    fAutoSync();
    fMenuAdapt(2);
    if (diaGrid)
        diaGrid->fRePosi();
    fGridFocus();
    if (griText && griText->rowCount() > 0)
        griText->setCurrentCell(0, 1);
}

void winMain::fAutoStarInit()
{
    gRows = griText ? griText->currentRow() : 0;
    if (gRows <= 0)
        gRows = 1;
    fAutoTimeInit();
}

void winMain::fAutoTimeInit()
{
    qint64 ms = 0;
    if (griText) {
        const QTableWidgetItem *item = griText->item(gRows, 1);
        if (item && !item->text().isEmpty())
            ms = timeCodeToMs(item->text());
    }
    oShowClock.setMs(ms);
    fAutoSync();
    if (labTime)
        labTime->setText(oShowClock.readOut());
}

void winMain::fAutoStar()
{
    gPlay = !gPlay;
    if (!gPlay) {
        fAutoPaus();
        return;
    }
    // The file information cannot follow a running show.
    if (gInfoDial)
        fFileInfoClos();
    fHelpDialShut(); // the guide would cover the show
    fGridEditDisa();
    // The clock decides from now on: a cue waiting goes.
    fGridCue(-1);
    fCueSync();
    if (butProjPlay)
        butProjPlay->setIcon(QPixmap(QStringLiteral(":/Imag/Kivra_paus.png")));
    fRowsShow(1);

    if (gInit && tmrAuto) {
        oShowClock.start();
        tmrAuto->start(gPuls);
        fAutoDueArm();
        return;
    }
    fAutoStarInit();
    if (!tmrAuto) {
        tmrAuto = new QTimer(this);
        tmrAuto->setTimerType(Qt::PreciseTimer);
        connect(tmrAuto, &QTimer::timeout, this, &winMain::fAutoClok);
    }
    oShowClock.start();
    tmrAuto->start(gPuls);
    gInit = true;
    fAutoDueArm();
}

void winMain::fAutoResume(qint64 ms, bool bRunning, int iAcce)
{
    // As after a start and a pause: Space goes on from the clock, not from a title's time.
    if (!tmrAuto) {
        tmrAuto = new QTimer(this);
        tmrAuto->setTimerType(Qt::PreciseTimer);
        connect(tmrAuto, &QTimer::timeout, this, &winMain::fAutoClok);
    }
    gInit = true;
    gPlay = false;
    oShowClock.pause();
    oShowClock.setAcce(iAcce);
    oShowClock.setMs(ms);
    fAutoSync();
    if (labTime)
        labTime->setText(oShowClock.readOut());
    fAutoAcceShow();
    fAutoGridShow(); // the title due at that time, or a blank display
    if (bRunning)
        fAutoStar();
}

void winMain::fAutoPaus()
{
    fGridEditEnab();
    fCueSync();
    if (butProjPlay)
        butProjPlay->setIcon(QPixmap(QStringLiteral(":/Imag/Kivra_play.png")));
    if (tmrAuto)
        tmrAuto->stop();
    oShowClock.pause();
    fAutoSync();
}

void winMain::fAutoClok()
{
    const ShowClock::Tick tick = oShowClock.tick();
    if (labTime)
        labTime->setText(oShowClock.readOut());
    fAutoAcceShow();
    if (labJump)
        labJump->setText(oShowClock.jumpReadOut());
    if (tick.jumpedBack)
        fAutoJumpBack();
    fAutoGridShow();
    fAutoSync(); // the mirrors, and the due timer armed for the row now current
}

void winMain::fAutoJumpBack()
{
    gRows = jumpBackRow(GridTimes(griText, gRowsMaxi), gRows, oShowClock.ms());
}

void winMain::fAutoGridShow()
{
    if (!griText)
        return;
    const PlaybackStep step = stepPlayback(GridTimes(griText, gRowsMaxi), gRows, oShowClock.ms());
    if (step.ended) {
        gRows = step.rows;
        griText->setCurrentCell(gRows, 1);
        fRowsClear();
        gPlay = false;
        fAutoPaus();
        return;
    }
    if (step.blank) {
        fGridNext();
        fRowsClear();
    }
    gRows = step.rows;
    if (step.showRow < 0)
        return;
    // The grid is centred when playback moves to another row, not at every tick, so the
    // operator can look around it; the display is asked every tick, since a due title
    // must show even when its row is current already (after a jump back, or a start
    // from a blank step).
    if (griText->currentRow() != step.showRow)
        fGridCentre(step.showRow);
    fGridRows(step.showRow);
}

void winMain::fAutoAcceShow()
{
    if (labPuls)
        labPuls->setText(oShowClock.speedReadOut());
}

void winMain::fAutoAcce()
{
    oShowClock.faster();
    fAutoSync();
    fAutoAcceShow();
}

void winMain::fAutoDece()
{
    oShowClock.slower();
    fAutoSync();
    fAutoAcceShow();
}

void winMain::fAutoJump()
{
    oShowClock.setJumpBase(gJumpBase);
    if (gPlay)
        oShowClock.jumpForward();
    fAutoSync();
}

void winMain::fAutoBack()
{
    oShowClock.setJumpBase(gJumpBase);
    if (gPlay)
        oShowClock.jumpBackward();
    fAutoSync();
}

void winMain::fJumpBase(double d)
{
    gJumpBase = d;
    oShowClock.setJumpBase(d);
}
