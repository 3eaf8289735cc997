#include "EditMemory.h"

void EditMemory::record(int row, int column, const QString &before, const QString &after,
                        const QString &markNow)
{
    RowEdits &r = m_rows[row];
    // Only the first edit of a row sees its real marker; later ones see the edit mark.
    if (r.count++ == 0)
        r.mark = markNow;
    m_edits.push_back(CellEdit {row, column, before, after, r.mark, ++m_serial});
}

CellEdit EditMemory::undo()
{
    if (m_edits.empty())
        return {};
    CellEdit edit = std::move(m_edits.back());
    m_edits.pop_back();
    auto it = m_rows.find(edit.row);
    if (it != m_rows.end() && --it->count <= 0)
        m_rows.erase(it);
    return edit;
}

void EditMemory::clear()
{
    m_edits.clear();
    m_rows.clear();
}
