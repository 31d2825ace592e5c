/*
 * Creates records according to the level of the current tree node, whichever grid was entered
 * last, and says why where a level allows none. What a form has created is learnt from shared
 * state after the call, such as a row count, nBaId or nFpId. The tree is then rebuilt so that the
 * new node exists before it is selected. A new section leads straight on to the offer of a plan.
 */
#include "costs/tables/statements.h"
#include "projects/tables/sections.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

using db::bgabschnitte, db::fiplakopf, db::kf_bauma;
using enum ProjectLevel;

DetailCommands::DetailCommands(ProjVerw& window)
    : m_window(window)
    , m_app(window.app())
    , m_cursors(window.cursors())
    , m_page(window.details())
{}

void DetailCommands::newRecord()
{
    const auto refuse = [this](const char* message) { m_app.msgBox(message); };
    switch (m_page.level()) {
    case None:
        return;
    case Projekt:
        return refuse("Projektneuanlage ist nur von der ersten Seite möglich!");
    case Bauabschnitt:
        return newSection();
    case Kostenfeststellung:
        return newStatement();
    case Beteiligte:
        return refuse("Die Liste der Beteiligten wird automatisch erstellt!");
    case Buchungsprotokoll:
        return refuse("Buchung nur in Verbindung mit Finanzierungsposition!");
    case Kostenuebersicht:
    case Kostenposition:
        return newCost();
    case Finanzierungsuebersicht:
        if (!m_page.offersPlan())
            return refuse("Finanzierungsneuanlage ist nicht möglich! ");
        fiPlanNeu(false);
        return;
    case Finanzierungsplan:
        return m_page.offersBooking() ? buchungNeu()
                                      : refuse("Buchungsneuanlage ist nicht möglich! ");
    }
}

void DetailCommands::newSection()
{
    // Compared with a count in the database after the form has closed: 2 before and 3 after means
    // that a section was created, and nBaId is taken as its id. With no increase the page is
    // merely refreshed.
    const int before = m_cursors.sections.count();
    const Predicate ofProject = bgabschnitte.proj_id == m_app.nProjektId;
    m_window.call("bgba", {true, 1});
    if (m_app.data().count(bgabschnitte, ofProject) > before)
        return offerPlanFor(m_app.nBaId);
    m_page.rebuildTree();
    m_page.refreshPage2();
}

void DetailCommands::offerPlanFor(int sectionId)
{
    // Must come before fiPlanNeu(), which looks for the section's financing node in the tree.
    m_page.goTo(Bauabschnitt, sectionId);
    m_window.refresh();
    fiPlanNeu(true);
}

void DetailCommands::newStatement()
{
    // Reads the links again first, so that those made since the last reading count.
    m_cursors.reread();
    const auto isLinked = [this](const Row& section) {
        return m_cursors.statementSections.positionOf(kf_bauma.ba_id == section.key()) >= 0;
    };
    // One section without a link is enough to go on: with 3 sections of which 2 are linked, the
    // form opens.
    if (std::ranges::all_of(m_cursors.sections.rows(), isLinked))
        m_app.msgBox("Es sind bereits alle Baumassnahmen mit Kostenfestellungen verknüpft!");
    else
        openStatement(0);
}

void DetailCommands::newCost()
{
    if (!m_app.lProtKGrp)
        return;
    // Tells the form the current cost position. After an invoice the page returns to that
    // position, and after a new position it goes to the row on which the cursor then stands.
    m_app.nKstPosId = m_cursors.costPositions.key();
    if (m_page.level() == Kostenposition && m_app.lProtEr) {
        m_window.call("kstposik", {true, 1});
        m_page.goTo(Kostenposition, m_app.nKstPosId);
    } else {
        m_window.call("bakst", {true, 1});
        m_page.goTo(Kostenposition, m_cursors.costPositions.key());
    }
}

bool DetailCommands::fiPlanNeu(bool mitFrage)
{
    // The costs tested below must be those of nBaId, so the cursor is moved there first.
    if (m_cursors.sections.key() != m_app.nBaId)
        m_cursors.chooseSection(m_app.nBaId);
    // A section without planned costs ends this without a message, and before the clerk is asked.
    if (!m_cursors.sections[bgabschnitte.sollkosten].isPositive()
        || (mitFrage && !m_app.ask("Finanzierung zu Bauabschnitt erstellen?")))
        return false;
    if (!m_page.has(Finanzierungsuebersicht, m_app.nBaId)) {
        m_app.msgBox("Fehler, Finanzierung bitte später erfassen!");
        return false;
    }
    if (mitFrage) {
        m_page.select(Finanzierungsuebersicht, m_app.nBaId);
        m_page.refreshPage2();
    }

    // The plan form reports through nFpId: 5 before and 8 after means that plan 8 is new and gets
    // selected. If it is still 5, the tree keeps its node, and the result is true all the same,
    // since the form was opened.
    const int before = m_app.nFpId;
    m_app.workspace().select(&m_cursors.plans);
    m_window.call("fiplan", {true, 2, false});
    const int created = m_app.nFpId;
    m_page.rebuildTree();
    if (created != before)
        m_page.select(Finanzierungsplan, created);
    m_page.refreshPage2();
    return true;
}

void DetailCommands::buchungNeu()
{
    // Approval is tested on the current plan and comes before the test for positions, so an
    // unapproved plan without positions brings the first message.
    if (!holds(fiplakopf.isApproved(), m_cursors.plans.row())) {
        m_app.msgBox(
            "Buchung ist nicht möglich, da der Finanzierungsplan noch nicht genehmigt ist!");
    } else if (!m_cursors.positions.hasRow()) {
        m_app.msgBox("Buchung ist nicht möglich, da keine Finanzierungspositionen vorhanden sind!");
    } else {
        m_app.workspace().select(&m_cursors.bookings);
        m_window.call("buchung", {true, 2});
        m_page.reread();
    }
}

} // namespace fondara
