#pragma once

#include <QHash>
#include <QString>
#include <vector>

// One correction of a grid cell, as undo and the log need it.
struct CellEdit
{
    int row = 0;
    int column = 0; // 1..6
    QString before; // the cell's text before the edit
    QString after; // the cell's text after it
    QString markBefore; // the row's marker before its first edit ("" or the flag "I")
    quint64 serial = 0; // which edit this is since the memory was made: never reused
};

// The corrections made since the file was loaded, oldest first. Undo takes them back
// newest first. There is no limit on their number: a long show may need many.
class EditMemory
{
public:
    // Records an edit of (row, column). markNow is the row's marker as it is before this
    // edit; for a row edited before, the marker kept from its first edit stays the one
    // that undo gives back.
    void record(int row, int column, const QString &before, const QString &after,
                const QString &markNow);

    bool isEmpty() const { return m_edits.empty(); }
    int count() const { return int(m_edits.size()); }
    const std::vector<CellEdit> &edits() const { return m_edits; }

    // Takes the newest edit back and returns it.
    CellEdit undo();
    // Names the grid's present state: 0 for the file as loaded, else the serial of the
    // newest edit. Two equal states hold the same texts, so comparing the state at the
    // last save with the present one tells whether there is anything left to save, also
    // after undoing past a save.
    quint64 state() const { return m_edits.empty() ? 0 : m_edits.back().serial; }
    // Whether the row has edits left in the memory.
    bool rowEdited(int row) const { return m_rows.contains(row); }

    void clear();

private:
    struct RowEdits
    {
        int count = 0; // edits of the row still in the memory
        QString mark; // the row's marker before its first edit
    };
    std::vector<CellEdit> m_edits;
    quint64 m_serial = 0;
    QHash<int, RowEdits> m_rows; // only rows with edits
};
