// The show journal: what the audience sees, the show clock, flags, corrections and saves
// are recorded as they happen, so that after a crash the show resumes where it stood.
#include "Kivra_diaGrid.h"
#include "Kivra_diaSkin.h"
#include "Kivra_menuSkin.h"
#include "Kivra_winMain.h"

#include "SettingsFile.h"
#include "TextLines.h"
#include "TitleFileReader.h"
#include "TitleSink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTimer>

namespace {

qint64 wallMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// "hh:mm:ss" of a span of real time, hours past a day included.
QString spanText(qint64 ms)
{
    const qint64 s = qMax<qint64>(0, ms / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// Line 1 of the flagged titles, read from the file for a log written without the grid.
class flaggedLinesSink : public TitleSink
{
public:
    explicit flaggedLinesSink(const std::set<int> &rows) : m_rows(rows) { }
    bool addTitle(const TitleRow &title) override
    {
        if (m_rows.count(title.row))
            lines.insert(title.row, title.lines[0]);
        return true;
    }
    QHash<int, QString> lines;

private:
    const std::set<int> &m_rows;
};

} // namespace

void winMain::fJourStart(bool bResume)
{
    const QString path = gHome + QStringLiteral("kivra.journal");
    oJourLock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    oJourLock->setStaleLockTime(0); // held as long as its program lives, however long
    if (!oJourLock->tryLock(0)) {
        // Another Kivra keeps this journal: its show is none of this one's business.
        oJour.reset();
        messSkin box;
        box.fMess(this, fraMenu, fL(QStringLiteral("JourLockMess")), fL(QStringLiteral("butOkOk")),
                  QString());
        return;
    }
    oJour = std::make_unique<ShowJournalFile>(path);
    connect(this, &winMain::sShown, this, &winMain::fJourShown, Qt::UniqueConnection);

    const JournalReadOutcome read = ShowJournalFile::read(path);
    if (read.kind == JournalReadOutcome::Kind::Empty) {
        oJour->end(); // a header alone, or nothing: no show to resume
        return;
    }
    if (read.kind == JournalReadOutcome::Kind::Unreadable) {
        const QString aside = ShowJournalFile::setAside(path, wallMs());
        messSkin box;
        box.fMess(
            this, fraMenu,
            fL(QStringLiteral("JourDamaMess")).arg(read.error, aside.isEmpty() ? path : aside),
            fL(QStringLiteral("butOkOk")), QString());
        return;
    }
    const JournalState &state = read.state;
    const QString refusal = TitleFileReader::refusal(state.file.path);
    if (!refusal.isEmpty()) {
        const QString aside = ShowJournalFile::setAside(path, wallMs());
        messSkin box;
        box.fMess(this, fraMenu,
                  fL(QStringLiteral("JourGoneMess"))
                      .arg(state.file.path, refusal, aside.isEmpty() ? path : aside),
                  fL(QStringLiteral("butOkOk")), QString());
        return;
    }
    bool resume = bResume;
    if (!resume) {
        const qint64 since = wallMs() - QFileInfo(path).lastModified().toMSecsSinceEpoch();
        messSkin box;
        gJourAsk = true;
        resume = box.fMess(this, fraMenu,
                           fL(QStringLiteral("JourResuMess"))
                               .arg(QFileInfo(state.file.path).fileName())
                               .arg(state.row)
                               .arg(spanText(since)),
                           fL(QStringLiteral("butJourResu")), fL(QStringLiteral("butNoNo")), true);
        gJourAsk = false;
    }
    if (!resume || !fJourResume(state))
        fJourDecline(state);
}

bool winMain::fJourResume(const JournalState &state)
{
    // The audience waits for the show, not for the logo.
    gOpenAtStart.clear();
    if (gLogo)
        fWindLogoHide();
    gResumeConf = state.settings.toUtf8();
    fFileDialRepo(state.file.path);
    gResumeConf.clear();
    if (!gWork || gFile != state.file.path)
        return false;

    // Flags first: an edit keeps the flag its row had before it.
    std::set<int> flags;
    for (const int r : state.flags) {
        if (r >= 1 && r < gRowsMaxi && fGridMark(r).isEmpty()) {
            fGridMarkSet(r, QStringLiteral("I"));
            flags.insert(r);
        }
    }
    const JournalEditsApplied applied = applyJournalEdits(
        state, [this](int r, int c) { return griText->fText(r, c); },
        [this](int r, int c, const QString &t) { fGridItemSetx(t, r, c); }, gRowsMaxi);
    quint64 savedState = applied.savedEdits == 0 ? 0 : ~quint64(0);
    for (size_t i = 0; i < applied.memory.size(); ++i) {
        const JournalEdit &e = applied.memory[i];
        oEditMemo.record(e.row, e.column, e.before, e.after, fGridMark(e.row));
        fGridMarkSet(e.row, QStringLiteral("E"));
        fGridEditWide(e.row, e.column);
        if (int(i) + 1 == applied.savedEdits)
            savedState = oEditMemo.state();
    }
    gGridModi = oEditMemo.count();
    gGridSaveStat = savedState;
    gGridSave = oEditMemo.state() != gGridSaveStat;
    fGridSaveIcon();
    for (const QString &p : applied.problems)
        gFileErro += QLatin1Char('|') + p;

    // The journal goes on from here, as one whole file written in place of the old one.
    JournalState now = state;
    now.file = journalFileFacts(gFile);
    now.subRip = gSrtx;
    now.settings = QString::fromUtf8(settingsFileBytes(fConfValues()));
    now.flags = flags;
    now.edits = applied.memory;
    now.inFile = applied.inFile;
    now.reverts = applied.reverts;
    now.savedEdits = applied.savedEdits;
    now.pid = QCoreApplication::applicationPid();
    const QString error = oJour ? oJour->beginFrom(now) : QString();
    if (!error.isEmpty())
        fJourSay(error);

    // What the audience saw.
    const int last = qMax(0, gRowsMaxi);
    const int current = qBound(0, state.step.current, last);
    if (gSrtx) {
        gRows = qBound(0, state.step.rows, last);
        griText->setCurrentCell(current, 1);
        const qint64 ms = journalClockShowMsAt(state.clock, wallMs());
        fAutoResume(ms, state.clock.known && state.clock.running, state.clock.acce);
    } else {
        griText->setCurrentCell(current, 1);
        fGridRows(current);
        gShow = state.step.show;
        gShowButt = state.step.showButt;
        gRows = qBound(0, state.step.rows, last);
        if (state.audience == AudienceState::Blank || state.row != current) {
            fRowsClear();
            fGridNext();
        }
    }
    if (state.audience == AudienceState::Hidden)
        fRowsShow(0);
    fJourShown();
    return true;
}

void winMain::fJourDecline(const JournalState &state)
{
    // Nothing the operator did is lost: the flags and corrections go to the log beside the
    // title file, as quitting would have written them, and the journal goes.
    if (!state.flags.empty() || !state.edits.empty()) {
        TitleFileReader reader;
        flaggedLinesSink sink(state.flags);
        reader.read(state.file.path, sink);
        QList<LoggedFlag> flags;
        for (const int r : state.flags)
            flags << LoggedFlag {r, sink.lines.value(r)};
        std::vector<CellEdit> edits;
        for (const JournalEdit &e : state.edits)
            edits.push_back(CellEdit {e.row, e.column, e.before, e.after, QString(), 0});
        const QString log = logPathFor(state.file.path);
        const QString error = oFlogBook.write(
            log, titleLogLines(QString(), flags, edits, state.subRip), state.file.path);
        if (!error.isEmpty()) {
            // The journal stays, so the work can still be resumed next time.
            messSkin box;
            box.fMess(this, fraMenu,
                      fL(QStringLiteral("FileProbWritMess")) + QLatin1Char('|') + log
                          + QLatin1Char('|') + error,
                      fL(QStringLiteral("butOkOk")), QString());
            oJour.reset();
            return;
        }
        oFlogBook.keep(log);
    }
    if (oJour)
        oJour->end();
}

void winMain::fJourBegin()
{
    if (!oJour || !gResumeConf.isEmpty())
        return; // a resume writes the journal itself once the show is back
    gJourClock = JournalClock();
    const QString error = oJour->begin(journalFileFacts(gFile), gSrtx,
                                       QString::fromUtf8(settingsFileBytes(fConfValues())),
                                       QCoreApplication::applicationPid(), wallMs());
    if (!error.isEmpty())
        fJourSay(error);
    fJourShown();
}

AudienceState winMain::fJourAudience() const
{
    if (gLogo)
        return AudienceState::Logo;
    if (sShow == 0)
        return AudienceState::Hidden;
    return gRowsDisp < 0 ? AudienceState::Blank : AudienceState::Live;
}

void winMain::fJourShown()
{
    if (!oJour || !oJour->active() || !griText)
        return;
    const int current = griText->currentRow();
    const JournalStep step {current, gShow, gShowButt, gRows};
    const QString error =
        oJour->audience(fJourAudience(), gRowsDisp >= 0 ? gRowsDisp : qMax(0, current), step);
    if (!error.isEmpty())
        fJourSay(error);
}

void winMain::fJourClock()
{
    if (!oJour || !oJour->active() || !gAuto)
        return;
    JournalClock c {true, oShowClock.ms(), wallMs(), oShowClock.acce(), oShowClock.isRunning()};
    // Running on at its speed is what the journal predicts: only a change is written.
    const JournalClock &was = gJourClock;
    if (was.known && was.running == c.running && was.acce == c.acce
        && qAbs(journalClockShowMsAt(was, c.wallMs) - c.showMs) < 50)
        return;
    gJourClock = c;
    const QString error = oJour->clock(c);
    if (!error.isEmpty())
        fJourSay(error);
}

void winMain::fJourConf()
{
    if (!oJour || !oJour->active())
        return;
    const QString error = oJour->settings(QString::fromUtf8(settingsFileBytes(fConfValues())));
    if (!error.isEmpty())
        fJourSay(error);
}

void winMain::fJourFlag(int iR, bool bOn)
{
    if (oJour)
        fJourSay(oJour->flag(iR, bOn));
}

void winMain::fJourEdit(int iR, int iC, const QString &sBefore, const QString &sAfter)
{
    if (oJour)
        fJourSay(oJour->edit(JournalEdit {iR, iC, sBefore, sAfter}));
}

void winMain::fJourUndo()
{
    if (oJour)
        fJourSay(oJour->undo());
}

void winMain::fJourSaved(const QString &sFile)
{
    if (!oJour || !oJour->active())
        return;
    // Saved over the loaded file, the journal needs its new facts to recognise it.
    const bool same = QFileInfo(sFile).canonicalFilePath() == QFileInfo(gFile).canonicalFilePath();
    JournalFileFacts facts = same ? journalFileFacts(gFile) : JournalFileFacts();
    facts.path = same ? gFile : sFile;
    fJourSay(oJour->saved(facts));
}

void winMain::fJourEnd()
{
    if (oJour)
        oJour->end();
}

void winMain::fJourSay(const QString &sError)
{
    // Once a run: the show goes on, and the operator knows a crash would cost more now.
    if (sError.isEmpty() || gJourSaid)
        return;
    gJourSaid = true;
    QTimer::singleShot(0, this, [this, sError] {
        messSkin box;
        box.fMess(this, fraMenu, fL(QStringLiteral("JourFailMess")).arg(sError),
                  fL(QStringLiteral("butOkOk")), QString());
    });
}
