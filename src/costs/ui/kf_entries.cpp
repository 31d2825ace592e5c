// What the clerk enters in the statement: marks, actual expenses and the positions.

#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "costs/ui/frm_fma.h"
#include "costs/ui/kf_form.h"
#include "objects/tables/objects.h"
#include "shell/tables/clerks.h"

namespace fondara {

using namespace db;

// The qualified call below reaches the free function of the same name; unqualified, the compiler
// would find only this member.
void FrmKf::markSection(bool marked)
{
    const int sectionId = m_kfbalst[kfbalst.lfdnr];
    // A section that an earlier statement holds keeps its mark, without a word.
    if (!marked && !mayUnmark(app().data(), m_work.kfId, sectionId))
        return;
    if (!write([&] { return fondara::markSection(app().data(), m_work, sectionId, marked); }))
        return;
    m_sections.refreshRow(sectionId);
    app().workspace().reopen(kf_baumav);
    // Marking may have changed the positions, so the account order is restored before they are
    // shown.
    if (m_byAccount)
        sortByAccount(m_work.positions);
    showWork();
}

void FrmKf::enterExpenses(const Value& typed)
{
    const int sectionId = m_kfbalst[kfbalst.lfdnr];
    const Money amount = typed.as<Money>();
    // Checked before the write, so a refused amount changes nothing. Zero is allowed.
    if (amount.isNegative()) {
        app().msgBox("Negative Beträge sind nicht zulässig!", box::exclamation);
        return;
    }
    if (!write([&] { return setActualExpenses(app().data(), m_work, sectionId, amount); }))
        return;
    m_sections.refreshRow(sectionId);
    showWork();
}

void FrmKf::expensesDoubleClick()
{
    if (!mayEdit() || !m_kfbalst[kfbalst.marker])
        return;
    // The approved amount less the correction is entered as if typed: 100,000 - 5,000 gives
    // 95,000. Zero or less enters nothing.
    const Money financed = m_kfbalst[kfbalst.genehmigt] - m_kfbalst[kfbalst.korrektur];
    if (financed.isPositive())
        enterExpenses(financed);
}

// Finds the working row behind the current grid row, null if there is none. The pointer is into
// m_work.positions and does not survive adding, erasing or sorting there.
Row* FrmKf::currentPosition()
{
    const int rowId = m_projfpp[projfpp.row_id];
    const auto found = std::ranges::find_if(
        m_work.positions, [rowId](const Row& row) { return row[projfpp.row_id] == rowId; });
    return found == m_work.positions.end() ? nullptr : &*found;
}

// The common path for income, amount, action and year. It makes no database write; the entry stays
// in m_work.
void FrmKf::changed(const std::function<Outcome(Row&)>& change)
{
    Row* position = currentPosition();
    if (!position || !mayEdit())
        return;
    // The change is tried on a copy, so that a refused entry leaves the working row untouched.
    Row edited = *position;
    if (!app().report(change(edited)))
        return;
    *position = edited;
    showWork();
}

void FrmKf::enterIncome(const Value& typed)
{
    changed([&](Row& row) { return fondara::enterIncome(row, typed.as<Money>()); });
}

void FrmKf::incomeDoubleClick()
{
    // A double click bypasses the cell's own editing rule, so the same conditions are asked here
    // before the suggestion goes through enterIncome.
    Row* position = currentPosition();
    if (position && mayEdit() && mayEnterIncome(*position))
        enterIncome(suggestedIncome(*position, figures()));
}

void FrmKf::enterAmount(const Value& typed)
{
    changed([&](Row& row) { return fondara::enterAmount(row, typed.as<Money>()); });
}

void FrmKf::amountDoubleClick()
{
    if (Row* position = currentPosition(); position && mayEdit())
        enterAmount(suggestedAmount(*position, figures()));
}

void FrmKf::chooseAction(const Value& code)
{
    // Choosing a code has no outcome of its own; the empty Outcome lets changed take over the
    // edited row.
    changed([&](Row& row) {
        fondara::chooseAction(row, code.as<QString>());
        return Outcome();
    });
}

void FrmKf::chooseYear(const Value& year)
{
    changed([&](Row& row) {
        row.set(projfpp.hhj_id, year.as<int>());
        return Outcome();
    });
}

/// The picker follows the account and the year of the current position.
void FrmKf::positionChanged()
{
    if (m_picker && m_projfpp.hasRow())
        m_picker->follow(m_projfpp[projfpp.kp_id], m_projfpp[projfpp.hhj_id]);
}

void FrmKf::takeAddress()
{
    if (!isDraft())
        return;
    // A project without an object, or an object without a default address, leaves the present
    // address as it is.
    const auto object = projectObject(app().data(), app().nProjektId);
    if (!object)
        return;
    const auto address = defaultAddress(app().data(), (*object)[objekte.strue_id]);
    if (!address)
        return;
    m_statements.set(kf.adrs_id, address->first);
    m_statements.set(kf.anschrift, address->second);
    // The values were set in the cursor and not typed into a box, so the form is told of the edit
    // here.
    noteEdited(m_statements);
}

void FrmKf::takeClerk()
{
    const int clerkId = m_statements[kf.sb_id];
    const auto clerk = app().data().find(sachbear, clerkId);
    // An unknown clerk leaves telephone, fax and email as they were.
    if (!clerk)
        return;
    m_statements.set(kf.durchwahl, (*clerk)[sachbear.telefon]);
    m_statements.set(kf.fax, (*clerk)[sachbear.fax]);
    m_statements.set(kf.email, (*clerk)[sachbear.email]);
    m_clerks.locateKey(clerkId);
}

void FrmKf::fillApprovalDates()
{
    // Worked out from the working sections, and replaces whatever text the field held.
    m_statements.set(kf.cgendatum, approvalDates(app().data(), app().nProjektId, m_work.sections));
    noteEdited(m_statements);
}

} // namespace fondara
