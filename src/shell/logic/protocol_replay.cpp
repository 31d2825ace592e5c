/*
 * Applies the rows of a tree protocol that lie behind this workstation's position, then moves the
 * position on. The position is kept in memory and, where the workstation has a row, in the program
 * store as well.
 */
#include "shell/logic/protocol_replay.h"

#include "shell/logic/workstations.h"
#include "shell/tables/workstations.h"

namespace fondara {

using db::approtokoll;

int ProtocolReplay::replay(const std::function<void(ChangeKind, const TreeNode&)>& apply)
{
    const int position = getRefPos();
    const int last = lastRow();
    if (last < position) // the protocol has been emptied
        setRefPos(last);
    if (last <= position)
        return 0;

    const auto& p = m_protocol;
    const std::vector<Row> rows = m_app.data().rows(p, p.lfdnr > position);
    // Counts only rows that went through: from position 10, a throw at row 12 stores 11, and the
    // next call begins with 12.
    int applied = position;
    try {
        for (const Row& row : rows) {
            apply(row[p.art], {row[p.parent], row[p.key], row[p.text]});
            applied = row.key();
        }
    } catch (...) {
        setRefPos(applied);
        throw;
    }
    setRefPos(applied);
    return int(rows.size());
}

int ProtocolReplay::getRefPos()
{
    const std::optional<Row> row = workstationRow(m_app);
    // The flag tells a position of 0 that was really set from a row never used.
    if (row && ((*row)[approtokoll.tvprot1set] || (*row)[approtokoll.tvprot1pos] > 0))
        return (*row)[approtokoll.tvprot1pos];
    // setRefPos() fills `m_position` even when nothing can be stored, so the dereference below is
    // valid.
    if (row || !m_position)
        setRefPos(lastRow());
    return *m_position;
}

bool ProtocolReplay::setRefPos(int position)
{
    m_position = position;
    Workspace& workspace = m_app.workspace();
    return workspace.hasStore(Place::Program)
           && workspace.store(Place::Program)
                  .update(approtokoll, approtokoll.apnr == m_app.nApId,
                          {{approtokoll.tvprot1pos, position}, {approtokoll.tvprot1set, true}});
}

int ProtocolReplay::lastRow() const
{
    return m_app.data().value(from(m_protocol), maximum(m_protocol.lfdnr));
}

} // namespace fondara
