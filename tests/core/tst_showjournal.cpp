/*
 * Builds journals as bytes from JournalRecord calls, reads them back with readJournal and compares
 * the resulting state, flattened to one line by describe, with the expected text. One table of
 * records serves two tests, for reading and for compaction, and other tables feed damaged bytes,
 * move the clock on and put edits back onto a small grid in memory. The last tests drive
 * ShowJournalFile on real files in temporary folders. There the order of calls counts: a record
 * given before begin writes nothing, and end removes the file.
 */
#include "ShowJournal.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

// Test columns travel through Qt's meta-type system; this lets the kind be a column in
// damagedJournals_data and be fetched again by QFETCH.
Q_DECLARE_METATYPE(JournalReadOutcome::Kind)

// The journal a running show keeps, so that a show whose program stopped without quitting
// can be found again: its records, what reading tells of damaged ones, compaction, and how
// its edits come back onto a grid read from the title file.
class tst_ShowJournal : public QObject
{
    Q_OBJECT

private slots:
    void recordsGiveTheShowsState_data();
    void recordsGiveTheShowsState();
    void compactionKeepsTheState_data();
    void compactionKeepsTheState();
    void damagedJournals_data();
    void damagedJournals();
    void clockGoesOnWithThePerformance_data();
    void clockGoesOnWithThePerformance();
    void editsComeBackOntoTheGrid_data();
    void editsComeBackOntoTheGrid();
    void fileFactsTellAChangedFile();
    void journalFileKeepsTheShowAcrossAStop();
    void journalFileStaysSmallOverALongShow();
    void journalFileThatCannotBeWrittenSaysWhy();
    void journalNeverWrittenThroughALink();
    void unreadableJournalIsSetAsideNotDeleted();
};

namespace {

// The title file as it was when the show began. savedOver and savedElsewhere are copies of it with
// some facts changed, so a test can tell a save over this file from a save to another.
const JournalFileFacts show {QStringLiteral("/shows/opera.srt"), 120, 1700000000000, "ab12"};

// Puts the header and a file record in front of the records under test. Both are needed: records
// with no file before them make the journal unreadable, and a header alone reads as empty.
QByteArray started(const QByteArray &records)
{
    return JournalRecord::header(4242, 1700000000000) + JournalRecord::file(show, true) + records;
}

JournalEdit edit(int row, int column, const QString &before, const QString &after)
{
    return JournalEdit {row, column, before, after};
}

// The state in one line, so that a table row can say all of it.
QString describe(const JournalState &s)
{
    // Only the rows still flagged are printed: setting 5 and 2, clearing 5 and setting 9 gives
    // "2,9".
    QStringList flags;
    for (const int r : s.flags)
        flags << QString::number(r);
    QStringList edits;
    for (const JournalEdit &e : s.edits)
        edits << QStringLiteral("%1/%2 %3>%4").arg(e.row).arg(e.column).arg(e.before, e.after);
    // Reverts are edits undone after the title file had already been saved with them. They print
    // in the order of the undos, the latest edit first.
    QStringList reverts;
    for (const JournalEdit &e : s.reverts)
        reverts << QStringLiteral("%1/%2 %3>%4").arg(e.row).arg(e.column).arg(e.before, e.after);
    // Indexed by the numeric value of AudienceState, so the words must stay in the order of the
    // enum, and a state added there needs its word here.
    const char *audience[] = {"live", "blank", "hidden", "logo"};
    // Each arg fills the lowest marker left, so the step, given last, lands in %8 right after the
    // row: row 4 with step {5, true, false, 4} reads "blank 4 (at 5, show 4)". A default step
    // prints nothing. Edit texts in the tables must not hold a percent sign followed by a digit,
    // because a later arg would take it for a marker.
    QString text =
        QStringLiteral("%1 %2%8 | flags %3 | edits %4 | in file %5 | reverts %6 | saved %7")
            .arg(QLatin1String(audience[int(s.audience)]))
            .arg(s.row)
            .arg(flags.join(u','), edits.join(u','))
            .arg(s.inFile)
            .arg(reverts.join(u','))
            .arg(s.savedEdits)
            .arg(s.step == JournalStep() ? QString()
                                         : QStringLiteral(" (at %1, %2%3 %4)")
                                               .arg(s.step.current)
                                               .arg(s.step.show ? u"show" : u"blank")
                                               .arg(s.step.showButt ? u" forward" : u"")
                                               .arg(s.step.rows));
    // Clock and settings are added only when the journal gave them, so that rows without them need
    // not mention them.
    if (s.clock.known)
        text += QStringLiteral(" | clock %1 at %2 x%3 %4")
                    .arg(s.clock.showMs)
                    .arg(s.clock.wallMs)
                    .arg(s.clock.acce)
                    .arg(s.clock.running ? u"running" : u"paused");
    if (!s.settings.isEmpty())
        text += QStringLiteral(" | settings ") + s.settings;
    return text;
}

// The loaded file after a save on top of it: the same path with a new size and checksum.
JournalFileFacts savedOver()
{
    JournalFileFacts f = show;
    f.size = 130;
    f.sha256 = "cd34";
    return f;
}

// Differs from savedOver in the path alone, so the path is what decides whether a save counts as
// "in file".
JournalFileFacts savedElsewhere()
{
    JournalFileFacts f = savedOver();
    f.path = QStringLiteral("/shows/opera_E.srt");
    return f;
}

// Both the reading test and the compaction test take their rows from here, so a row added for a
// new kind of record is checked for surviving compaction too.
void addStateRows()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("state");

    using R = QByteArray;
    // Leaves the step at its default, which describe does not print.
    const auto a = [](AudienceState s, int row) { return JournalRecord::audience(s, row); };
    // Without an audience record the show counts as blank on row 0.
    QTest::newRow("file alone") << R()
                                << "blank 0 | flags  | edits  | in file 0 | reverts  | saved 0";
    QTest::newRow("title on the display")
        << a(AudienceState::Live, 3) << "live 3 | flags  | edits  | in file 0 | reverts  | saved 0";
    QTest::newRow("blank step, hidden, logo: the last counts")
        << R(a(AudienceState::Blank, 3) + a(AudienceState::Hidden, 4) + a(AudienceState::Logo, 4))
        << "logo 4 | flags  | edits  | in file 0 | reverts  | saved 0";
    QTest::newRow("stepping state")
        << JournalRecord::audience(AudienceState::Blank, 4, JournalStep {5, true, false, 4})
        << "blank 4 (at 5, show 4) | flags  | edits  | in file 0 | reverts  | saved 0";
    QTest::newRow("flags set and cleared")
        << R(JournalRecord::flag(5, true) + JournalRecord::flag(2, true)
             + JournalRecord::flag(5, false) + JournalRecord::flag(9, true))
        << "blank 0 | flags 2,9 | edits  | in file 0 | reverts  | saved 0";
    // Undo takes back the latest edit, whatever its cell: 2/4 goes and 1/3 stays.
    QTest::newRow("edits and an undo")
        << R(JournalRecord::edit(edit(1, 3, "Bonjour", "Bonsoir"))
             + JournalRecord::edit(edit(2, 4, "a", "b")) + JournalRecord::undo())
        << "blank 0 | flags  | edits 1/3 Bonjour>Bonsoir | in file 0 | reverts  | saved 0";
    // An undo too many is passed over; it must not make the journal unreadable.
    QTest::newRow("undo with nothing to take back")
        << R(JournalRecord::undo()) << "blank 0 | flags  | edits  | in file 0 | reverts  | saved 0";
    // Tabs part the fields, a line end closes the record and a tilde opens its last field, so an
    // edit text holding all of these must come back unchanged and not be split or taken for a
    // checksum.
    QTest::newRow("text with tabs, line ends, backslashes and ~")
        << R(JournalRecord::edit(edit(1, 3, "a\tb\\c", "d\ne\r~f\t~00")))
        << "blank 0 | flags  | edits 1/3 a\tb\\c>d\ne\r~f\t~00 | in file 0 | reverts  | saved 0";
    // "saved 1" counts the edits the last save covered, so the second edit is unsaved. "in file"
    // stays 0 because the loaded file itself never received the first.
    QTest::newRow("saved under another name")
        << R(JournalRecord::edit(edit(1, 3, "A", "B")) + JournalRecord::save(savedElsewhere())
             + JournalRecord::edit(edit(2, 3, "C", "D")))
        << "blank 0 | flags  | edits 1/3 A>B,2/3 C>D | in file 0 | reverts  | saved 1";
    // The same records as above but saved onto the loaded file: the first edit is now part of what
    // the file reads, hence "in file 1".
    QTest::newRow("saved over the loaded file")
        << R(JournalRecord::edit(edit(1, 3, "A", "B")) + JournalRecord::save(savedOver())
             + JournalRecord::edit(edit(2, 3, "C", "D")))
        << "blank 0 | flags  | edits 1/3 A>B,2/3 C>D | in file 1 | reverts  | saved 1";
    // After the save the file holds both edits. Each undo then takes one off the list, but the
    // file still has its text, so it moves to reverts: first 2/3 C>D, then 1/3 A>B, leaving "in
    // file 0". The new edit starts the list again, and "saved -1" says that no length of this list
    // matches the saved file.
    QTest::newRow("undo below a save over the file")
        << R(JournalRecord::edit(edit(1, 3, "A", "B")) + JournalRecord::edit(edit(2, 3, "C", "D"))
             + JournalRecord::save(savedOver()) + JournalRecord::undo() + JournalRecord::undo()
             + JournalRecord::edit(edit(3, 3, "E", "F")))
        << "blank 0 | flags  | edits 3/3 E>F | in file 0 | reverts 2/3 C>D,1/3 A>B | saved -1";
    // One edit remains and one was saved, so the show is back at its saved state with nothing left
    // to save.
    QTest::newRow("undo back to the saved state")
        << R(JournalRecord::edit(edit(1, 3, "A", "B")) + JournalRecord::save(savedElsewhere())
             + JournalRecord::edit(edit(2, 3, "C", "D")) + JournalRecord::undo())
        << "blank 0 | flags  | edits 1/3 A>B | in file 0 | reverts  | saved 1";
    // The settings are a whole text with line ends of its own, kept in a single record. Describe
    // prints the clock first, whatever the order of the records.
    QTest::newRow("clock and settings")
        << R(JournalRecord::settings(QStringLiteral("Row1-Y=500\n' comment"))
             + JournalRecord::clock(JournalClock {true, 61000, 1700000061000, 5, true}))
        << "blank 0 | flags  | edits  | in file 0 | reverts  | saved 0 | clock 61000 at "
           "1700000061000 x5 running | settings Row1-Y=500\n' comment";
    // A second file record drops the flags and edits before it, since they belong to the rows of
    // the earlier file. Only the audience record after it counts.
    QTest::newRow("another file starts anew")
        << R(JournalRecord::flag(2, true) + JournalRecord::edit(edit(1, 3, "A", "B"))
             + JournalRecord::file(savedElsewhere(), false) + a(AudienceState::Live, 1))
        << "live 1 | flags  | edits  | in file 0 | reverts  | saved 0";
}

} // namespace

void tst_ShowJournal::recordsGiveTheShowsState_data()
{
    addStateRows();
}

void tst_ShowJournal::recordsGiveTheShowsState()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, state);
    const JournalReadOutcome read = readJournal(started(records));
    QCOMPARE(read.kind, JournalReadOutcome::Kind::State);
    // A journal with a cut last record is also read as State, so the kind alone would not show
    // that a whole record had been taken for a damaged one.
    QVERIFY(!read.cutLastRecord);
    QCOMPARE(describe(read.state), state);
    QCOMPARE(read.state.pid, 4242);
    QCOMPARE(read.state.startedWallMs, 1700000000000);
}

void tst_ShowJournal::compactionKeepsTheState_data()
{
    addStateRows();
}

void tst_ShowJournal::compactionKeepsTheState()
{
    QFETCH(QByteArray, records);
    const JournalReadOutcome read = readJournal(started(records));
    QCOMPARE(read.kind, JournalReadOutcome::Kind::State);
    // The compacted bytes go through the same reader as the original journal and must give the
    // same state, undone edits and the saved count included.
    const QByteArray compact = compactJournal(read.state);
    const JournalReadOutcome again = readJournal(compact);
    QCOMPARE(again.kind, JournalReadOutcome::Kind::State);
    QCOMPARE(describe(again.state), describe(read.state));
    // Describe leaves out the file and its format, so these are compared by themselves.
    QCOMPARE(again.state.file.path, read.state.file.path);
    QCOMPARE(again.state.file.sha256, read.state.file.sha256);
    QCOMPARE(again.state.subRip, read.state.subRip);
    // Compacting the compacted journal changes nothing more.
    QCOMPARE(compactJournal(again.state), compact);
}

void tst_ShowJournal::damagedJournals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<JournalReadOutcome::Kind>("kind");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("state"); // the show found, for a journal with one

    using K = JournalReadOutcome::Kind;
    const QByteArray live = JournalRecord::audience(AudienceState::Live, 7);
    const QByteArray flag = JournalRecord::flag(3, true);
    const QString shown =
        QStringLiteral("live 7 | flags 3 | edits  | in file 0 | reverts  | saved 0");
    // The last byte is the line end and the one before it the last character of the checksum.
    // Swapping it for '0' or '1', whichever it is not, makes sure that it changes.
    QByteArray wrongSum = started(flag + live);
    wrongSum[wrongSum.size() - 2] = wrongSum.at(wrongSum.size() - 2) == '0' ? '1' : '0';

    // No bytes, or a header with no file after it, mean that there is no show to bring back. That
    // is Empty and not an error.
    QTest::newRow("empty file") << QByteArray() << K::Empty << false << QString();
    QTest::newRow("header alone") << JournalRecord::header(1, 2) << K::Empty << false << QString();
    QTest::newRow("whole journal") << started(flag + live) << K::State << false << shown;
    // A program stopped in the middle of writing leaves a torn last record. It is dropped and
    // reported through cut, and the whole records before it still give the show.
    QTest::newRow("last record cut short")
        << started(flag + live + live.left(9)) << K::State << true << shown;
    // The text of the record is complete here, but without its line end it still counts as cut.
    QTest::newRow("last record without its line end")
        << started(flag + live + live.chopped(1)) << K::State << true << shown;
    // A last record that fails its checksum is treated like a torn one: "live 7" is lost, so the
    // show falls back to blank 0, while flag 3 from the record before is kept.
    QTest::newRow("last record's checksum wrong")
        << wrongSum << K::State << true
        << QStringLiteral("blank 0 | flags 3 | edits  | in file 0 | reverts  | saved 0");
    // A stop during writing can only damage the end. Damage with a good record after it means that
    // the journal cannot be relied on, so no state is given, not even a part of one.
    QTest::newRow("damage before the last record")
        << started(flag + QByteArray("show\tlive\t9\t~0000\n") + live) << K::Unreadable << false
        << QString();
    QTest::newRow("unknown record before the last")
        << started(JournalRecord::settings("x").replace("conf", "cond") + live) << K::Unreadable
        << false << QString();
    // The length is given because the bytes begin with a zero, where QByteArray would otherwise
    // stop and leave an empty journal. It is 16: two odd bytes, a space, "garbage", a line end,
    // "more" and a line end.
    QTest::newRow("garbage") << QByteArray("\x00\xff garbage\nmore\n", 16) << K::Unreadable << false
                             << QString();
    QTest::newRow("another program's text file")
        << QByteArray("[Desktop Entry]\nName=x\n") << K::Unreadable << false << QString();
    // Flags and rows mean nothing without the file they belong to.
    QTest::newRow("records before any file")
        << QByteArray(JournalRecord::header(1, 2) + flag + live) << K::Unreadable << false
        << QString();
    QTest::newRow("a row out of every bound") << started(
        JournalRecord::flag(3, true)
        + JournalRecord::audience(AudienceState::Live, 7).replace("\t7\t", "\t99999999999\t")
        + live) << K::Unreadable << false << QString();
}

void tst_ShowJournal::damagedJournals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(JournalReadOutcome::Kind, kind);
    QFETCH(bool, cut);
    QFETCH(QString, state);
    const JournalReadOutcome read = readJournal(bytes);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.cutLastRecord, cut);
    // The other kinds carry no show, so their state column is empty and is not compared.
    if (kind == JournalReadOutcome::Kind::State)
        QCOMPARE(describe(read.state), state);
    // A refused journal must say why.
    if (kind == JournalReadOutcome::Kind::Unreadable)
        QVERIFY(!read.error.isEmpty());
}

void tst_ShowJournal::clockGoesOnWithThePerformance_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("acce");
    QTest::addColumn<qint64>("realMsSince");
    QTest::addColumn<qint64>("showMs");

    // All rows start at 60000 ms of show time. acce is a percentage on top of normal speed: 10000
    // real ms at 5 add 10500 and give 70500, and at -20 they add 8000 and give 68000.
    QTest::newRow("running, normal speed") << true << 0 << qint64(12000) << qint64(72000);
    QTest::newRow("running, 5 % fast") << true << 5 << qint64(10000) << qint64(70500);
    QTest::newRow("running, 20 % slow") << true << -20 << qint64(10000) << qint64(68000);
    QTest::newRow("paused waits") << false << 0 << qint64(12000) << qint64(60000);
    // Were the negative time counted, the show would jump back to 55000. It stays where it was
    // instead.
    QTest::newRow("real clock set back") << true << 0 << qint64(-5000) << qint64(60000);
}

void tst_ShowJournal::clockGoesOnWithThePerformance()
{
    QFETCH(bool, running);
    QFETCH(int, acce);
    QFETCH(qint64, realMsSince);
    QFETCH(qint64, showMs);
    const JournalClock clock {true, 60000, 1700000000000, acce, running};
    QCOMPARE(journalClockShowMsAt(clock, 1700000000000 + realMsSince), showMs);
}

namespace {

// Stands in for the title grid. A cell that was never filled reads as an empty text, so a row
// beyond the file can be asked for without harm.
struct Grid
{
    std::map<std::pair<int, int>, QString> cells;
    QString at(int r, int c) const
    {
        const auto it = cells.find({r, c});
        return it == cells.end() ? QString() : it->second;
    }
};

} // namespace

void tst_ShowJournal::editsComeBackOntoTheGrid_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QStringList>("fileRows"); // line 1 of rows 1..n as the file reads now
    QTest::addColumn<QStringList>("gridRows"); // after the edits came back
    QTest::addColumn<int>("memory");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("problems");

    using R = QByteArray;
    using L = QStringList;
    // Takes the old text and then the new one. Column 3 is fixed because the test fills and reads
    // back that column alone.
    const auto e = [](int row, const char *b, const char *a) {
        return JournalRecord::edit(edit(row, 3, QString::fromUtf8(b), QString::fromUtf8(a)));
    };
    QTest::newRow("file unchanged") << R(e(1, "A", "A2") + e(2, "B", "B2")) << L {"A", "B", "C"}
                                    << L {"A2", "B2", "C"} << 2 << 0 << 0;
    // The second edit expects "A2", which is there only once the first has been applied, so edits
    // must go on in their recorded order.
    QTest::newRow("the same cell twice")
        << R(e(1, "A", "A2") + e(1, "A2", "A3")) << L {"A", "B"} << L {"A3", "B"} << 2 << 0 << 0;
    // Row 2 reads "X" where the edit expects "B". The edit is left out and reported rather than
    // written over the changed text, and saved becomes -1 because the grid no longer matches a
    // known saved state.
    QTest::newRow("file changed under one edit")
        << R(e(1, "A", "A2") + e(2, "B", "B2")) << L {"A", "X", "C"} << L {"A2", "X", "C"} << 1
        << -1 << 1;
    // With two titles left, row 3 is the end row. The edit meant for it becomes a problem and does
    // not create a title.
    QTest::newRow("file lost the titles")
        << R(e(1, "A", "A2") + e(3, "C", "C2")) << L {"A", "B"} << L {"A2", "B"} << 1 << -1 << 1;
    // The cell already reads as the edit would leave it, so this is no conflict. The edit still
    // enters the memory and can be undone.
    QTest::newRow("file already holds the edit")
        << R(e(1, "A", "A2")) << L {"A2", "B"} << L {"A2", "B"} << 1 << 0 << 0;
    // The first two edits were in the file when it was saved, so they enter the memory without
    // being checked against the cells: "A" is gone from row 1 and would look like a conflict. Only
    // the third is written, giving three in memory, two of them saved.
    QTest::newRow("saved over the file, then more")
        << R(e(1, "A", "A2") + e(1, "A2", "A3") + JournalRecord::save(savedOver())
             + e(2, "B", "B2"))
        << L {"A3", "B"} << L {"A3", "B2"} << 3 << 2 << 0;
    // The file still holds "B2" from the save, so the undo is carried out on the grid and row 2
    // goes back to "B". That leaves one edit in memory and no saved point.
    QTest::newRow("saved over the file, then taken back")
        << R(e(1, "A", "A2") + e(2, "B", "B2") + JournalRecord::save(savedOver())
             + JournalRecord::undo())
        << L {"A2", "B2"} << L {"A2", "B"} << 1 << -1 << 0;
    // The loaded file still reads "A", so the edit is applied again, yet it counts as saved
    // because the other file has it.
    QTest::newRow("saved under another name")
        << R(e(1, "A", "A2") + JournalRecord::save(savedElsewhere())) << L {"A", "B"}
        << L {"A2", "B"} << 1 << 1 << 0;
}

void tst_ShowJournal::editsComeBackOntoTheGrid()
{
    QFETCH(QByteArray, records);
    QFETCH(QStringList, fileRows);
    QFETCH(QStringList, gridRows);
    QFETCH(int, memory);
    QFETCH(int, saved);
    QFETCH(int, problems);

    const JournalReadOutcome read = readJournal(started(records));
    QCOMPARE(read.kind, JournalReadOutcome::Kind::State);
    Grid grid;
    for (int i = 0; i < fileRows.size(); ++i)
        grid.cells[{i + 1, 3}] = fileRows.at(i);
    // Cells are reached only through the two functions given here, one to read and one to write.
    // The last argument is the end row, one past the last title.
    const JournalEditsApplied applied = applyJournalEdits(
        read.state, [&grid](int r, int c) { return grid.at(r, c); },
        [&grid](int r, int c, const QString &t) {
            grid.cells[{r, c}] = t;
        },
        int(fileRows.size()) + 1);
    QStringList now;
    for (int i = 0; i < fileRows.size(); ++i)
        now << grid.at(i + 1, 3);
    QCOMPARE(now, gridRows);
    QCOMPARE(int(applied.memory.size()), memory);
    QCOMPARE(applied.savedEdits, saved);
    QCOMPARE(int(applied.problems.size()), problems);
    for (const QString &p : applied.problems)
        QVERIFY2(p.contains(QStringLiteral("no longer applies")), qPrintable(p));
}

void tst_ShowJournal::fileFactsTellAChangedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.txt"));
    // The file is closed when the lambda returns, so the bytes are on disk before the facts are
    // read.
    const auto write = [&path](const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    QVERIFY(write("One\nTwo\n"));
    const JournalFileFacts before = journalFileFacts(path);
    QCOMPARE(before.size, 8);
    QVERIFY(!before.sha256.isEmpty());
    QVERIFY(before.sameBytes(journalFileFacts(path)));

    // Same size and, on a coarse clock, the same time: the bytes still tell.
    QFile f(path);
    // Taken before the rewrite and put back after it. "Twe" is as long as "Two", so size and time
    // agree and only the checksum can tell the files apart.
    const QDateTime modified = QFileInfo(path).lastModified();
    QVERIFY(write("One\nTwe\n"));
    // Setting the time needs an open file, and ReadWrite opens it without emptying it.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    f.close();
    QVERIFY(!before.sameBytes(journalFileFacts(path)));

    // A size of -1 stands for "no such file", and a folder counts as none.
    QCOMPARE(journalFileFacts(dir.filePath(QStringLiteral("missing.txt"))).size, -1);
    QCOMPARE(journalFileFacts(dir.path()).size, -1);
}

void tst_ShowJournal::journalFileKeepsTheShowAcrossAStop()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kivra.journal"));
    {
        // The inner block ends the object's life without a call to end, and the journal must still
        // be on disk afterwards.
        ShowJournalFile journal(path);
        QVERIFY(!journal.active());
        QCOMPARE(journal.audience(AudienceState::Live, 1), QString()); // no show: nothing
        QVERIFY(!QFile::exists(path));
        // An empty text means success here and in the calls below; a failure comes back as its
        // reason.
        QCOMPARE(journal.begin(show, true, QStringLiteral("Row1-Y=500"), 77, 1700000000000),
                 QString());
        QVERIFY(journal.active());
        QCOMPARE(journal.audience(AudienceState::Live, 1), QString());
        QCOMPARE(journal.flag(1, true), QString());
        QCOMPARE(journal.edit(edit(1, 3, QStringLiteral("A"), QStringLiteral("B"))), QString());
        QCOMPARE(journal.audience(AudienceState::Blank, 1), QString());
        QCOMPARE(journal.clock(JournalClock {true, 5000, 1700000005000, 0, true}), QString());
        // The program dies here: no end().
    }
    // What the next run finds, with a record the crash cut short after it.
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    f.write(JournalRecord::audience(AudienceState::Live, 2).left(7));
    f.close();
    const JournalReadOutcome read = ShowJournalFile::read(path);
    QCOMPARE(read.kind, JournalReadOutcome::Kind::State);
    QVERIFY(read.cutLastRecord);
    QCOMPARE(describe(read.state),
             QStringLiteral("blank 1 | flags 1 | edits 1/3 A>B | in file 0 | reverts  | saved 0 | "
                            "clock 5000 at 1700000005000 x0 running | settings Row1-Y=500"));
    QCOMPARE(read.state.pid, 77);

    // Resumed, the journal goes on from that state; a clean end removes it.
    ShowJournalFile again(path);
    // Flag 1 comes from the state handed over and flag 4 is added after it, so both must be in the
    // file.
    QCOMPARE(again.beginFrom(read.state), QString());
    QCOMPARE(again.flag(4, true), QString());
    // Read while the journal is still in use: each record has to reach the file by the time its
    // call returns. The second part between the bars of describe is the flags.
    QCOMPARE(describe(ShowJournalFile::read(path).state).section(u'|', 1, 1),
             QStringLiteral(" flags 1,4 "));
    QCOMPARE(again.end(), QString());
    QVERIFY(!QFile::exists(path));
    // A missing journal reads as Empty, the same as one without a show.
    QCOMPARE(ShowJournalFile::read(path).kind, JournalReadOutcome::Kind::Empty);
}

void tst_ShowJournal::journalFileStaysSmallOverALongShow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kivra.journal"));
    ShowJournalFile journal(path);
    QCOMPARE(journal.begin(show, false, QString(), 1, 2), QString());
    qint64 largest = 0;
    for (int step = 1; step <= 100000; ++step) {
        QCOMPARE(journal.audience(step % 2 ? AudienceState::Live : AudienceState::Blank, step / 2),
                 QString());
        // Adds rows 500, 1000 and so on up to 50000, the 100 flags counted at the end. They must
        // outlive every compaction, as each is written only once.
        if (step % 1000 == 0)
            QCOMPARE(journal.flag(step / 2, true), QString());
        // Measured after every step, so a journal that outgrows the limit for a moment and is
        // compacted later fails as well.
        largest = qMax(largest, QFileInfo(path).size());
    }
    QVERIFY2(largest <= ShowJournalFile::compactAbove, qPrintable(QString::number(largest)));
    const JournalReadOutcome read = ShowJournalFile::read(path);
    QCOMPARE(read.kind, JournalReadOutcome::Kind::State);
    // The last step is 100000, which is even: blank, on row 50000.
    QCOMPARE(read.state.row, 50000);
    QCOMPARE(read.state.audience, AudienceState::Blank);
    QCOMPARE(int(read.state.flags.size()), 100);
}

void tst_ShowJournal::journalFileThatCannotBeWrittenSaysWhy()
{
    QTemporaryDir dir;
    ShowJournalFile journal(dir.filePath(QStringLiteral("no such folder/kivra.journal")));
    // The folder does not exist, so begin returns its reason and the journal stays off. The show
    // can go on without it.
    QVERIFY(!journal.begin(show, false, QString(), 1, 2).isEmpty());
    QVERIFY(!journal.active());
    QCOMPARE(journal.audience(AudienceState::Live, 1), QString()); // off: says nothing more
}

void tst_ShowJournal::journalNeverWrittenThroughALink()
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("notes.txt"));
    QFile f(victim);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("my notes\n");
    f.close();
    const QString path = dir.filePath(QStringLiteral("kivra.journal"));
    // The journal's path now leads to somebody else's file. Opening it for writing would follow
    // the link and empty the notes.
    QVERIFY(QFile::link(victim, path));
    ShowJournalFile journal(path);
    QVERIFY(!journal.begin(show, false, QString(), 1, 2).isEmpty());
    QVERIFY(!journal.active());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("my notes\n"));
}

void tst_ShowJournal::unreadableJournalIsSetAsideNotDeleted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kivra.journal"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a journal\n");
    f.close();
    QCOMPARE(ShowJournalFile::read(path).kind, JournalReadOutcome::Kind::Unreadable);
    // The file is moved, not copied: its old path is free for a new journal and its bytes stay
    // readable under the name returned.
    const QString aside = ShowJournalFile::setAside(path, 1700000000000);
    QVERIFY(!aside.isEmpty());
    QVERIFY(!QFile::exists(path));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("not a journal\n"));
    // A second one the same second gets a name of its own.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The same time is given again, so the time alone cannot make up the name; without a check for
    // a taken name the first file would be lost or the move would fail.
    const QString second = ShowJournalFile::setAside(path, 1700000000000);
    QVERIFY(!second.isEmpty() && second != aside);
}

QTEST_GUILESS_MAIN(tst_ShowJournal)
#include "tst_showjournal.moc"
