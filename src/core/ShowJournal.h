#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <set>
#include <vector>

// The journal of a running show: small text records appended as the show goes, from which
// a program that stopped without quitting (killed, a power cut) finds the show again: the
// title file, the settings in use, what the audience saw, the show clock, the flags and the
// corrections. One record per line, "kind<TAB>fields...<TAB>~checksum"; text fields are
// escaped so that a line is always one record, and the checksum tells a whole record from
// one cut by the crash or garbage.

// What identifies the title file's bytes, to tell whether it changed since.
struct JournalFileFacts
{
    QString path;
    qint64 size = -1;
    qint64 modifiedMs = 0; // since the epoch, UTC
    QByteArray sha256; // hex

    bool sameBytes(const JournalFileFacts &other) const
    {
        return size == other.size && modifiedMs == other.modifiedMs && sha256 == other.sha256;
    }
};

// The facts of the file at path as it is now; size -1 when it cannot be read.
JournalFileFacts journalFileFacts(const QString &path);

// What the audience sees.
enum class AudienceState { Live, Blank, Hidden, Logo };

// Where manual stepping stood, so that the next key does what it would have done.
struct JournalStep
{
    int current = 0; // the grid's current row
    bool show = false; // the next forward step shows a title (false: it blanks)
    bool showButt = true; // the last step was a forward step
    int rows = 0; // the row stepping works on

    bool operator==(const JournalStep &o) const
    {
        return current == o.current && show == o.show && showButt == o.showButt && rows == o.rows;
    }
};

struct JournalClock
{
    bool known = false; // a SubRip show has one; a text show never records it
    qint64 showMs = 0; // show time when recorded
    qint64 wallMs = 0; // real time then, ms since the epoch, UTC
    int acce = 0; // speed in 1 % steps
    bool running = false;
};

// Where the show clock stands at nowWallMs: a running clock went on with the performance,
// at its speed; a paused one waits where it was. Never before the recorded time, so a
// real-time clock set back meanwhile does not send the show backwards.
qint64 journalClockShowMsAt(const JournalClock &clock, qint64 nowWallMs);

struct JournalEdit
{
    int row = 0;
    int column = 0; // 1..6
    QString before;
    QString after;
};

// The show's state as the records tell it.
struct JournalState
{
    qint64 startedWallMs = 0; // when the run that wrote it began
    qint64 pid = 0;
    JournalFileFacts file;
    bool subRip = false;
    QString settings; // the settings in use, as a settings file holds them
    AudienceState audience = AudienceState::Blank;
    int row = 0; // the grid row the display shows, or stood at when blank
    JournalStep step;
    JournalClock clock;
    std::set<int> flags; // rows flagged
    std::vector<JournalEdit> edits; // the edit memory, oldest first
    // The first inFile edits are in the title file itself: it was saved over with them.
    int inFile = 0;
    // Edits the file holds that were taken back since, oldest first: their cells go back to
    // the old text on resuming.
    std::vector<JournalEdit> reverts;
    // How many edits the last saved copy holds, which tells whether there is anything left
    // to save: 0 for the file as loaded; -1 when that state cannot come back (an undo went
    // below it).
    int savedEdits = 0;
};

// One record, ready to append (ends with a line end).
namespace JournalRecord {
QByteArray header(qint64 pid, qint64 startedWallMs);
QByteArray file(const JournalFileFacts &facts, bool subRip);
QByteArray settings(const QString &settingsText);
QByteArray audience(AudienceState state, int row, const JournalStep &step = JournalStep());
QByteArray clock(const JournalClock &clock);
QByteArray flag(int row, bool on);
QByteArray edit(const JournalEdit &edit);
QByteArray undo();
QByteArray save(const JournalFileFacts &savedAs);
// Written by compaction only: an edit the title file holds, one taken back since, and the
// saved state.
QByteArray held(const JournalEdit &edit);
QByteArray revert(const JournalEdit &edit);
QByteArray savedAt(int edits);
} // namespace JournalRecord

struct JournalReadOutcome
{
    enum class Kind {
        Empty, // no bytes: nothing to resume
        State, // state holds the show
        Unreadable // not a journal, or damaged before its end: set it aside
    };
    Kind kind = Kind::Empty;
    JournalState state;
    bool cutLastRecord = false; // the last record was cut or damaged and is left out
    QString error; // for Unreadable: what is wrong, with the line
};

// Reads a journal's bytes. A last record cut short (the crash came mid-write) is left out;
// anything wrong before the last record makes the journal unreadable, as the records
// after it cannot be trusted.
JournalReadOutcome readJournal(const QByteArray &bytes);

// Folds one whole record (with its line end) into state, as reading does; false when it is
// not one a journal holds (nothing changes then).
bool applyJournalRecord(JournalState &state, const QByteArray &record);

// The records that rebuild state, in the order a resumed show needs them: what compaction
// writes in place of a long journal.
QByteArray compactJournal(const JournalState &state);

struct JournalEditsApplied
{
    std::vector<JournalEdit> memory; // the edits for the edit memory, oldest first
    int inFile = 0; // how many of them, first, the title file holds
    std::vector<JournalEdit> reverts; // those taken back, still in the file
    int savedEdits = 0; // as JournalState::savedEdits, for that memory
    QStringList problems; // one text per edit that no longer applies
};

// Brings a grid read from the title file to what the show had, through the callbacks: an
// edit taken back since a save goes back where the cell holds its new text; an edit not
// yet in the file applies where the cell holds its old text; an edit the file holds counts
// where the cell holds its new text. A cell that already holds an edit's new text keeps
// it. Every other edit is left out and described (the file changed meanwhile).
JournalEditsApplied applyJournalEdits(
    const JournalState &state, const std::function<QString(int row, int column)> &cell,
    const std::function<void(int row, int column, const QString &)> &setCell, int rowCount);

// The journal file of the running program: records are appended as the show goes, each
// handed to the system at once (no buffer in between), so that a crash right after loses
// nothing but the record being written. Grown past a size, it is rewritten compactly
// through the safe whole-file write.
class ShowJournalFile
{
public:
    static constexpr qint64 compactAbove = 256 * 1024;

    explicit ShowJournalFile(const QString &path);
    ~ShowJournalFile();
    ShowJournalFile(const ShowJournalFile &) = delete;
    ShowJournalFile &operator=(const ShowJournalFile &) = delete;

    QString path() const { return m_path; }
    bool active() const { return m_active; }

    // Rewritten when it passes compactAbove or twice its size after the last rewrite, so
    // that a show with many edits is not rewritten at every step.
    qint64 compactionSize() const { return qMax(compactAbove, 2 * m_compacted); }

    // A title file was loaded: the journal starts anew with it. Returns why it cannot be
    // written, or an empty text; the journal then stays off until the next file.
    QString begin(const JournalFileFacts &file, bool subRip, const QString &settingsText,
                  qint64 pid, qint64 nowWallMs);
    // Starts from a state found in an earlier run's journal (resuming it).
    QString beginFrom(const JournalState &state);

    // Each returns why the record could not be written, or an empty text. Nothing is
    // written while no show is journalled, nor a record that changes nothing.
    QString audience(AudienceState state, int row, const JournalStep &step = JournalStep());
    QString clock(const JournalClock &clock);
    QString settings(const QString &settingsText);
    QString flag(int row, bool on);
    QString edit(const JournalEdit &edit);
    QString undo();
    QString saved(const JournalFileFacts &savedAs);

    // A clean end: the journal goes. Returns why it could not be removed, or empty.
    QString end();

    const JournalState &state() const { return m_state; }
    qint64 size() const { return m_size; }

    // An earlier run's journal at path, read whole (bounded to a size no journal reaches).
    static JournalReadOutcome read(const QString &path);
    // Renames a journal that cannot be read out of the way, never deleting it; returns the
    // new name, or an empty text when it could not be moved.
    static QString setAside(const QString &path, qint64 nowWallMs);

private:
    QString append(const QByteArray &record);
    QString rewrite(const QByteArray &bytes);

    QString m_path;
    int m_fd = -1;
    bool m_active = false;
    qint64 m_size = 0;
    qint64 m_compacted = 0; // the size right after the last rewrite
    JournalState m_state;
};
