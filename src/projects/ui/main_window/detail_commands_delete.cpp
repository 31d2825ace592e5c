/*
 * Deletes the current row of the cursor that is the window's table and then brings the page into
 * line with what is left. deleteRecord() finds the handler by comparing cursors. Apart from
 * bookings, which are cancelled first and deleted by a second command, the handlers go through
 * m_window.deleteRow() and leave the page alone when it gives false. eraserOf() names the rule
 * that belongs to a cursor.
 */
#include "costs/tables/statements.h"
#include "financing/logic/cancellation.h"
#include "financing/logic/plans.h"
#include "financing/logic/project_parts.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

using db::bpba;
using enum ProjectLevel;

bool DetailCommands::deleteRecord(bool ask)
{
    if (actsOn(m_cursors.sections))
        return deleteSection(ask);
    if (actsOn(m_cursors.participants))
        return m_window.deleteRow(ask);
    if (actsOn(m_cursors.bookings))
        return cancelOrDeleteBooking();
    if (actsOn(m_cursors.costPositions))
        return deleteCostPosition(ask);
    if (actsOn(m_cursors.invoices))
        return deleteAndRefresh(ask);
    if (actsOn(m_cursors.plans))
        return deletePlan(ask);
    if (actsOn(m_cursors.positions))
        return deletePosition();
    // A statement with gueltig set is not deleted, and the command ends without a message.
    if (actsOn(m_cursors.statements))
        return !m_cursors.statements[db::kf.gueltig] && deleteAndRefresh(ask);
    if (actsOn(m_cursors.projects))
        m_app.msgBox("Das Löschen eines Projektes ist auf dieser Seite nicht möglich!");
    return false;
}

// Compares addresses, so it finds the window's own cursors and no others. Participants, bookings
// and projects are not in the table and give null.
DetailCommands::Eraser DetailCommands::eraserOf(const Cursor& cursor) const
{
    // The names with fondara:: are the free functions; without it they would mean the members of
    // the same name.
    const std::pair<const Cursor*, Eraser> erasers[] = {
        {&m_cursors.sections, fondara::deleteSection},
        {&m_cursors.costPositions, fondara::deleteCostPosition},
        {&m_cursors.invoices, deleteInvoice},
        {&m_cursors.plans, fondara::deletePlan},
        {&m_cursors.positions, fondara::deletePosition},
        {&m_cursors.statements, deleteDraftStatement},
    };
    for (const auto& [rows, eraser] : erasers) {
        if (rows == &cursor)
            return eraser;
    }
    return nullptr;
}

bool DetailCommands::deleteAndRefresh(bool ask)
{
    if (!m_window.deleteRow(ask))
        return false;
    m_page.reread();
    return true;
}

bool DetailCommands::deleteSection(bool ask)
{
    if (!m_window.deleteRow(ask))
        return false;
    // Comes before the cursor is looked at, because rebuildTree() creates a new section for a
    // project that has lost its last. The key selected below may be that of the new one.
    m_page.rebuildTree();
    if (m_cursors.sections.isEmpty()) // the project has just been given a new first one
        m_cursors.sections.requery();
    m_page.select(Bauabschnitt, m_cursors.sections.key());
    m_page.refreshPage2();
    return true;
}

bool DetailCommands::deleteCostPosition(bool ask)
{
    // The check comes first, so the clerk is not asked about a deletion that would be refused
    // anyway.
    if (!m_app.report(checkDeleteCostPosition(m_cursors.costPositions.row()))
        || !m_window.deleteRow(ask))
        return false;
    // The node of the deleted position is gone, so the page moves to its section.
    m_page.goTo(Bauabschnitt, m_app.nBaId);
    return true;
}

bool DetailCommands::deletePlan(bool ask)
{
    if (!m_window.deleteRow(ask))
        return false;
    // Shows the plan on which the cursor now stands, or the overview of the section when no plan
    // is left.
    if (m_cursors.plans.hasRow())
        m_page.goTo(Finanzierungsplan, m_cursors.plans.key());
    else
        m_page.goTo(Finanzierungsuebersicht, m_app.nBaId);
    return true;
}

bool DetailCommands::deletePosition()
{
    // The question is put here with its own text, hence the false, which keeps deleteRow() from
    // asking again.
    return m_cursors.positions.hasRow()
           && m_app.report(checkDeletePosition(m_app.data(), m_cursors.positions.key()))
           && m_app.ask("Wollen sie die Finanzierungsposition löschen?") && deleteAndRefresh(false);
}

/// The first command cancels a booking, and the second deletes it.
bool DetailCommands::cancelOrDeleteBooking()
{
    Cursor& bookings = m_cursors.bookings;
    if (!bookings.hasRow()) {
        m_app.msgBox("Es ist keine Buchung vorhanden!");
        return false;
    }
    const Row booking = bookings.row();
    const bool isCancelled = booking[bpba.storniert];
    m_app.nBuId = booking[bpba.buid];
    // Cancelling needs a right, and a user without it does not get to see the question.
    const bool agreed = isCancelled ? m_app.ask("Stornierte Buchung löschen?")
                                    : m_app.getUserRight(Right::CancelBooking)
                                          && m_app.ask("Wollen Sie die Buchung stornieren?",
                                                       m_app.getCaption("Stornierung"));
    const auto command = isCancelled ? deleteBuchung : stornoBuchung;
    if (!agreed || !m_window.write([&] { return command(m_app.data(), bpba, booking.key()); }))
        return false;

    // Where the current row is gone, reading again goes to the last.
    if (isCancelled && booking[bpba.buid] == 0)
        bookings.next();
    m_page.reread();
    return true;
}

} // namespace fondara
