/*
 * Opens the form for the current row of the window's table and refreshes the page once the form
 * has closed. edit() is the way in for the grids and refuses in view mode. editFinancing() goes by
 * the level of the tree, sets the table to match and then runs through edit() as well. After
 * sections, plans and statements the page is rebuilt and shown anew; for the rows that editRow()
 * handles, a reread() is enough.
 */
#include "projects/ui/main_window/projverw.h"

namespace fondara {

bool DetailCommands::actsOn(const Cursor& cursor) const
{
    // Compares the cursor objects themselves, not what they contain.
    return m_window.tabelle() == &cursor;
}

void DetailCommands::edit()
{
    if (m_window.viewModus) {
        m_app.msgBox("Bearbeitung nicht möglich, da Ansichtsmodus!");
    } else if (actsOn(m_cursors.bookings)) {
        editBooking();
    } else if (actsOn(m_cursors.invoices)) {
        editRow(m_cursors.invoices, "kstposik");
    } else if (actsOn(m_cursors.costPositions) && m_app.lProtKGrp) {
        editRow(m_cursors.costPositions, "bakst");
    } else if (actsOn(m_cursors.sections)) {
        editBa();
    } else if (actsOn(m_cursors.plans) || actsOn(m_cursors.positions)) {
        editPlan();
    } else if (actsOn(m_cursors.statements)) {
        openStatement(m_cursors.statements.key());
    }
}

void DetailCommands::editRow(const Cursor& cursor, const QString& form)
{
    if (!cursor.hasRow())
        return;
    m_window.call(form, {false, 1});
    m_page.reread();
}

void DetailCommands::editBooking()
{
    // The log of a whole section holds bookings of other positions than the current one.
    if (m_cursors.bookings.hasRow())
        m_cursors.choosePositionOfBooking();
    editRow(m_cursors.bookings, "buchung");
}

void DetailCommands::editBa()
{
    if (!m_cursors.sections.hasRow())
        return;
    m_window.call("bgba", {false, 1});
    m_page.rebuildTree();
    m_page.refreshPage2();
}

void DetailCommands::editPlan()
{
    if (!m_cursors.plans.hasRow())
        return;
    m_window.call("fiplan", {false, 1, false});
    m_page.rebuildTree();
    m_page.refreshPage2();
}

/// 0 starts a new one. Booking a statement may add plans.
void DetailCommands::openStatement(int statementId)
{
    // The form gets the id through nKfId and not as an argument, so it must be set before the
    // call.
    m_app.nKfId = statementId;
    m_window.call("kf", {false});
    m_page.rebuildTree();
    m_page.refreshPage2();
}

void DetailCommands::editFinancing()
{
    const bool isStatement = m_page.level() == ProjectLevel::Kostenfeststellung;
    // An empty list stops only a user without the right to save. Others go on to edit(), from
    // which a first statement can be started.
    if (isStatement && m_cursors.statements.isEmpty() && !m_app.getUserRight(Right::Save))
        return m_app.notice("Es sind noch keine Kostenfestellungen vorhanden!");
    // edit() decides by the window's table, so the table has to be switched first.
    m_window.setTabelle(isStatement ? m_cursors.statements : m_cursors.plans);
    edit();
}

} // namespace fondara
