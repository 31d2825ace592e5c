/*
 * Holds the unsaved plan in m_draft and copies it into the work columns of the entry rows. An
 * amount entered goes through enter(), which changes the draft, moves the open need by the
 * difference and then updates the current row. Steps that replace or trim the draft as a whole end
 * in mirror(), which brings the rows back in line. Each change clears m_isAsStored, takeSaved()
 * included, so markStored() has to come after it.
 */
#include "financing/ui/plan_form/plan_entries.h"

#include "financing/logic/entry_rules.h"
#include "financing/tables/financing_views.h"

namespace fondara {

using namespace db;

PlanEntries::PlanEntries(App& app, OpenViews& views)
    : m_app(app)
    , m_rows(views.reopen(ve2fma))
    , m_positions(views.open(vfiplapos))
{}

void PlanEntries::load(int planId)
{
    PlanDraft loaded = loadPlanDraft(m_app.data(), planId);
    // Reloading the same plan keeps its interim corrections. Another plan starts with those that
    // were loaded for it.
    if (planId == m_draft.planId)
        loaded.interimCorrections = m_draft.interimCorrections;
    // settleNeed() must have fixed the need that belongs to the stored entries. If that was 1000
    // and unsaved entries brought it down to 700, it is 1000 again from here on.
    m_app.nAktFinBedarf = m_storedNeed;
    m_draft = std::move(loaded);
    m_isAsStored = true;
    m_positions.requery();
    mirror();
}

void PlanEntries::takeSaved(PlanDraft draft)
{
    // An approval has changed the balances of the plan's accounts; no other step writes them.
    std::vector<int> keys;
    // True only for the step that crosses into Genehmigt, not for a later save of an approved
    // plan. The comparison relies on the order of Planstatus.
    const bool approved =
        m_draft.storedStatus < Planstatus::Genehmigt && draft.storedStatus == Planstatus::Genehmigt;
    // Has to run before the exchange below and before mirror(), as it needs the entries that were
    // approved and the row keys that go with them. An entry without a row is passed over.
    for (const PlanEntry& entry : m_draft.entries) {
        if (const auto key = m_keys.find({entry.kpId, entry.jahr});
            approved && entry.takesPart() && key != m_keys.end())
            keys.push_back(key->second);
    }
    const PlanDraft before = std::exchange(m_draft, std::move(draft));
    m_isAsStored = false;
    if (before.entries != m_draft.entries)
        mirror();
    m_rows.refreshRows(keys);
}

void PlanEntries::reread()
{
    m_app.workspace().reopen(ve2fma);
    m_isAsStored = false;
    std::set<std::pair<int, int>> offered;
    // Takes the unfiltered rows, since an account that the tree or the years merely hide is not
    // gone.
    for (const Row& row : m_rows.unfilteredRows())
        offered.emplace(row[hhj_fma.kp_id], row[hhj_fma.hhj_id]);
    // Only entries without a stored position are dropped when their account has vanished. Those
    // with a position stay in the draft even if no row shows them.
    std::erase_if(m_draft.entries, [&](const PlanEntry& entry) {
        const bool isGone = entry.positionId == 0 && !offered.contains({entry.kpId, entry.jahr});
        if (isGone) {
            const bool isProposal = m_draft.storedStatus == Planstatus::Vorschlag;
            m_app.nAktFinBedarf += isProposal ? entry.vorschlag : entry.genehmigt;
        }
        return isGone;
    });
    mirror();
}

void PlanEntries::mirror()
{
    std::map<std::pair<int, int>, const PlanEntry*> entries;
    // The pointers lead into m_draft.entries, so that vector must not change while the map is in
    // use.
    for (const PlanEntry& entry : m_draft.entries)
        entries[{entry.kpId, entry.jahr}] = &entry;

    std::vector<Row> rows = m_rows.unfilteredRows();
    m_keys.clear();
    for (Row& row : rows) {
        const PlanEntry shown = PlanEntry::of(row);
        m_keys[{shown.kpId, shown.jahr}] = row.key();
        const auto found = entries.find({shown.kpId, shown.jahr});
        // A row without an entry gets an empty one, which wipes out what an earlier draft left in
        // its work columns.
        const PlanEntry wanted =
            found == entries.end() ? PlanEntry{shown.kpId, shown.jahr} : *found->second;
        if (wanted != shown)
            row.set(wanted.workColumns());
    }
    m_rows.assign(std::move(rows));
}

// Takes back only the choice of status and reservation; the amounts entered stay. That is why the
// draft does not count as stored afterwards.
void PlanEntries::dropChosenStatus(bool storedReservation)
{
    m_draft.status = m_draft.storedStatus;
    m_draft.reserviert = storedReservation;
    m_isAsStored = false;
}

void PlanEntries::enter(const std::function<QStringList(PlanEntry&)>& rule)
{
    const PlanEntry before = current();
    PlanEntry& entry = m_draft.entry(before.kpId, before.jahr);
    m_isAsStored = false;
    const QStringList messages = rule(entry);
    // Raising genehmigt from 200 to 500 lowers a need of 1000 to 700, and lowering it gives the
    // need back. The amounts are compared after the rule has run, so a corrected entry counts with
    // its corrected amount.
    m_app.nAktFinBedarf -= entry.vorschlag - before.vorschlag + entry.genehmigt - before.genehmigt;
    m_rows.set(entry.workColumns());
    for (const QString& message : messages)
        m_app.msgBox(message, box::exclamation);
}

void PlanEntries::enterMarker(bool marker)
{
    enter([&](PlanEntry& entry) {
        // The namespace is needed, because the member of the same name hides the free function.
        fondara::enterMarker(entry, marker);
        return QStringList();
    });
}

void PlanEntries::enterVorschlag(Money amount)
{
    enter([&](PlanEntry& entry) { return fondara::enterVorschlag(entry, amount); });
}

void PlanEntries::enterGenehmigt(Money amount)
{
    // Kept in a variable because positionOf() returns a pointer into these rows.
    const std::vector<Row> stored = m_positions.unfilteredRows();
    // Stays empty, which is not the same as zero, unless the plan is approved and the account
    // already has a position.
    std::optional<Money> paid;
    if (const Row* position = positionOf(current(), stored);
        position && m_draft.status == Planstatus::Genehmigt)
        paid = (*position)[fiplapos.gebucht];
    enter([&](PlanEntry& entry) { return fondara::enterGenehmigt(entry, amount, paid); });
}

void PlanEntries::enterGesperrt(Money amount)
{
    enter([&](PlanEntry& entry) { return fondara::enterGesperrt(entry, amount); });
}

Money PlanEntries::sumOf(Money PlanEntry::*amount) const
{
    Money total;
    for (const PlanEntry& entry : m_draft.entries) {
        if (entry.jahr >= m_app.nJahrMin && entry.jahr <= m_app.nJahrMax)
            total += entry.*amount;
    }
    // A negative sum is shown as zero: entries of 100 and -150 give 0, not -50.
    return std::max(total, Money());
}

} // namespace fondara
