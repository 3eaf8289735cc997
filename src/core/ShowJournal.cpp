/*
 * Turns the events of a running show into checksummed text lines, keeps them in an append-only
 * file and rebuilds the show's state from them. One fold serves both sides: ShowJournalFile folds
 * a record into its memory state before writing it, and readJournal folds the lines it reads back.
 * That memory state can be written out as a shorter, equivalent journal, which starts the file,
 * keeps it small and replaces it after a failed write. Records are kept only after begin or
 * beginFrom succeeds. Calling end deletes the file, while the destructor only closes it, leaving
 * it to be resumed.
 */
#include "ShowJournal.h"

#include "OutsideFile.h"
#include "WholeFileWrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <utility>

namespace {

constexpr char kMagic[] = "kivra-journal";
// readJournal accepts exactly this number, so changing it makes every journal written under the
// old one unreadable.
constexpr int kVersion = 1;

// Replaces the separators that split and line reading rely on, and the backslash that marks the
// replacement. Going byte by byte is sound in UTF-8, because the bytes of a multi-byte character
// are never equal to an ASCII one.
QByteArray escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reverses escaped. Leaves text untouched and returns false on an escape that escaped never
// writes, such as \x or a lone backslash at the end.
bool unescaped(const QByteArray &field, QString *text)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field.at(i);
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, so that of two backslashes the second is
        // not taken as the start of another escape.
        if (++i >= field.size())
            return false;
        switch (field.at(i)) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    *text = QString::fromUtf8(out);
    return true;
}

// A 16-bit CRC as hex, padded so that it is always four characters: 0x2f gives "002f". Writer and
// readers compare this text as it stands.
QByteArray checksum(const QByteArray &body)
{
    return QByteArray::number(qChecksum(QByteArrayView(body)), 16).rightJustified(4, '0');
}

// Joins the fields and closes the line with tab, tilde and checksum. Free text must come in
// already escaped: a raw tab would add a field and a raw line end would split the record.
QByteArray record(const QList<QByteArray> &fields)
{
    const QByteArray body = fields.join('\t');
    return body + "\t~" + checksum(body) + '\n';
}

// These words are the stored form and must match the table in audienceFromWord, or records written
// here are refused when folded.
const char *audienceWord(AudienceState state)
{
    switch (state) {
    case AudienceState::Live:
        return "live";
    case AudienceState::Blank:
        return "blank";
    case AudienceState::Hidden:
        return "hidden";
    case AudienceState::Logo:
        return "logo";
    }
    // Reached only for a value outside the enum, which is then recorded as blank.
    return "blank";
}

bool audienceFromWord(const QByteArray &word, AudienceState *state)
{
    static const std::pair<const char *, AudienceState> words[] = {
        {"live", AudienceState::Live},
        {"blank", AudienceState::Blank},
        {"hidden", AudienceState::Hidden},
        {"logo", AudienceState::Logo}};
    for (const auto &w : words) {
        if (word == w.first) {
            *state = w.second;
            return true;
        }
    }
    return false;
}

// Four fields in the order factsFrom reads them. The hash goes in unescaped because it is hex; it
// is an empty field when the file could not be read.
QList<QByteArray> factsFields(const JournalFileFacts &facts)
{
    return {escaped(facts.path), QByteArray::number(facts.size),
            QByteArray::number(facts.modifiedMs), facts.sha256};
}

bool toNumber(const QByteArray &field, qint64 *value)
{
    bool ok = false;
    *value = field.toLongLong(&ok);
    return ok;
}

// Writes value only when the number parses and lies within least and most, both included;
// otherwise value keeps what it had.
bool toInt(const QByteArray &field, int *value, int least, int most)
{
    bool ok = false;
    const int v = field.toInt(&ok);
    if (!ok || v < least || v > most)
        return false;
    *value = v;
    return true;
}

bool factsFrom(const QList<QByteArray> &f, qsizetype at, JournalFileFacts *facts)
{
    // Checks that four fields exist from at onwards before touching them, since f.at with an index
    // past the end is not allowed.
    if (f.size() < at + 4 || !unescaped(f.at(at), &facts->path)
        || !toNumber(f.at(at + 1), &facts->size) || !toNumber(f.at(at + 2), &facts->modifiedMs))
        return false;
    facts->sha256 = f.at(at + 3);
    return true;
}

// Folds one whole record into state; false when it is not a record this journal can hold.
bool fold(const QList<QByteArray> &f, JournalState *state, bool *sawFile)
{
    // Each kind is matched together with its exact field count, the kind itself included, so a
    // known word with too many or too few fields ends as a refusal. Index 0 exists because split
    // returns at least one field.
    const QByteArray &kind = f.at(0);
    constexpr int maxRow = 2000000;
    if (kind == "file" && f.size() == 6) {
        // Only the start time and pid of the run carry over, as they come from the header line and
        // not from the file record.
        JournalState fresh;
        fresh.startedWallMs = state->startedWallMs;
        fresh.pid = state->pid;
        if (!factsFrom(f, 1, &fresh.file) || (f.at(5) != "0" && f.at(5) != "1"))
            return false;
        fresh.subRip = f.at(5) == "1";
        *state = fresh; // another file starts the show's state anew
        *sawFile = true;
        return true;
    }
    // Every kind below changes the state of a loaded file, so none is accepted before a file
    // record.
    if (!*sawFile)
        return false;
    if (kind == "conf" && f.size() == 2)
        return unescaped(f.at(1), &state->settings);
    if (kind == "show" && f.size() == 7) {
        JournalStep step;
        int show = 0;
        int butt = 0;
        if (!audienceFromWord(f.at(1), &state->audience) || !toInt(f.at(2), &state->row, 0, maxRow)
            || !toInt(f.at(3), &step.current, 0, maxRow) || !toInt(f.at(4), &show, 0, 1)
            || !toInt(f.at(5), &butt, 0, 1) || !toInt(f.at(6), &step.rows, 0, maxRow))
            return false;
        step.show = show == 1;
        step.showButt = butt == 1;
        state->step = step;
        return true;
    }
    if (kind == "clock" && f.size() == 5) {
        JournalClock c;
        c.known = true;
        // The speed stops at -100 because the clock runs at 100 + acce percent: -100 is standing
        // still, and anything lower would run backwards.
        if (!toNumber(f.at(1), &c.showMs) || !toNumber(f.at(2), &c.wallMs)
            || !toInt(f.at(3), &c.acce, -100, 10000) || (f.at(4) != "0" && f.at(4) != "1"))
            return false;
        c.running = f.at(4) == "1";
        state->clock = c;
        return true;
    }
    if (kind == "flag" && f.size() == 3) {
        int row = 0;
        if (!toInt(f.at(1), &row, 0, maxRow) || (f.at(2) != "0" && f.at(2) != "1"))
            return false;
        if (f.at(2) == "1")
            state->flags.insert(row);
        else
            state->flags.erase(row);
        return true;
    }
    JournalEdit e;
    // Parsed once for edit, held and revert, which share this layout. For the other kinds the
    // result is not looked at, and e is a scratch value.
    const bool editFields = f.size() == 5 && toInt(f.at(1), &e.row, 0, maxRow)
                            && toInt(f.at(2), &e.column, 1, 6) && unescaped(f.at(3), &e.before)
                            && unescaped(f.at(4), &e.after);
    if (kind == "edit" || kind == "held") {
        // Held edits must form an unbroken run at the front of the list, as inFile only counts
        // them. After one plain edit the list has 1 entry against inFile 0, so a later held record
        // is refused.
        if (!editFields || (kind == "held" && state->inFile != int(state->edits.size())))
            return false;
        state->edits.push_back(e);
        if (kind == "held")
            state->inFile = int(state->edits.size());
        return true;
    }
    if (kind == "revert") {
        if (!editFields)
            return false;
        state->reverts.push_back(e);
        return true;
    }
    if (kind == "undo" && f.size() == 1) {
        if (state->edits.empty())
            return true; // nothing left to take back, as in the program
        const JournalEdit last = state->edits.back();
        state->edits.pop_back();
        // The undone edit is in the title file, so it moves to reverts. With 3 edits, inFile 3 and
        // savedEdits 3, one undo leaves 2 edits, inFile 2, one revert and savedEdits -1.
        if (state->inFile > int(state->edits.size())) {
            state->inFile = int(state->edits.size());
            state->reverts.push_back(last);
        }
        if (state->savedEdits > int(state->edits.size()))
            state->savedEdits = -1;
        return true;
    }
    if (kind == "save" && f.size() == 5) {
        JournalFileFacts saved;
        if (!factsFrom(f, 1, &saved))
            return false;
        // Any save counts all present edits as saved. A copy saved under another path changes
        // nothing else: the loaded file still lacks the newer edits, so they must be applied again
        // on resuming.
        state->savedEdits = int(state->edits.size());
        // Saved over the loaded file: that file now holds every edit, and is what a resume
        // must find unchanged.
        if (saved.path == state->file.path) {
            state->file = saved;
            state->inFile = int(state->edits.size());
            state->reverts.clear();
        }
        return true;
    }
    // The upper bound is the number of edits folded so far, so this record has to follow them.
    if (kind == "savedat" && f.size() == 2)
        return toInt(f.at(1), &state->savedEdits, -1, int(state->edits.size()));
    return false;
}

} // namespace

// Hashes the whole file. Size, time and hash are filled in only after the hash succeeds, so a
// failure at any step returns the path with size -1.
JournalFileFacts journalFileFacts(const QString &path)
{
    JournalFileFacts facts;
    facts.path = path;
    QFile file(path);
    const QFileInfo info(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return facts;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return facts;
    facts.size = info.size();
    facts.modifiedMs = info.lastModified().toMSecsSinceEpoch();
    facts.sha256 = hash.result().toHex();
    return facts;
}

qint64 journalClockShowMsAt(const JournalClock &clock, qint64 nowWallMs)
{
    if (!clock.running || nowWallMs <= clock.wallMs)
        return clock.showMs;
    const qint64 real = nowWallMs - clock.wallMs;
    // Multiplies before dividing to keep whole milliseconds. From 60000, 10000 ms later at acce
    // 10: 60000 + 10000 * 110 / 100 = 71000.
    return clock.showMs + real * (100 + clock.acce) / 100;
}

namespace JournalRecord {

QByteArray header(qint64 pid, qint64 startedWallMs)
{
    return record({kMagic, QByteArray::number(kVersion), QByteArray::number(pid),
                   QByteArray::number(startedWallMs)});
}

QByteArray file(const JournalFileFacts &facts, bool subRip)
{
    QList<QByteArray> fields {"file"};
    fields << factsFields(facts) << (subRip ? "1" : "0");
    return record(fields);
}

QByteArray settings(const QString &settingsText)
{
    return record({"conf", escaped(settingsText)});
}

// Field order and count must agree with the "show" branch of fold; the flags are written as 1 or
// 0, the only values it takes.
QByteArray audience(AudienceState state, int row, const JournalStep &step)
{
    return record({"show", audienceWord(state), QByteArray::number(row),
                   QByteArray::number(step.current), step.show ? "1" : "0",
                   step.showButt ? "1" : "0", QByteArray::number(step.rows)});
}

QByteArray clock(const JournalClock &c)
{
    return record({"clock", QByteArray::number(c.showMs), QByteArray::number(c.wallMs),
                   QByteArray::number(c.acce), c.running ? "1" : "0"});
}

QByteArray flag(int row, bool on)
{
    return record({"flag", QByteArray::number(row), on ? "1" : "0"});
}

QByteArray edit(const JournalEdit &e)
{
    return record({"edit", QByteArray::number(e.row), QByteArray::number(e.column),
                   escaped(e.before), escaped(e.after)});
}

QByteArray undo()
{
    return record({"undo"});
}

QByteArray save(const JournalFileFacts &savedAs)
{
    QList<QByteArray> fields {"save"};
    fields << factsFields(savedAs);
    return record(fields);
}

namespace {
QByteArray editRecord(const char *kind, const JournalEdit &e)
{
    return record({kind, QByteArray::number(e.row), QByteArray::number(e.column), escaped(e.before),
                   escaped(e.after)});
}
} // namespace

QByteArray held(const JournalEdit &e)
{
    return editRecord("held", e);
}

QByteArray revert(const JournalEdit &e)
{
    return editRecord("revert", e);
}

QByteArray savedAt(int edits)
{
    return record({"savedat", QByteArray::number(edits)});
}

} // namespace JournalRecord

// Makes the same checks on a line as readJournal, so a record accepted here can also be read back.
bool applyJournalRecord(JournalState &state, const QByteArray &record)
{
    if (!record.endsWith('\n'))
        return false;
    const QByteArray line = record.chopped(1);
    // The last mark is the real one: a text field starting with a tilde also puts tab and tilde in
    // the body, but the hex checksum after the final mark cannot contain them.
    const qsizetype mark = line.lastIndexOf("\t~");
    if (mark <= 0 || checksum(line.left(mark)) != line.mid(mark + 2))
        return false;
    const QList<QByteArray> fields = line.left(mark).split('\t');
    if (fields.at(0) == kMagic)
        return false;
    // fold may already have set some members when it meets a bad field, so it works on a copy that
    // replaces state only on success.
    JournalState changed = state;
    // There is no flag kept between calls; a non-empty file path stands for a file record already
    // folded.
    bool sawFile = !state.file.path.isEmpty();
    if (!fold(fields, &changed, &sawFile))
        return false;
    state = changed;
    return true;
}

JournalReadOutcome readJournal(const QByteArray &bytes)
{
    JournalReadOutcome out;
    if (bytes.isEmpty())
        return out;

    JournalState state;
    bool sawFile = false;
    int lineNumber = 0;
    qsizetype at = 0;
    while (at < bytes.size()) {
        ++lineNumber;
        const qsizetype end = bytes.indexOf('\n', at);
        const bool whole = end >= 0;
        // A length of -1 takes everything that is left, for a final line without its line end.
        const QByteArray line = bytes.mid(at, whole ? end - at : -1);
        at = whole ? end + 1 : bytes.size();
        const bool last = at >= bytes.size();

        const qsizetype mark = line.lastIndexOf("\t~");
        bool good = whole && mark > 0 && checksum(line.left(mark)) == line.mid(mark + 2);
        QList<QByteArray> fields;
        if (good)
            fields = line.left(mark).split('\t');
        if (good && lineNumber == 1) {
            qint64 version = 0;
            good = fields.size() == 4 && fields.at(0) == kMagic && toNumber(fields.at(1), &version)
                   && version == kVersion && toNumber(fields.at(2), &state.pid)
                   && toNumber(fields.at(3), &state.startedWallMs);
            if (!good) {
                out.kind = JournalReadOutcome::Kind::Unreadable;
                out.error = QStringLiteral("Not a show journal (line 1)");
                return out;
            }
            continue;
        }
        if (good)
            good = fold(fields, &state, &sawFile);
        if (!good) {
            if (last && lineNumber > 1) {
                out.cutLastRecord = true;
                break;
            }
            out.kind = JournalReadOutcome::Kind::Unreadable;
            out.error = lineNumber == 1
                            ? QStringLiteral("Not a show journal (line 1)")
                            : QStringLiteral("Damaged record at line %1").arg(lineNumber);
            return out;
        }
    }
    if (!sawFile) {
        // A header alone: the program stopped before a show was loaded.
        out.kind = JournalReadOutcome::Kind::Empty;
        return out;
    }
    out.kind = JournalReadOutcome::Kind::State;
    out.state = state;
    return out;
}

// The order is bound by fold: the file record comes first because it resets the state, held edits
// come before plain ones, and savedat comes after all edits. Undone edits that the file does not
// hold leave no trace.
QByteArray compactJournal(const JournalState &state)
{
    QByteArray out = JournalRecord::header(state.pid, state.startedWallMs);
    out += JournalRecord::file(state.file, state.subRip);
    out += JournalRecord::settings(state.settings);
    for (size_t i = 0; i < state.edits.size(); ++i) {
        // With 5 edits and inFile 3 this writes three held records and then two edit records.
        out += int(i) < state.inFile ? JournalRecord::held(state.edits[i])
                                     : JournalRecord::edit(state.edits[i]);
    }
    for (const JournalEdit &e : state.reverts)
        out += JournalRecord::revert(e);
    out += JournalRecord::savedAt(state.savedEdits);
    for (const int row : state.flags)
        out += JournalRecord::flag(row, true);
    // Folding a clock record always sets known, so an unknown clock has to be left out to stay
    // unknown.
    if (state.clock.known)
        out += JournalRecord::clock(state.clock);
    out += JournalRecord::audience(state.audience, state.row, state.step);
    return out;
}

JournalEditsApplied applyJournalEdits(
    const JournalState &state, const std::function<QString(int row, int column)> &cell,
    const std::function<void(int row, int column, const QString &)> &setCell, int rowCount)
{
    JournalEditsApplied out;
    // Row 0 is never touched: with rowCount 10, rows 1 to 9 are accepted.
    const auto inGrid = [rowCount](const JournalEdit &e) { return e.row >= 1 && e.row < rowCount; };
    const auto lost = [&out](const JournalEdit &e, const QString &why) {
        // The three texts go into one arg call, which fills them in together, so a "%4" inside a
        // title is not taken for a placeholder.
        out.problems.append(QStringLiteral("Row %1 - The correction no longer applies (%2): "
                                           "[%3]? [%4]")
                                .arg(e.row)
                                .arg(why, e.before, e.after));
    };
    const QString noTitle = QStringLiteral("the file has no such title");
    const QString changed = QStringLiteral("the title changed in the file");

    // Taken back since the save: the file holds the new text, the show had the old one.
    for (const JournalEdit &e : state.reverts) {
        // Undo appended these newest edit first, and they must run in that order: after undoing A
        // to B and B to C, a cell holding C goes back to B and then to A. A cell that already
        // shows the old text needs nothing and is not reported.
        if (!inGrid(e))
            lost(e, noTitle);
        else if (cell(e.row, e.column) == e.after) {
            setCell(e.row, e.column, e.before);
            out.reverts.push_back(e);
        } else if (cell(e.row, e.column) != e.before)
            lost(e, changed);
    }
    // The file holds the last text its held edits gave each cell; every held edit of that
    // cell counts when the cell still holds it.
    std::map<std::pair<int, int>, QString> heldText;
    // Later edits overwrite earlier ones. With A to B and B to C both held, the cell's text is C,
    // and both edits are kept though the first one's own new text is B.
    for (int i = 0; i < state.inFile && i < int(state.edits.size()); ++i)
        heldText[{state.edits[size_t(i)].row, state.edits[size_t(i)].column}] =
            state.edits[size_t(i)].after;
    bool allKept = true;
    for (size_t i = 0; i < state.edits.size(); ++i) {
        const JournalEdit &e = state.edits[i];
        if (!inGrid(e)) {
            lost(e, noTitle);
            allKept = false;
            continue;
        }
        // Read anew for each edit, as an earlier one in this loop may have set the same cell: A to
        // B must be in place before B to C finds its old text.
        const QString now = cell(e.row, e.column);
        if (int(i) < state.inFile) {
            if (now == heldText[{e.row, e.column}]) {
                out.memory.push_back(e);
                // Held edits are all handled before plain ones, so the memory's size at this point
                // is the count of held edits kept.
                out.inFile = int(out.memory.size());
            } else {
                lost(e, changed);
                allKept = false;
            }
        } else if (now == e.before) {
            setCell(e.row, e.column, e.after);
            out.memory.push_back(e);
        } else if (now == e.after) {
            // Nothing to write, but the edit stays in the memory, in its place in the order.
            out.memory.push_back(e);
        } else {
            lost(e, changed);
            allKept = false;
        }
    }
    // With an edit left out the saved copy is not what the grid holds, so the show asks to
    // save at the end rather than drop what did apply.
    out.savedEdits = allKept ? state.savedEdits : -1;
    return out;
}

// ------------------------------------------------------------------------ the file

ShowJournalFile::ShowJournalFile(const QString &path) : m_path(path) { }

ShowJournalFile::~ShowJournalFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// Replaces the whole file and reopens it for appending. On failure m_fd stays -1 and the sizes
// keep their old values.
QString ShowJournalFile::rewrite(const QByteArray &bytes)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        // Cleared at once, so that an early return below does not leave a closed descriptor for
        // the destructor to close again.
        m_fd = -1;
    }
    // The journal's name is the program's own: a link put there is never written through.
    const QString error = writeDerivedFile(m_path, m_state.file.path, bytes);
    if (!error.isEmpty())
        return error;
    // There is no O_CREAT, as the write above has just made the file. O_NOFOLLOW makes the open
    // fail if the name is a symbolic link, and O_CLOEXEC keeps the descriptor out of programs
    // started from this one.
    m_fd =
        ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (m_fd < 0)
        return qt_error_string(errno);
    m_size = bytes.size();
    m_compacted = m_size;
    return QString();
}

QString ShowJournalFile::begin(const JournalFileFacts &file, bool subRip,
                               const QString &settingsText, qint64 pid, qint64 nowWallMs)
{
    JournalState state;
    state.pid = pid;
    state.startedWallMs = nowWallMs;
    state.file = file;
    state.subRip = subRip;
    state.settings = settingsText;
    return beginFrom(state);
}

// Takes pid and start time from state as given. The journal is off while the file is being written
// and comes on only if that succeeds.
QString ShowJournalFile::beginFrom(const JournalState &state)
{
    m_active = false;
    m_state = state;
    const QString error = rewrite(compactJournal(m_state));
    m_active = error.isEmpty();
    return error;
}

// The record enters m_state before it is written, so each rewrite below already contains it and it
// need not be appended again.
QString ShowJournalFile::append(const QByteArray &record)
{
    if (!m_active)
        return QString();
    if (!applyJournalRecord(m_state, record))
        return QString(); // not a record of this show: nothing to keep
    // If the last rewrite came to 200000 bytes, the limit is 400000; after a small one it is
    // compactAbove, 262144. A record that would pass the limit is not appended: the compact file
    // takes its place.
    if (m_size + record.size() > compactionSize())
        return rewrite(compactJournal(m_state));
    qsizetype done = 0;
    // write may take only part of the record, so the rest is sent from where it stopped; an
    // interrupted call is simply repeated.
    while (done < record.size()) {
        const ssize_t n = ::write(m_fd, record.constData() + done, size_t(record.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A descriptor left at -1 by an earlier failed rewrite also fails here, so each new record
        // tries the whole file again.
        if (n <= 0) {
            const QString error = n < 0 ? qt_error_string(errno)
                                        : QStringLiteral("The journal could not be written whole.");
            // A record half written would cut the ones after it: start the file afresh.
            const QString again = rewrite(compactJournal(m_state));
            // A successful rewrite holds this record too, so the first error is reported only when
            // both attempts failed.
            return again.isEmpty() ? QString() : error;
        }
        done += n;
    }
    m_size += record.size();
    return QString();
}

QString ShowJournalFile::audience(AudienceState state, int row, const JournalStep &step)
{
    // Repeated calls with the same picture, row and step add nothing to the file.
    if (m_active && m_state.audience == state && m_state.row == row && m_state.step == step)
        return QString();
    return append(JournalRecord::audience(state, row, step));
}

QString ShowJournalFile::clock(const JournalClock &c)
{
    return append(JournalRecord::clock(c));
}

QString ShowJournalFile::settings(const QString &settingsText)
{
    if (m_active && m_state.settings == settingsText)
        return QString();
    return append(JournalRecord::settings(settingsText));
}

QString ShowJournalFile::flag(int row, bool on)
{
    return append(JournalRecord::flag(row, on));
}

QString ShowJournalFile::edit(const JournalEdit &e)
{
    return append(JournalRecord::edit(e));
}

QString ShowJournalFile::undo()
{
    return append(JournalRecord::undo());
}

QString ShowJournalFile::saved(const JournalFileFacts &savedAs)
{
    return append(JournalRecord::save(savedAs));
}

// Closes the descriptor before removing the file and forgets the state, so later records are
// ignored until the next begin. A file that is already gone counts as success.
QString ShowJournalFile::end()
{
    m_active = false;
    m_state = JournalState();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    QFile file(m_path);
    if (file.exists() && !file.remove())
        return file.errorString();
    return QString();
}

// A missing file gives the default outcome, Empty. The size limit passed on is 64 * 256 KiB, which
// is 16 MiB.
JournalReadOutcome ShowJournalFile::read(const QString &path)
{
    JournalReadOutcome out;
    if (!QFileInfo::exists(path))
        return out;
    // A journal is compacted long before this; anything larger is not one.
    const OutsideFileBytes file =
        readOutsideFile(path, 64 * compactAbove, QStringLiteral("show journal"));
    if (!file.error.isEmpty()) {
        out.kind = JournalReadOutcome::Kind::Unreadable;
        out.error = file.error;
        return out;
    }
    return readJournal(file.bytes);
}

QString ShowJournalFile::setAside(const QString &path, qint64 nowWallMs)
{
    const QString stamp =
        QDateTime::fromMSecsSinceEpoch(nowWallMs).toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // Tries the plain stamped name first, then the endings -1 to -99, and takes the first free
    // one. A rename that fails is not tried again under another name, and the journal stays where
    // it was.
    for (int n = 0; n < 100; ++n) {
        const QString name = path + QStringLiteral(".damaged-") + stamp
                             + (n ? QStringLiteral("-%1").arg(n) : QString());
        if (QFileInfo::exists(name))
            continue;
        return QFile::rename(path, name) ? name : QString();
    }
    return QString();
}
